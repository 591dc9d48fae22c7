#pragma once

#include "app/feature/tunelink/domain/tunelink_search_item.h"
#include "app/feature/tunelink/logic/tunelink_logic.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

struct PlayableItem;

struct LyricsLookupResult {
    std::optional<QString> rawLyrics;
    std::optional<QString> searchKeyword;
    QList<TunelinkSearchItem> searchResults;

    friend bool operator==(const LyricsLookupResult&, const LyricsLookupResult&) = default;
};

// The automatic lookup of one item: its lyric search titles in order, each cleaned into a
// keyword and searched on the service its title calls for, the hits fetched one by one until
// one has lyrics. Any TunelinkException ends the whole lookup. The logic must outlive it.
QCoro::Task<LyricsLookupResult> findLyricsForItem(const TunelinkLogic& logic, PlayableItem item);

// After a failed lookup: the first lyric search title that is not blank, trimmed, not cleaned.
std::optional<QString> defaultLyricSearchKeyword(const PlayableItem& item);

} // namespace varnette::app
