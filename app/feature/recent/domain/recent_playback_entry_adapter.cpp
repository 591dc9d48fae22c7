/*
 * Maps a history entry to numbered box fields and back. Writing and reading are two separate
 * lists, so a changed number, name or kind must be changed in both.
 */
#include "app/feature/recent/domain/recent_playback_entry_adapter.h"

namespace varnette::app {

QList<BoxField> RecentPlaybackEntryAdapter::fieldsOf(const RecentPlaybackEntry& record) const {
    return {
        {0, QStringLiteral("aid"), BoxValue::integer(record.aid)},
        {1, QStringLiteral("bvid"), BoxValue::text(record.bvid)},
        {2, QStringLiteral("title"), BoxValue::text(record.title)},
        {3, QStringLiteral("author"), BoxValue::text(record.author)},
        {4, QStringLiteral("coverUrl"), BoxValue::text(record.coverUrl)},
        {5, QStringLiteral("cid"), integerOrNull(record.cid)},
        {6, QStringLiteral("pageTitle"), textOrNull(record.pageTitle)},
        {7, QStringLiteral("playedAtEpochMs"), BoxValue::integer(record.playedAtEpochMs)},
    };
}

RecentPlaybackEntry RecentPlaybackEntryAdapter::fromFields(const BoxFieldTable& fields) const {
    // The numbers pick the stored fields, but the values fill the struct by position, so this
    // order must also match its declarations. Only cid and pageTitle are read as optional.
    return {
        fields.requireInteger(0, "aid"),     fields.requireText(1, "bvid"),
        fields.requireText(2, "title"),      fields.requireText(3, "author"),
        fields.requireText(4, "coverUrl"),   fields.optionalInteger(5, "cid"),
        fields.optionalText(6, "pageTitle"), fields.requireInteger(7, "playedAtEpochMs"),
    };
}

} // namespace varnette::app
