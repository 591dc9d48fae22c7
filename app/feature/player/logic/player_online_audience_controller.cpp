/*
 * Follows the current item and publishes its listener count as loading, data or error. A change of
 * item stops the old timer, runs a first fetch and then starts a new timer whose ticks fetch
 * again. The active stable id ties these steps together: each one that resumes after a co_await
 * compares its own id with it, so late work for an earlier item neither publishes nor starts
 * polling. The last good count is kept to bridge failed polls.
 */
#include "app/feature/player/logic/player_online_audience_controller.h"

#include "app/feature/player/domain/playable_item.h"
#include "platform/async/spawn.h"

namespace varnette::app {

PlayerOnlineAudienceController::PlayerOnlineAudienceController(Fetch fetch,
                                                               std::chrono::milliseconds interval)
    : state::Controller<OnlineAudienceState>(OnlineAudienceState::data(std::nullopt))
    , m_fetch(std::move(fetch))
    , m_interval(interval) {}

PlayerOnlineAudienceController::~PlayerOnlineAudienceController() = default;

// A request needs a cid of at least 1 and one way to name the video: an aid of at least 1 or a
// bvid that is not empty. fetchForItem relies on this check before it reads the cid.
bool PlayerOnlineAudienceController::canFetch(const std::optional<PlayableItem>& item) {
    return item && item->cid && *item->cid >= 1 && (item->aid >= 1 || !item->bvid.isEmpty());
}

void PlayerOnlineAudienceController::onPlayerStateChanged(
    const std::optional<PlayerState>& previous, const PlayerState& next) {
    std::optional<QString> before;
    if (previous && previous->currentItem) {
        before = previous->currentItem->stableId();
    }
    std::optional<QString> after;
    if (next.currentItem) {
        after = next.currentItem->stableId();
    }
    // Two missing items count as equal too. An entry whose cid is filled in later gets a new
    // stable id, so it passes here and is fetched then.
    if (before == after) {
        return;
    }
    async::spawn(handleCurrentItemChanged(next.currentItem), QStringLiteral("listener count"));
}

void PlayerOnlineAudienceController::disposeResources() {
    m_pollTimer.reset();
}

QCoro::Task<void>
PlayerOnlineAudienceController::handleCurrentItemChanged(std::optional<PlayableItem> item) {
    m_pollTimer.reset();
    if (!canFetch(item)) {
        m_activeStableId.reset();
        m_lastAudience.reset();
        setState(OnlineAudienceState::data(std::nullopt));
        co_return;
    }
    const QString id = item->stableId();
    m_activeStableId = id;
    m_lastAudience.reset();
    setState(OnlineAudienceState::loading());
    const auto alive = liveness();
    co_await fetchForItem(*item, false);
    // The item may have changed during the fetch. Starting the timer regardless would replace the
    // one of the newer item.
    if (alive && m_activeStableId == id) {
        startPolling(*item);
    }
}

void PlayerOnlineAudienceController::startPolling(const PlayableItem& item) {
    m_pollTimer = std::make_unique<QTimer>();
    m_pollTimer->setInterval(m_interval);
    // The item is captured by value, since the argument may be gone when the timer fires.
    QObject::connect(m_pollTimer.get(), &QTimer::timeout, this, [this, item] {
        async::spawn(fetchForItem(item, true), QStringLiteral("listener count poll"));
    });
    m_pollTimer->start();
}

QCoro::Task<void> PlayerOnlineAudienceController::fetchForItem(PlayableItem item, bool poll) {
    if (!canFetch(item) || m_isFetching) {
        co_return;
    }
    const QString requested = item.stableId();
    // Set before the co_await and cleared after it, so a tick that comes during a slow request
    // returns at once. Failures are caught below, so they reach the clearing too.
    m_isFetching = true;
    const auto alive = liveness();
    std::optional<PlayerOnlineAudience> audience;
    QString failure;
    try {
        audience = co_await m_fetch(item.aid, item.bvid, *item.cid);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("Unknown error");
    }
    if (!alive) {
        co_return;
    }
    // Cleared before the id is compared: an answer for an earlier item is dropped but must still
    // let the next request through.
    m_isFetching = false;
    if (m_activeStableId != requested) {
        co_return;
    }
    if (audience) {
        m_lastAudience = audience;
        setState(OnlineAudienceState::data(audience));
    } else if (poll && m_lastAudience) {
        // A failed poll shows the last good count again instead of an error. A failed first fetch,
        // or a failed poll with no count yet, ends in the error state.
        setState(OnlineAudienceState::data(m_lastAudience));
    } else {
        setState(OnlineAudienceState::error(failure));
    }
}

std::optional<QString> onlineAudienceLabel(const PlayerOnlineAudience& audience) {
    auto present = [](const std::optional<QString>& text) { return text && !text->isEmpty(); };
    std::optional<QString> chosen;
    // A text whose flag is set wins, the total before the count; after that any text that is not
    // empty will do, in the same order. With showTotal off, showCount on, an empty count text and
    // the total "1000", the third branch picks the total and the label becomes "1000人在听".
    if (audience.showTotal && present(audience.totalText)) {
        chosen = audience.totalText;
    } else if (audience.showCount && present(audience.countText)) {
        chosen = audience.countText;
    } else if (present(audience.totalText)) {
        chosen = audience.totalText;
    } else if (present(audience.countText)) {
        chosen = audience.countText;
    }
    if (!chosen) {
        return std::nullopt;
    }
    if (chosen->contains(QStringLiteral("人"))) {
        return chosen;
    }
    return *chosen + QStringLiteral("人在听");
}

} // namespace varnette::app
