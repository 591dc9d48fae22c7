#include "app/common/overlay/desktop_side_panels.h"

#include "app/common/overlay/dialog_options.h"
#include "app/common/overlay/overlay_dialogs.h"
#include "platform/async/spawn.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

namespace varnette::app {

namespace {

DialogOptions sidePanelOptions(const DesktopSidePanelPlacement& placement) {
    DialogOptions options;
    options.alignment = Qt::AlignTop | Qt::AlignRight;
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
    static QPointer<DesktopSidePanels> shared;
    if (!shared) {
        shared = new DesktopSidePanels(*OverlayDialogs::instance(), QCoreApplication::instance());
    }
    return shared;
}

DesktopSidePanels* DesktopSidePanels::create(QQmlEngine*, QJSEngine*) {
    DesktopSidePanels* panels = instance();
    QJSEngine::setObjectOwnership(panels, QJSEngine::CppOwnership);
    return panels;
}

DesktopSidePanels::DesktopSidePanels(OverlayDialogs& dialogs, QObject* parent)
    : QObject(parent)
    , m_dialogs(dialogs) {}

void DesktopSidePanels::setHost(QQuickItem* host) {
    if (m_host == host) {
        return;
    }
    m_host = host;
    Q_EMIT hostChanged();
}

std::optional<QRectF> DesktopSidePanels::hostRect() const {
    if (!m_host || !m_host->window() || !m_host->isVisible() || m_host->width() <= 0 ||
        m_host->height() <= 0) {
        return std::nullopt;
    }
    return m_host->mapRectToScene(QRectF(0, 0, m_host->width(), m_host->height()));
}

QCoro::Task<> DesktopSidePanels::show(QString tag, QQmlComponent* content, qreal width) {
    if (m_active.contains(tag) || m_dialogs.holds(tag)) {
        m_active.remove(tag);
        co_await m_dialogs.dismiss(tag);
        co_return;
    }
    const int token = m_tokens.value(tag) + 1;
    m_tokens.insert(tag, token);
    m_active.insert(tag);

    const QSizeF window = m_host && m_host->window() ? QSizeF(m_host->window()->size()) : QSizeF();
    const DesktopSidePanelPlacement placement =
        DesktopSidePanelPlacement::resolve(window, hostRect());
    const QVariantMap properties{
        {QStringLiteral("content"), QVariant::fromValue(content)},
        {QStringLiteral("panelWidth"), width},
        {QStringLiteral("panelHeight"), placement.height.value_or(-1)},
    };
    const int id = m_dialogs.open(tag, frameFor(content), sidePanelOptions(placement), properties);
    QPointer<DesktopSidePanels> self(this);
    co_await m_dialogs.finished(id);
    if (!self) {
        co_return;
    }
    // The dialogs end with the application: no timer would fire any more.
    if (QCoreApplication::closingDown()) {
        release(tag, token);
        co_return;
    }
    QTimer::singleShot(kReleaseDelayMs, this, [this, tag, token] { release(tag, token); });
}

QCoro::Task<> DesktopSidePanels::close(QString tag) {
    co_await m_dialogs.dismiss(tag);
}

void DesktopSidePanels::toggle(const QString& tag, QQmlComponent* content, qreal width) {
    async::spawn(show(tag, content, width), QStringLiteral("showing the side panel ") + tag);
}

QCoro::QmlTask DesktopSidePanels::closePanel(const QString& tag) {
    return close(tag);
}

void DesktopSidePanels::release(const QString& tag, int token) {
    if (m_tokens.value(tag) == token && !m_dialogs.holds(tag)) {
        m_active.remove(tag);
    }
}

QQmlComponent* DesktopSidePanels::frameFor(QQmlComponent* content) {
    QQmlEngine* engine = content ? qmlEngine(content) : nullptr;
    if (!engine) {
        return nullptr;
    }
    QPointer<QQmlComponent>& frame = m_frames[engine];
    if (!frame) {
        frame = new QQmlComponent(
            engine, QUrl(QStringLiteral("qrc:/Varnette/common/overlay/DesktopSidePanel.qml")),
            engine);
    }
    return frame;
}

} // namespace varnette::app
