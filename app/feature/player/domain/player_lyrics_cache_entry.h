#pragma once

#include "platform/json/json_value.h"

#include <QString>
#include <optional>

namespace varnette::app {

// The stored outcome of a lyrics lookup for one item, with the user's offset.
struct PlayerLyricsCacheEntry {
    QString stableId;
    // None when the lookup found nothing.
    std::optional<QString> rawLyrics;
    qint64 lyricOffsetMs = 0;
    qint64 updatedAtEpochMs = 0;

    // {"stableId", "rawLyrics" (null without lyrics), "lyricOffsetMs", "updatedAtEpochMs"}.
    json::Object toJson() const;
    // json::FormatError "Invalid lyrics cache stableId." for a stable id that is not a
    // non-blank text; json::TypeError for a value of the wrong type, and for a number that is
    // not finite or does not fit 64 bits once cut toward zero. Null or missing numbers read 0.
    static PlayerLyricsCacheEntry fromJson(const json::Object& object);

    QString toString() const;
    friend bool operator==(const PlayerLyricsCacheEntry&, const PlayerLyricsCacheEntry&) = default;
};

} // namespace varnette::app
