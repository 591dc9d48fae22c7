/*
 * Converts a lyrics cache entry to JSON and back, and to text. Writing always puts out all four
 * keys; reading checks each value and throws on the first bad one, so a caller gets a whole entry
 * or none.
 */
#include "app/feature/player/domain/player_lyrics_cache_entry.h"

#include "platform/json/checked_number.h"
#include "platform/json/json_errors.h"

namespace varnette::app {

namespace {

qint64 lyricsEntryNumber(const json::Value& value, const char* key) {
    if (value.isNull()) {
        return 0;
    }
    if (value.isInteger()) {
        return value.asInt64();
    }
    // A fraction is cut toward zero: 12.9 reads 12 and -12.9 reads -12. A double that cannot be
    // cut to 64 bits falls through to the throw below.
    if (value.isDouble()) {
        if (const auto cut = json::truncateToInt64Checked(value.asDouble())) {
            return *cut;
        }
    }
    throw json::TypeError(QStringLiteral("Invalid lyrics cache %1.").arg(QLatin1String(key)));
}

} // namespace

json::Object PlayerLyricsCacheEntry::toJson() const {
    return json::Object{
        {QStringLiteral("stableId"), stableId},
        {QStringLiteral("rawLyrics"), rawLyrics ? json::Value(*rawLyrics) : json::Value()},
        {QStringLiteral("lyricOffsetMs"), lyricOffsetMs},
        {QStringLiteral("updatedAtEpochMs"), updatedAtEpochMs},
    };
}

PlayerLyricsCacheEntry PlayerLyricsCacheEntry::fromJson(const json::Object& object) {
    const json::Value& id = object.value(u"stableId");
    if (!id.isString() || id.asString().trimmed().isEmpty()) {
        throw json::FormatError(QStringLiteral("Invalid lyrics cache stableId."));
    }
    PlayerLyricsCacheEntry entry;
    // Trimming serves only the blank check; the id is kept as stored, spaces included, so it still
    // compares equal to the one written.
    entry.stableId = id.asString();
    const json::Value& lyrics = object.value(u"rawLyrics");
    // An empty text is kept as lyrics, while null leaves them absent, so the two survive a round
    // trip as different outcomes.
    if (lyrics.isString()) {
        entry.rawLyrics = lyrics.asString();
    } else if (!lyrics.isNull()) {
        throw json::TypeError(QStringLiteral("Invalid lyrics cache rawLyrics."));
    }
    entry.lyricOffsetMs = lyricsEntryNumber(object.value(u"lyricOffsetMs"), "lyricOffsetMs");
    entry.updatedAtEpochMs =
        lyricsEntryNumber(object.value(u"updatedAtEpochMs"), "updatedAtEpochMs");
    return entry;
}

QString PlayerLyricsCacheEntry::toString() const {
    // The texts go into one arg call, which fills all places in a single pass, so a "%3" inside
    // the lyrics is left as it is.
    return QStringLiteral("PlayerLyricsCacheEntry(stableId: %1, rawLyrics: %2, lyricOffsetMs: %3, "
                          "updatedAtEpochMs: %4)")
        .arg(stableId, rawLyrics.value_or(QStringLiteral("null")), QString::number(lyricOffsetMs),
             QString::number(updatedAtEpochMs));
}

} // namespace varnette::app
