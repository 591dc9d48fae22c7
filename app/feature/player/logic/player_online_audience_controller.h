#pragma once

#include "app/feature/player/domain/player_online_audience.h"
#include "app/feature/player/domain/player_state.h"
#include "platform/state/async_value.h"
#include "platform/state/controller.h"

#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

struct PlayableItem;

using OnlineAudienceState = state::AsyncValue<std::optional<PlayerOnlineAudience>>;

// The listener count of the current item: fetched when the item changes and then on a fixed
// period while it stays current, one request at a time; answers for an item that is no
// longer followed are dropped.
class PlayerOnlineAudienceController : public state::Controller<OnlineAudienceState> {
public:
    using Fetch =
        std::function<QCoro::Task<PlayerOnlineAudience>(qint64 aid, QString bvid, qint64 cid)>;

    explicit PlayerOnlineAudienceController(
        Fetch fetch, std::chrono::milliseconds interval = std::chrono::seconds(30));
    ~PlayerOnlineAudienceController() override;

    // The player state listener: acts only when the current item's stable id changes.
    void onPlayerStateChanged(const std::optional<PlayerState>& previous, const PlayerState& next);
    // Stops the polling for good.
    void disposeResources();

    static bool canFetch(const std::optional<PlayableItem>& item);

private:
    QCoro::Task<void> handleCurrentItemChanged(std::optional<PlayableItem> item);
    QCoro::Task<void> fetchForItem(PlayableItem item, bool poll);
    void startPolling(const PlayableItem& item);

    Fetch m_fetch;
    std::chrono::milliseconds m_interval;
    std::unique_ptr<QTimer> m_pollTimer;
    std::optional<QString> m_activeStableId;
    std::optional<PlayerOnlineAudience> m_lastAudience;
    bool m_isFetching = false;
};

// The text shown for a count: the preferred text, with "人在听" appended unless it already
// names people; none when there is nothing to show.
std::optional<QString> onlineAudienceLabel(const PlayerOnlineAudience& audience);

} // namespace varnette::app
