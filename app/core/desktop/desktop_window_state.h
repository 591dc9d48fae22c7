#pragma once

#include "platform/json/json_value.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace varnette::app {

// The smallest frame of the main window, in logical pixels.
inline constexpr QSizeF kDesktopWindowMinimumSize{1050, 700};

// Where the main window was: its normal (not maximised) frame in logical pixels, and whether
// it was maximised.
struct DesktopWindowState {
    QPointF position;
    QSizeF size;
    bool isMaximized = false;

    // {"x", "y", "width", "height", "isMaximized"}, in that order.
    json::Object toJson() const;
    // None when a number is missing or not a number (a decimal text counts as one), or the
    // flag is not a boolean. The size is raised to the minimum; the position is kept as it is.
    static std::optional<DesktopWindowState> fromJson(const json::Object& map);

    // "DesktopWindowState(x: 10, y: 20, width: 1200, height: 800, isMaximized: false)"
    QString toString() const;

    friend bool operator==(const DesktopWindowState&, const DesktopWindowState&) = default;
};

} // namespace varnette::app
