#include "app/router/player_navigation.h"

#include <QPointer>
#include <QTimer>

namespace varnette::app {

namespace {

QString flag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QString playerPageLocation(bool narrowLayout, const QString& currentLocation) {
    if (!narrowLayout) {
        return QStringLiteral("/player");
    }
    const QString tab = currentLocation.section(u'/', 1, 1);
    const bool hasPlayerChild = tab == QLatin1String("home") || tab == QLatin1String("profile") ||
                                tab == QLatin1String("search");
    return QStringLiteral("/%1/player").arg(hasPlayerChild ? tab : QStringLiteral("home"));
}

PlayerNavigation::PlayerNavigation(QObject* parent)
    : QObject(parent)
    , m_logger(QStringLiteral("PlayerNavigation")) {}

QCoro::Task<void> PlayerNavigation::openPlayerPage(router::Router* router,
                                                   std::optional<PlayableItem> item) {
    const bool blocked = m_visible || m_opening;
    m_logger.d(QStringLiteral("openPlayerPage | blocked=%1, visible=%2, opening=%3, item=%4")
                   .arg(flag(blocked), flag(m_visible), flag(m_opening),
                        item ? item->stableId() : QStringLiteral("null")));
    if (blocked) {
        co_return;
    }
    m_opening = true;
    const QPointer<PlayerNavigation> self(this);
    const QVariant extra = item ? QVariant::fromValue(*item) : QVariant();
    try {
        co_await router->push(playerPageLocation(m_narrowLayout, router->currentLocation()), extra);
    } catch (...) {
        if (self) {
            m_opening = false;
        }
        throw;
    }
    if (self) {
        m_opening = false;
    }
}

void PlayerNavigation::markPlayerPageVisible() {
    setPlayerPageVisible(true, QStringLiteral("markPlayerPageVisible"));
}

void PlayerNavigation::markPlayerPageHidden() {
    setPlayerPageVisible(false, QStringLiteral("markPlayerPageHidden"));
}

void PlayerNavigation::setPlayerPageVisible(bool value, const QString& reason) {
    // The page has reported itself: the open is over.
    m_opening = false;
    // Pages report from their creation and destruction, which run while QML builds the scene;
    // the shell rebinds on this flag, so it changes on the next event-loop turn, once that
    // build is over. A zero timer needs no window and runs in call order; afterAnimating
    // would wait for a frame that a hidden window never renders.
    QTimer::singleShot(0, this, [this, value, reason] { applyPlayerPageVisible(value, reason); });
}

void PlayerNavigation::applyPlayerPageVisible(bool value, const QString& reason) {
    if (value == m_visible) {
        return;
    }
    m_visible = value;
    m_logger.d(reason);
    Q_EMIT playerPageVisibleChanged(value);
}

PlayerNavigation& playerNavigation() {
    // Never destroyed: pages may report during shut-down.
    static PlayerNavigation* const instance = new PlayerNavigation();
    return *instance;
}

QCoro::Task<void> openPlayerPage(router::Router* router, std::optional<PlayableItem> item) {
    return playerNavigation().openPlayerPage(router, std::move(item));
}

void markPlayerPageVisible() {
    playerNavigation().markPlayerPageVisible();
}

void markPlayerPageHidden() {
    playerNavigation().markPlayerPageHidden();
}

} // namespace varnette::app
