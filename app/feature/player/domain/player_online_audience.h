#pragma once

#include "platform/time/date_time.h"

#include <QString>
#include <optional>

namespace varnette::app {

// How many people follow the same video right now, as the site reports it.
struct PlayerOnlineAudience {
    std::optional<QString> totalText; // trimmed; absent when missing or empty
    std::optional<QString> countText; // trimmed; absent when missing or empty
    bool showTotal = false;
    bool showCount = false;
    time::DateTime fetchedAt; // local time

    QString toString() const;

    friend bool operator==(const PlayerOnlineAudience&, const PlayerOnlineAudience&) = default;
};

size_t qHash(const PlayerOnlineAudience& audience, size_t seed = 0);

} // namespace varnette::app
