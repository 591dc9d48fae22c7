/*
 * Drives one window for the application and reports its moves, resizes, state changes and close
 * requests as signals. The window arrives through attachWindow; a show request made earlier is
 * parked and replayed then. Minimise and maximise signals come from comparing the new states with
 * the last ones seen, and an event filter can veto a close. Without a window, commands leave
 * nothing changed on screen and queries return false or default values.
 */
#include "linux/plugins/window_manager/quick_window_manager.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

namespace varnette::host {

namespace {

// Longer than a page's slide, short enough that a user who has stopped clicking is reading.
constexpr std::chrono::milliseconds memoryQuietSpell{2000};

} // namespace

QuickWindowManager::QuickWindowManager(QObject* parent)
    : app::WindowManagerPlugin(parent) {}

QuickWindowManager::~QuickWindowManager() {
    // The QPointer is null here if the window was destroyed first.
    if (m_window) {
        m_window->removeEventFilter(this);
    }
}

void QuickWindowManager::attachWindow(QWindow* window) {
    // The first window stays attached for as long as it lives; a second one or null is ignored.
    if (m_window || !window) {
        return;
    }
    m_window = window;
    // The baseline for onStatesChanged: a window that is already maximised here emits no maximized
    // for it.
    m_states = window->windowStates();
    window->installEventFilter(this);
    // The callback holds a QPointer of its own, so a late release gets null instead of a dangling
    // pointer.
    m_quietMemory = std::make_unique<QuietWindowMemory>(
        window, memoryQuietSpell,
        [window = QPointer<QWindow>(window)] { QuietWindowMemory::releaseQuickWindow(window); });
    // The axes report separately, so a diagonal move emits moved twice; resized works the same
    // way.
    connect(window, &QWindow::xChanged, this, [this] { Q_EMIT moved(); });
    connect(window, &QWindow::yChanged, this, [this] { Q_EMIT moved(); });
    connect(window, &QWindow::widthChanged, this, [this] { Q_EMIT resized(); });
    connect(window, &QWindow::heightChanged, this, [this] { Q_EMIT resized(); });
    // The full set is read from the window because the signal's argument is a single state and
    // can't express minimised and maximised together.
    connect(window, &QWindow::windowStateChanged, this,
            [this] { onStatesChanged(m_window->windowStates()); });
    if (m_pendingShow) {
        // Taken out of the member before the callback runs, so the request is served once and its
        // captures aren't kept.
        PendingShow pending = std::move(*m_pendingShow);
        m_pendingShow.reset();
        prepare(pending.options);
        pending.whenReady();
    }
}

void QuickWindowManager::waitUntilReadyToShow(app::WindowShowOptions options,
                                              std::function<void()> whenReady) {
    if (!m_window) {
        // A second request before the window arrives replaces the first, whose callback then never
        // runs.
        m_pendingShow = PendingShow{std::move(options), std::move(whenReady)};
        return;
    }
    prepare(options);
    whenReady();
}

// Applies the options without showing the window; that is left to the callback, which both callers
// run afterwards.
void QuickWindowManager::prepare(const app::WindowShowOptions& options) {
    QWindow* window = m_window.data();
    window->setFlag(Qt::FramelessWindowHint, options.titleBarHidden);
    // Out of full screen, maximised and minimised: the size and place apply to a normal frame.
    window->setWindowStates(Qt::WindowNoState);
    window->resize(options.size.toSize());
    // Follows the resize because center() works from the window's current size.
    if (options.center) {
        center();
    }
    window->setMinimumSize(options.minimumSize.toSize());
    // A see-through background needs a window with an alpha channel and a compositor; on any
    // other window the page paints its own background, which a transparent clear colour would
    // turn black.
    if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && window->format().hasAlpha()) {
        quick->setColor(options.backgroundColor);
    }
    // X11 keeps tool windows out of the task bar.
    window->setFlag(Qt::Tool, options.skipTaskbar);
}

