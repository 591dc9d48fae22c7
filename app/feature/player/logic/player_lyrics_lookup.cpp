/*
 * Turns the search titles of an item into lyrics, or at least into a keyword to start a manual
 * search from. The titles and their hits are tried strictly one after another, so an early match
 * saves the later requests. The services answer across co_await, so a liveness token is checked
 * after each answer, before the logic is used again.
 */
#include "app/feature/player/logic/player_lyrics_lookup.h"

#include "app/feature/player/domain/playable_item.h"

namespace varnette::app {

QCoro::Task<LyricsLookupResult> findLyricsForItem(const TunelinkLogic& logic, PlayableItem item) {
    // The logic can go (a quit, its provider disposed) while the services answer.
    const state::LivenessToken alive = logic.liveness();
    std::optional<QString> fallbackKeyword;
    for (const QString& title : item.lyricSearchTitles()) {
        const QString keyword = logic.extractName(title).trimmed();
        // Keeps the first cleaned keyword that is not empty; later titles do not replace it, and
        // every result without lyrics carries it.
        if (!fallbackKeyword && !keyword.isEmpty()) {
            fallbackKeyword = keyword;
        }
        const TunelinkServer server = TunelinkLogic::serverForTitle(title);
        const TunelinkSearchResponse response = co_await logic.search(keyword, server);
        if (!alive) {
            co_return LyricsLookupResult{std::nullopt, fallbackKeyword, {}};
        }
        for (const TunelinkSearchItem& hit : response.items) {
            const QString lyrics = (co_await logic.fetchLyrics(hit)).trimmed();
            if (!alive) {
                co_return LyricsLookupResult{std::nullopt, fallbackKeyword, {}};
            }
            if (!lyrics.isEmpty()) {
                // A match reports the keyword that led to it, not the fallback, with all hits of
                // that search.
                co_return LyricsLookupResult{lyrics, keyword, response.items};
            }
        }
    }
    co_return LyricsLookupResult{std::nullopt, fallbackKeyword, {}};
}

std::optional<QString> defaultLyricSearchKeyword(const PlayableItem& item) {
    for (const QString& title : item.lyricSearchTitles()) {
        const QString trimmed = title.trimmed();
        if (!trimmed.isEmpty()) {
            return trimmed;
        }
    }
    return std::nullopt;
}

} // namespace varnette::app
