#include "app/feature/player/logic/player_lyrics_controller.h"

#include "app/feature/player/logic/player_lyrics_lookup.h"
#include "app/feature/tunelink/domain/tunelink_exception.h"
#include "platform/async/spawn.h"

#include <QDateTime>
#include <exception>

namespace varnette::app {

namespace {

std::optional<QString> trimmedLyrics(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

QString lyricsFailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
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
    if (before == lyricsStableIdOf(next.currentItem)) {
        return;
    }
    async::spawn(loadCurrentItemLyrics(), QStringLiteral("lyrics of the current item"));
}

QCoro::Task<void> PlayerLyricsController::loadCurrentItemLyrics() {
    co_await loadForItem(m_dependencies.currentItem(), false);
}

bool PlayerLyricsController::isActiveRequest(int requestId, const QString& stableId) const {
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
            PlayerLyricsState cached;
            cached.stableId = id;
            cached.rawLyrics = trimmedLyrics(entry->rawLyrics);
            cached.lyricOffsetMs = entry->lyricOffsetMs;
            cached.hasSearched = true;
            setState(cached);
            co_return;
        }
    }

    std::optional<LyricsLookupResult> result;
    std::optional<QString> tunelinkFailure;
    std::exception_ptr otherFailure;
    try {
        result = co_await findLyricsForItem(*m_dependencies.logic, *item);
    } catch (const TunelinkException& error) {
        tunelinkFailure = error.message();
    } catch (...) {
        otherFailure = std::current_exception();
    }
    if (!alive || !isActiveRequest(requestId, id)) {
        co_return;
    }
    if (result) {
        PlayerLyricsState found;
        found.stableId = id;
        found.rawLyrics = trimmedLyrics(result->rawLyrics);
        found.searchKeyword = result->searchKeyword;
        found.searchResults = result->searchResults;
        found.hasSearched = true;
        setState(found);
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
    if (tunelinkFailure) {
        failed.errorMessage = *tunelinkFailure;
    } else {
        m_logger.e(QStringLiteral("load lyrics failed"), otherFailure);
        failed.errorMessage = QStringLiteral("歌词查询失败：") + lyricsFailureText(otherFailure);
    }
    setState(failed);
}

QCoro::Task<void> PlayerLyricsController::retryCurrent() {
    auto current = m_dependencies.currentItem();
    if (!current) {
        setState(PlayerLyricsState{});
        co_return;
    }
    co_await loadForItem(std::move(current), true);
}

QCoro::Task<void> PlayerLyricsController::searchManual(QString keyword, TunelinkServer server) {
    const auto current = currentItemOwningState();
    if (!current) {
        co_return;
    }
    const QString id = current->stableId();
    const QString trimmed = keyword.trimmed();
    PlayerLyricsState searching = state();
    searching.searchKeyword = trimmed;
    searching.isSearching = true;
    searching.manualSearchError.reset();
    setState(searching);
    const auto alive = liveness();

    std::optional<TunelinkSearchResponse> response;
    std::optional<QString> failure;
    std::exception_ptr otherFailure;
    try {
        response = co_await m_dependencies.logic->search(trimmed, server);
    } catch (const TunelinkException& error) {
        failure = error.message();
    } catch (...) {
        otherFailure = std::current_exception();
    }
    if (!alive || state().stableId != id) {
        co_return;
    }
    PlayerLyricsState next = state();
    next.isSearching = false;
    if (response) {
        next.searchKeyword = response->keyword;
        next.searchResults = response->items;
        next.manualSearchError.reset();
    } else {
        if (otherFailure) {
            m_logger.e(QStringLiteral("manual lyrics search failed"), otherFailure);
            failure = QStringLiteral("搜索失败：") + lyricsFailureText(otherFailure);
        }
        next.searchKeyword = trimmed;
        next.manualSearchError = failure;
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

    std::optional<QString> lyrics;
    std::optional<QString> failure;
    std::exception_ptr otherFailure;
    try {
        lyrics = co_await m_dependencies.logic->fetchLyrics(hit);
    } catch (const TunelinkException& error) {
        failure = error.message();
    } catch (...) {
        otherFailure = std::current_exception();
    }
    if (!alive || state().stableId != id) {
        co_return;
    }
    if (lyrics) {
        PlayerLyricsState applied = state();
        applied.rawLyrics = trimmedLyrics(lyrics);
        applied.errorMessage.reset();
        applied.manualSearchError.reset();
        applied.isSearching = false;
        applied.hasSearched = true;
        setState(applied);
        otherFailure = (co_await saveCacheIfEligible(*current, applied)).failure;
        if (!otherFailure || !alive || state().stableId != id) {
            co_return;
        }
    }
    PlayerLyricsState next = state();
    next.isSearching = false;
    if (otherFailure) {
        m_logger.e(QStringLiteral("apply manual lyrics result failed"), otherFailure);
        next.manualSearchError = QStringLiteral("歌词加载失败：") + lyricsFailureText(otherFailure);
    } else {
        next.manualSearchError = failure;
    }
    setState(next);
}

QCoro::Task<void> PlayerLyricsController::adjustOffset(qint64 deltaMs) {
    const auto current = currentItemOwningState();
    if (!current) {
        co_return;
    }
    PlayerLyricsState next = state();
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
