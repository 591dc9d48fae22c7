/*
 * Runs tagged side panels on top of the overlay dialogs. show() either dismisses a tag that counts
 * as open or opens a dialog placed against the current host, waits for it to finish and frees the
 * tag after a delay. Each showing takes a new token, and delayed or signal-driven work compares it
 * first, so that leftovers of an old showing leave a newer one alone. Owners are tracked by tag,
 * so panels can be closed with the object or page they belong to.
 */
#include "app/common/overlay/desktop_side_panels.h"

#include "app/common/overlay/dialog_options.h"
#include "app/common/overlay/overlay_dialogs.h"
#include "platform/async/spawn.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

namespace varnette::app {

namespace {

DialogOptions sidePanelOptions(const DesktopSidePanelPlacement& placement) {
    DialogOptions options;
    options.alignment = Qt::AlignTop | Qt::AlignRight;
    // With top right alignment these two paddings are the panel's distances from the window's
    // edges.
    options.padding = QMarginsF(0, placement.top, placement.right, 0);
    // Neither dims nor blocks: a click outside closes the panel and still reaches the screen.
    options.backdropColor = Qt::transparent;
    options.blocksClicks = false;
    options.dismissOnBackdropClick = true;
    options.entryOffset = QPointF(1, 0);
    options.fades = false;
    options.entryDurationMs = DesktopSidePanels::kSlideDurationMs;
    options.exitDurationMs = DesktopSidePanels::kSlideDurationMs;
    options.entryEasing = QEasingCurve::OutCubic;
    options.exitEasing = QEasingCurve::InCubic;
    return options;
}

} // namespace

DesktopSidePanels* DesktopSidePanels::instance() {
    // The application object owns the instance. The QPointer turns null when it is deleted, so no
    // dangling pointer is returned.
    static QPointer<DesktopSidePanels> shared;
    if (!shared) {
        shared = new DesktopSidePanels(*OverlayDialogs::instance(), QCoreApplication::instance());
    }
    return shared;
}

DesktopSidePanels* DesktopSidePanels::create(QQmlEngine*, QJSEngine*) {
    DesktopSidePanels* panels = instance();
    // An engine would otherwise take ownership of what the factory returns and delete the shared
    // instance along with itself.
    QJSEngine::setObjectOwnership(panels, QJSEngine::CppOwnership);
    return panels;
}

DesktopSidePanels::DesktopSidePanels(OverlayDialogs& dialogs, QObject* parent)
    : QObject(parent)
    , m_dialogs(dialogs) {}

QQuickItem* DesktopSidePanels::host() const {
    for (auto it = m_hosts.crbegin(); it != m_hosts.crend(); ++it) {
        if (*it) {
            return *it;
        }
    }
    return nullptr;
}

void DesktopSidePanels::setHost(QQuickItem* host) {
    m_hosts.clear();
    if (host) {
        attachHost(host);
    } else {
        dropGoneHosts();
    }
}

void DesktopSidePanels::attachHost(QQuickItem* host) {
    if (!host) {
        return;
    }
    // Attaching a host again moves it to the top instead of listing it twice, and the unique
    // connection keeps its destroyed signal from being handled twice.
    m_hosts.removeAll(host);
    m_hosts.append(host);
    connect(host, &QObject::destroyed, this, &DesktopSidePanels::dropGoneHosts,
            Qt::UniqueConnection);
    dropGoneHosts();
}

void DesktopSidePanels::detachHost(QQuickItem* host) {
    m_hosts.removeAll(host);
    dropGoneHosts();
}

void DesktopSidePanels::dropGoneHosts() {
    // A QPointer is already null when its object emits destroyed, so this also removes the host
    // whose signal led here.
    m_hosts.removeAll(nullptr);
    // Detaching a host that lies under another one leaves host() the same, so nothing is
    // announced.
    if (m_shownHost != host()) {
        m_shownHost = host();
        Q_EMIT hostChanged();
    }
}

std::optional<QRectF> DesktopSidePanels::hostRect() const {
    QQuickItem* card = host();
    if (!card || !card->window() || !card->isVisible() || card->width() <= 0 ||
        card->height() <= 0) {
        return std::nullopt;
    }
    return card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
}

// The tag is taken by value because the coroutine still uses it after co_await, when the caller's
// string may be gone.
QCoro::Task<> DesktopSidePanels::show(QString tag, QQmlComponent* content, qreal width,
                                      QObject* owner) {
    // The active set covers the time just after a panel has gone, and holds() covers a dialog that
    // is still there. Removing the tag at once means that, after this close, the next show() can
    // open the panel without waiting for the release timer.
    if (m_active.contains(tag) || m_dialogs.holds(tag)) {
        m_active.remove(tag);
        co_await m_dialogs.dismiss(tag);
        co_return;
    }
    const int token = m_tokens.value(tag) + 1;
    m_tokens.insert(tag, token);
    m_active.insert(tag);

    QQuickItem* card = host();
    // Without a card in a window this size is invalid, but hostRect() is then empty too and
    // resolve() does not read it.
    const QSizeF window = card && card->window() ? QSizeF(card->window()->size()) : QSizeF();
    const DesktopSidePanelPlacement placement =
        DesktopSidePanelPlacement::resolve(window, hostRect());
    const QVariantMap properties{
        {QStringLiteral("content"), QVariant::fromValue(content)},
        {QStringLiteral("panelWidth"), width},
        {QStringLiteral("panelHeight"), placement.height.value_or(-1)},
    };
    const int id = m_dialogs.open(tag, frameFor(content), sidePanelOptions(placement), properties);
    m_owners.insert(tag, owner);
    // A panel never outlives what opened it.
    QMetaObject::Connection ownerGone;
    if (owner) {
        ownerGone = connect(owner, &QObject::destroyed, this, [this, tag, token] {
            // If the tag has been shown again since, the panel now belongs to a later showing and
            // stays.
            if (m_tokens.value(tag) == token) {
                closeWithoutAnimation(tag);
            }
        });
    }
    // This object can be destroyed during the wait, so no member may be touched afterwards until
    // the pointer has been checked.
    QPointer<DesktopSidePanels> self(this);
    co_await m_dialogs.finished(id);
    if (!self) {
        co_return;
    }
    disconnect(ownerGone);
    // A newer showing may have put its own owner under this tag by now, and that entry has to
    // stay.
    if (m_tokens.value(tag) == token) {
        m_owners.remove(tag);
    }
    // The dialogs end with the application: no timer would fire any more.
    if (QCoreApplication::closingDown()) {
        release(tag, token);
        co_return;
    }
    // Suppose the panel ends at 0 ms, a show() at 50 ms counts as a close, and another at 100 ms
    // opens it with token 2. The timer of token 1 fires at 220 ms, finds a different token and
    // leaves the tag active. With this object as context, the timer does not fire after its
    // destruction.
    QTimer::singleShot(kReleaseDelayMs, this, [this, tag, token] { release(tag, token); });
}

QCoro::Task<> DesktopSidePanels::close(QString tag) {
    co_await m_dialogs.dismiss(tag);
}

void DesktopSidePanels::toggle(const QString& tag, QQmlComponent* content, qreal width,
                               QObject* owner) {
    async::spawn(show(tag, content, width, owner), QStringLiteral("showing the side panel ") + tag);
}

void DesktopSidePanels::closePanelsOf(QObject* scope) {
    if (!scope) {
        return;
    }
    // The keys are copied first because closeWithoutAnimation() removes entries from m_owners
    // during the loop.
    const QStringList tags = m_owners.keys();
    for (const QString& tag : tags) {
        // Climbs the QObject parents from the owner itself, so a match means the owner is the
        // scope or lies below it. An owner already destroyed reads as null and ends the loop.
        for (const QObject* owner = m_owners.value(tag); owner; owner = owner->parent()) {
            if (owner == scope) {
                closeWithoutAnimation(tag);
                break;
            }
        }
    }
}

void DesktopSidePanels::closeWithoutAnimation(const QString& tag) {
    m_owners.remove(tag);
    // Also a panel already sliding out: it goes at once.
    async::spawn(m_dialogs.dismissWithoutAnimation(tag),
                 QStringLiteral("closing the side panel ") + tag);
}

QCoro::QmlTask DesktopSidePanels::closePanel(const QString& tag) {
    return close(tag);
}

void DesktopSidePanels::release(const QString& tag, int token) {
    // The tag stays active if it has been shown again or if its dialog is still held.
    if (m_tokens.value(tag) == token && !m_dialogs.holds(tag)) {
        m_active.remove(tag);
    }
}

QQmlComponent* DesktopSidePanels::frameFor(QQmlComponent* content) {
    QQmlEngine* engine = content ? qmlEngine(content) : nullptr;
    if (!engine) {
        return nullptr;
    }
    // The engine is the frame's parent and deletes it. The QPointer is then null, so a new engine
    // at the same address gets a new frame and not a stale one.
    QPointer<QQmlComponent>& frame = m_frames[engine];
    if (!frame) {
        frame = new QQmlComponent(
            engine, QUrl(QStringLiteral("qrc:/Varnette/common/overlay/DesktopSidePanel.qml")),
            engine);
    }
    return frame;
}

} // namespace varnette::app
