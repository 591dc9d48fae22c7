#pragma once

#include "platform/json/json_value.h"

#include <QString>
#include <QVariantMap>
#include <variant>

namespace varnette::veltrano {

// What search and lyric hand back: JSON text when the facade formats its output, otherwise
// the decoded value (the service's own answer for a search, the unified lyric record for a
// lyric request).
using TunelinkAnswer = std::variant<QString, json::Value>;

// Options of a search: "page", "limit" and, for NetEase, "type".
using TunelinkOptions = QVariantMap;

} // namespace varnette::veltrano
