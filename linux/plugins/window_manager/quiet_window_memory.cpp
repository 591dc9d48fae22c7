#include "linux/plugins/window_manager/quiet_window_memory.h"

#include <QEvent>
#include <QQuickWindow>
#include <malloc.h>
#include <utility>

namespace varnette::host {

namespace {

// The render thread takes the request with its next event; the pages are free by then.
constexpr std::chrono::milliseconds renderThreadTurn{500};

bool endsAnInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

} // namespace

QuietWindowMemory::QuietWindowMemory(QWindow* window, std::chrono::milliseconds quiet,
                                     std::function<void()> release)
    : m_window(window)
    , m_release(std::move(release)) {
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(quiet);
    connect(&m_quiet, &QTimer::timeout, this, [this] { m_release(); });
    window->installEventFilter(this);
    connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible) {
            m_quiet.stop();
            // On the next turn: a window also hides as it is destroyed, when its Qt Quick part
            // is already gone; by then the release finds no window.
            QTimer::singleShot(0, this, [this] { m_release(); });
        }
    });
    if (window->isVisible()) {
        m_quiet.start();
    }
}

QuietWindowMemory::~QuietWindowMemory() {
    if (m_window) {
        m_window->removeEventFilter(this);
    }
}

void QuietWindowMemory::releaseQuickWindow(QWindow* window) {
    if (auto* quick = qobject_cast<QQuickWindow*>(window)) {
        quick->releaseResources();
    }
    // glibc keeps freed memory in its arenas (the render thread's holds the most) until it is
    // trimmed.
    QTimer::singleShot(renderThreadTurn, [] { malloc_trim(0); });
}

bool QuietWindowMemory::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && (endsAnInput(event->type()) || event->type() == QEvent::Show)) {
        m_quiet.start();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace varnette::host