// Emits on changed bits only: from maximised to minimised plus maximised gives minimized alone,
// and the way back gives restored alone.
void QuickWindowManager::onStatesChanged(Qt::WindowStates states) {
    const Qt::WindowStates before = m_states;
    // Updated before any signal goes out, so a slot that changes the state again is compared with
    // the new value.
    m_states = states;
    const auto gained = [&](Qt::WindowState state) {
        return states.testFlag(state) && !before.testFlag(state);
    };
    const auto lost = [&](Qt::WindowState state) {
        return !states.testFlag(state) && before.testFlag(state);
    };
    if (gained(Qt::WindowMinimized)) {
        Q_EMIT minimized();
    }
    if (lost(Qt::WindowMinimized)) {
        Q_EMIT restored();
    }
    if (gained(Qt::WindowMaximized)) {
        Q_EMIT maximized();
    }
    if (lost(Qt::WindowMaximized)) {
        Q_EMIT unmaximized();
    }
}

void QuickWindowManager::show() {
    if (m_window) {
        m_window->setVisible(true);
    }
}

void QuickWindowManager::hide() {
    if (m_window) {
        m_window->setVisible(false);
    }
}

void QuickWindowManager::focus() {
    if (m_window) {
        m_window->raise();
        m_window->requestActivate();
    }
}

bool QuickWindowManager::isVisible() const {
    // A minimised window counts as not visible here, even while QWindow still reports it visible.
    return m_window && m_window->isVisible() && !isMinimized();
}

bool QuickWindowManager::isMinimized() const {
    return m_window && m_window->windowStates().testFlag(Qt::WindowMinimized);
}

bool QuickWindowManager::isMaximized() const {
    return m_window && m_window->windowStates().testFlag(Qt::WindowMaximized);
}

void QuickWindowManager::minimize() {
    if (m_window) {
        m_window->showMinimized();
    }
}

void QuickWindowManager::restore() {
    if (m_window && isMinimized()) {
        // Clears the minimised bit alone, so a window minimised while maximised comes back
        // maximised.
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
        m_window->setVisible(true);
    }
}

void QuickWindowManager::maximize() {
    if (m_window) {
        m_window->showMaximized();
    }
}

void QuickWindowManager::unmaximize() {
    // Without the maximised check, showNormal would also take a window out of full screen.
    if (m_window && isMaximized()) {
        m_window->showNormal();
    }
}

QPointF QuickWindowManager::position() const {
    return m_window ? QPointF(m_window->position()) : QPointF();
}

QSizeF QuickWindowManager::size() const {
    return m_window ? QSizeF(m_window->size()) : QSizeF();
}

void QuickWindowManager::setPosition(QPointF position) {
    if (m_window) {
        m_window->setPosition(position.toPoint());
    }
}

void QuickWindowManager::setSize(QSizeF size) {
    if (m_window) {
        m_window->resize(size.toSize());
    }
}

void QuickWindowManager::center() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!m_window || !screen) {
        return;
    }
    QRect frame(QPoint(), m_window->size());
    // Centres on the primary screen's area outside panels. An 800x600 window in a 1920x1040 area
    // at (0, 0) lands at (560, 220).
    frame.moveCenter(screen->availableGeometry().center());
    m_window->setPosition(frame.topLeft());
}

void QuickWindowManager::setPreventClose(bool prevent) {
    m_preventClose = prevent;
}

void QuickWindowManager::close() {
    if (m_window) {
        m_window->close();
    }
}

void QuickWindowManager::startDragging() {
    if (m_window) {
        m_window->startSystemMove();
    }
}

void QuickWindowManager::destroy() {
    if (m_gone) {
        return;
    }
    // Set first, so a repeated or nested call returns early and windowGone is emitted once.
    m_gone = true;
    // The veto and the filter go before close(), which would otherwise end in closeRequested with
    // the window still open.
    m_preventClose = false;
    if (m_window) {
        m_window->removeEventFilter(this);
        m_window->close();
    }
    Q_EMIT windowGone();
}

bool QuickWindowManager::eventFilter(QObject* watched, QEvent* event) {
    // Catches the user's close and close() alike. Returning true keeps the event from the window,
    // which stays open while listeners decide.
    if (watched == m_window && event->type() == QEvent::Close && m_preventClose) {
        event->ignore();
        Q_EMIT closeRequested();
        return true;
    }
    return app::WindowManagerPlugin::eventFilter(watched, event);
}

} // namespace varnette::host
