#pragma once

#include "app/common/app_logger.h"
#include "app/feature/player/data/player_lyrics_cache_repository.h"
#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/domain/player_lyrics_state.h"
#include "app/feature/player/domain/player_state.h"
#include "app/feature/tunelink/domain/tunelink_search_item.h"
#include "app/feature/tunelink/logic/tunelink_logic.h"
#include "platform/state/controller.h"

#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The lyrics of the playing item. Follows the player's current item by stable id; a new item
// is looked up in the lyrics cache, else on the lyrics services; offers a retry that skips
// the cache, a manual search, a chosen hit and the offset. A load's result counts only while
// no later load started and the state still belongs to its item; a manual result only while
// the state still belongs to its item.
class PlayerLyricsController : public state::Controller<PlayerLyricsState> {
public:
    struct Dependencies {
        // The player's current item at this moment.
        std::function<std::optional<PlayableItem>()> currentItem;
        // Both outlive the controller.
        const TunelinkLogic* logic = nullptr;
        const PlayerLyricsCacheRepository* cache = nullptr;
        // Whether a favourites collection holds the item (the cache keeps only those).
        std::function<bool(const PlayableItem&)> mayCache;
    };

    explicit PlayerLyricsController(Dependencies dependencies);

    // The player's listener: a change of the current stable id starts a load.
    void onPlayerStateChanged(const std::optional<PlayerState>& previous, const PlayerState& next);

    QCoro::Task<void> retryCurrent();
    QCoro::Task<void> searchManual(QString keyword, TunelinkServer server);
    QCoro::Task<void> applyManualResult(TunelinkSearchItem hit);
    QCoro::Task<void> adjustOffset(qint64 deltaMs);

    int requestSerial() const { return m_requestSerial; }

private:
    QCoro::Task<void> loadCurrentItemLyrics();
    QCoro::Task<void> loadForItem(std::optional<PlayableItem> item, bool ignoreCache);
    bool isActiveRequest(int requestId, const QString& stableId) const;
    // The current item when the state belongs to it (the manual operations' precondition).
    std::optional<PlayableItem> currentItemOwningState() const;
    // A failed save is handed back, not thrown: the lyrics shown stay, the caller reports it.
    struct CacheSave {
        std::exception_ptr failure;
    };
    QCoro::Task<CacheSave> saveCacheIfEligible(PlayableItem item, PlayerLyricsState state) const;

    Dependencies m_dependencies;
    AppLogger m_logger{QStringLiteral("PlayerLyricsController")};
    int m_requestSerial = 0;
};

} // namespace varnette::app
