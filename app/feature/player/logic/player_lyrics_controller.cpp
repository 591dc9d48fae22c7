/*
 * Keeps one lyrics state in step with the player's current item. An item change or a retry runs
 * loadForItem, which shows a loading state, tries the cache unless told not to, then asks the
 * services, and publishes lyrics or an error. Searching, applying a hit and changing the offset
 * start from the existing state and need it to belong to the current item. The player can move on
 * while a coroutine waits, so answers are checked against liveness and the stable id, and for
 * loads also the request serial, before they reach the state.
 */
#include "app/feature/player/logic/player_lyrics_controller.h"

#include "app/common/failure_text.h"
#include "app/feature/player/logic/player_lyrics_lookup.h"
#include "app/feature/tunelink/domain/tunelink_exception.h"
#include "platform/async/spawn.h"

#include <QDateTime>
#include <exception>

namespace varnette::app {

namespace {

// Blank text counts as no lyrics: a string of spaces trims to nothing and gives nullopt, so
// callers get either real text or none.
std::optional<QString> trimmedLyrics(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// A lyrics service's answer, or why there is none: the service's own text, or another failure.
template <typename T>
struct LyricsServiceAnswer {
    // askLyricsService fills one of the three. Callers test value first, then tell a service's own
    // text from any other failure.
    std::optional<T> value;
    std::optional<QString> failureText;
    std::exception_ptr otherFailure;
};

// Makes the request inside the guard, so a request that fails before it waits is caught too.
template <typename T, typename Request>
QCoro::Task<LyricsServiceAnswer<T>> askLyricsService(Request request) {
    LyricsServiceAnswer<T> answer;
    try {
        answer.value = co_await request();
    } catch (const TunelinkException& error) {
        answer.failureText = error.message();
    } catch (...) {
        answer.otherFailure = std::current_exception();
    }
    co_return answer;
}

std::optional<QString> lyricsStableIdOf(const std::optional<PlayableItem>& item) {
    return item ? std::optional<QString>(item->stableId()) : std::nullopt;
}

} // namespace

PlayerLyricsController::PlayerLyricsController(Dependencies dependencies)
    : state::Controller<PlayerLyricsState>(PlayerLyricsState{})
    , m_dependencies(std::move(dependencies)) {}

void PlayerLyricsController::onPlayerStateChanged(const std::optional<PlayerState>& previous,
                                                  const PlayerState& next) {
    const std::optional<QString> before =
        previous ? lyricsStableIdOf(previous->currentItem) : std::nullopt;
    // Two absent items compare equal, as do two states of the same item, so neither starts a load.
    // Going from an item to none does, and loadForItem then clears the state.
    if (before == lyricsStableIdOf(next.currentItem)) {
        return;
    }
    async::spawn(loadCurrentItemLyrics(), QStringLiteral("lyrics of the current item"));
}

QCoro::Task<void> PlayerLyricsController::loadCurrentItemLyrics() {
    co_await loadForItem(m_dependencies.currentItem(), false);
}

bool PlayerLyricsController::isActiveRequest(int requestId, const QString& stableId) const {
    // The id alone is not enough: a retry of the same item raises the serial from, say, 4 to 5,
    // and the answer to request 4 still has the right id.
    return requestId == m_requestSerial && state().stableId == stableId;
}

std::optional<PlayableItem> PlayerLyricsController::currentItemOwningState() const {
    auto current = m_dependencies.currentItem();
    if (!current || state().stableId != current->stableId()) {
        return std::nullopt;
    }
    return current;
}

QCoro::Task<PlayerLyricsController::CacheSave>
PlayerLyricsController::saveCacheIfEligible(PlayableItem item, PlayerLyricsState state) const {
    CacheSave done;
    try {
        // An unset mayCache or a refusal skips the save and returns an empty failure, the same as
        // success. The check sits inside the try, so an exception from it is handed back too.
        if (m_dependencies.mayCache && m_dependencies.mayCache(item)) {
            PlayerLyricsCacheEntry entry;
            entry.stableId = item.stableId();
            entry.rawLyrics = trimmedLyrics(state.rawLyrics);
            entry.lyricOffsetMs = state.lyricOffsetMs;
            entry.updatedAtEpochMs = QDateTime::currentMSecsSinceEpoch();
            co_await m_dependencies.cache->saveEntry(std::move(entry));
        }
    } catch (...) {
        done.failure = std::current_exception();
    }
    co_return done;
}

QCoro::Task<void> PlayerLyricsController::loadForItem(std::optional<PlayableItem> item,
                                                      bool ignoreCache) {
    // Raised before the empty check, so that clearing the state also outdates a load still
    // waiting.
    const int requestId = ++m_requestSerial;
    if (!item) {
        setState(PlayerLyricsState{});
        co_return;
    }
    const QString id = item->stableId();
    PlayerLyricsState loading;
    loading.stableId = id;
    loading.isLoading = true;
    setState(loading);
    const auto alive = liveness();

    if (!ignoreCache) {
        std::optional<PlayerLyricsCacheEntry> entry;
        std::exception_ptr lookupFailure;
        try {
            entry = co_await m_dependencies.cache->getCachedEntry(*item);
        } catch (...) {
            // Kept rather than logged here: the wait may have outlived the controller, and
            // m_logger is a member, so liveness has to be tested first.
            lookupFailure = std::current_exception();
        }
        if (!alive || !isActiveRequest(requestId, id)) {
            co_return;
        }
        if (lookupFailure) {
            // A store that cannot answer is no reason to show no lyrics: ask the services.
            m_logger.w(QStringLiteral("lyrics cache lookup failed; asking the services"),
                       lookupFailure);
        } else if (entry) {
            // An entry ends the load even when its lyrics are blank: the state then says searched,
            // with no lyrics, and this load does not ask the services.
            PlayerLyricsState cached;
            cached.stableId = id;
            cached.rawLyrics = trimmedLyrics(entry->rawLyrics);
            cached.lyricOffsetMs = entry->lyricOffsetMs;
            cached.hasSearched = true;
            setState(cached);
            co_return;
        }
    }

    const LyricsServiceAnswer<LyricsLookupResult> answer =
        co_await askLyricsService<LyricsLookupResult>(
            [&] { return findLyricsForItem(*m_dependencies.logic, *item); });
    if (!alive || !isActiveRequest(requestId, id)) {
        co_return;
    }
    if (answer.value) {
        PlayerLyricsState found;
        found.stableId = id;
        found.rawLyrics = trimmedLyrics(answer.value->rawLyrics);
        found.searchKeyword = answer.value->searchKeyword;
        found.searchResults = answer.value->searchResults;
        found.hasSearched = true;
        setState(found);
        // Saved after setState, so the lyrics appear without waiting for the store. The save is
        // another wait, which is why liveness is tested again before m_logger is used.
        const std::exception_ptr saveFailure = (co_await saveCacheIfEligible(*item, found)).failure;
        if (saveFailure && alive) {
            // The lyrics were found: they stay on screen; only the next start asks again.
            m_logger.e(QStringLiteral("save lyrics cache failed"), saveFailure);
        }
        co_return;
    }
    PlayerLyricsState failed;
    failed.stableId = id;
    failed.searchKeyword = defaultLyricSearchKeyword(*item);
    failed.hasSearched = true;
    // A service's own text is shown as it came; any other failure is logged and shown behind a
    // general prefix.
    if (answer.failureText) {
        failed.errorMessage = *answer.failureText;
    } else {
        m_logger.e(QStringLiteral("load lyrics failed"), answer.otherFailure);
        failed.errorMessage =
            QStringLiteral("歌词查询失败：") + screenFailureText(answer.otherFailure);
    }
    setState(failed);
}

QCoro::Task<void> PlayerLyricsController::retryCurrent() {
    auto current = m_dependencies.currentItem();
    if (!current) {
        setState(PlayerLyricsState{});
        co_return;
    }
    // Skipping the cache matters here: a stored entry would otherwise end the load before the
    // services are asked.
    co_await loadForItem(std::move(current), true);
}

QCoro::Task<void> PlayerLyricsController::searchManual(QString keyword, TunelinkServer server) {
    const auto current = currentItemOwningState();
    if (!current) {
        co_return;
    }
    const QString id = current->stableId();
    const QString trimmed = keyword.trimmed();
    // Starting from a copy keeps the lyrics and offset in the state while the search runs.
    PlayerLyricsState searching = state();
    searching.searchKeyword = trimmed;
    searching.isSearching = true;
    searching.manualSearchError.reset();
    setState(searching);
    const auto alive = liveness();

    LyricsServiceAnswer<TunelinkSearchResponse> answer =
        co_await askLyricsService<TunelinkSearchResponse>(
            [&] { return m_dependencies.logic->search(trimmed, server); });
    if (!alive || state().stableId != id) {
        co_return;
    }
    // Read afresh instead of reusing the copy made before the wait: if the offset went from 0 to
    // 500 meanwhile, that older copy would put 0 back.
    PlayerLyricsState next = state();
    next.isSearching = false;
    if (answer.value) {
        next.searchKeyword = answer.value->keyword;
        next.searchResults = answer.value->items;
        next.manualSearchError.reset();
    } else {
        if (answer.otherFailure) {
            m_logger.e(QStringLiteral("manual lyrics search failed"), answer.otherFailure);
            // Both kinds of failure end up in failureText, so a single assignment below serves
            // them.
            answer.failureText =
                QStringLiteral("搜索失败：") + screenFailureText(answer.otherFailure);
        }
        next.searchKeyword = trimmed;
        next.manualSearchError = answer.failureText;
        // Hits of an earlier search go, since they would not belong to the keyword now shown.
        next.searchResults.clear();
    }
    setState(next);
}

QCoro::Task<void> PlayerLyricsController::applyManualResult(TunelinkSearchItem hit) {
    const auto current = currentItemOwningState();
    if (!current) {
        co_return;
    }
    const QString id = current->stableId();
    PlayerLyricsState applying = state();
    applying.isSearching = true;
    applying.manualSearchError.reset();
    setState(applying);
    const auto alive = liveness();

    LyricsServiceAnswer<QString> answer =
        co_await askLyricsService<QString>([&] { return m_dependencies.logic->fetchLyrics(hit); });
    if (!alive || state().stableId != id) {
        co_return;
    }
    if (answer.value) {
        PlayerLyricsState applied = state();
        applied.rawLyrics = trimmedLyrics(answer.value);
        applied.errorMessage.reset();
        applied.manualSearchError.reset();
        applied.isSearching = false;
        applied.hasSearched = true;
        setState(applied);
        // A failed save is stored in the field a failed fetch would use, so that it falls through
        // to the shared reporting below. The lyrics set above stay in the state, which then also
        // carries the error text.
        answer.otherFailure = (co_await saveCacheIfEligible(*current, applied)).failure;
        if (!answer.otherFailure || !alive || state().stableId != id) {
            co_return;
        }
    }
    PlayerLyricsState next = state();
    next.isSearching = false;
    if (answer.otherFailure) {
        m_logger.e(QStringLiteral("apply manual lyrics result failed"), answer.otherFailure);
        next.manualSearchError =
            QStringLiteral("歌词加载失败：") + screenFailureText(answer.otherFailure);
    } else {
        next.manualSearchError = answer.failureText;
    }
    setState(next);
}

QCoro::Task<void> PlayerLyricsController::adjustOffset(qint64 deltaMs) {
    const auto current = currentItemOwningState();
    if (!current) {
        co_return;
    }
    PlayerLyricsState next = state();
    // Deltas add up: from 0, steps of 200 and -500 leave -300. The save writes a whole entry, so
    // this one snapshot supplies both lyrics and offset.
    next.lyricOffsetMs += deltaMs;
    setState(next);
    const auto alive = liveness();
    const std::exception_ptr failure = (co_await saveCacheIfEligible(*current, next)).failure;
    if (failure && alive) {
        // The new offset stays for this run; the entry keeps the one before.
        m_logger.w(QStringLiteral("save lyric offset failed"), failure);
    }
}

} // namespace varnette::app
