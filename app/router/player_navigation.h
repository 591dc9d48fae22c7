#pragma once

#include "app/common/app_logger.h"
#include "app/feature/player/domain/playable_item.h"
#include "platform/router/router.h"

#include <QObject>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// Where the player page opens: the desktop page "/player" over everything, or in the narrow
// layout the compact page as the "player" child of the current tab ("/home/player",
// "/profile/player", "/search/player"); on a page of another tab, the home tab's.
QString playerPageLocation(bool narrowLayout, const QString& currentLocation);

// The one way to open the player page, and whether a player page is on screen. The player
// pages report themselves; an open is refused while one is visible or being opened, so quick
// repeated taps push a single page.
class PlayerNavigation : public QObject {
    Q_OBJECT
    // The narrow shell hides its mini player while this is true.
    Q_PROPERTY(bool playerPageVisible READ playerPageVisible NOTIFY playerPageVisibleChanged)

public:
    explicit PlayerNavigation(QObject* parent = nullptr);

    bool playerPageVisible() const { return m_visible; }
    bool playerPageOpening() const { return m_opening; }
    // Whether the narrow shell shows, which opens the compact page instead of the desktop one.
    bool narrowLayout() const { return m_narrowLayout; }
    void setNarrowLayout(bool narrow) { m_narrowLayout = narrow; }

    // Pushes the player page of the layout (playerPageLocation) with the item as the route's
    // extra and completes when that page is popped; returns at once, pushing nothing, while a
    // player page is visible or opening.
    QCoro::Task<void> openPlayerPage(router::Router* router,
                                     std::optional<PlayableItem> item = std::nullopt);

    // Called by a player page when it is created and when it is destroyed.
    Q_INVOKABLE void markPlayerPageVisible();
    Q_INVOKABLE void markPlayerPageHidden();

Q_SIGNALS:
    void playerPageVisibleChanged(bool visible);

private:
    void setPlayerPageVisible(bool value, const QString& reason);
    void applyPlayerPageVisible(bool value, const QString& reason);

    bool m_visible = false;
    bool m_opening = false;
    bool m_narrowLayout = false;
    AppLogger m_logger;
};

// The process-wide instance: created at first use, never destroyed.
PlayerNavigation& playerNavigation();

QCoro::Task<void> openPlayerPage(router::Router* router,
                                 std::optional<PlayableItem> item = std::nullopt);
void markPlayerPageVisible();
void markPlayerPageHidden();

} // namespace varnette::app
