/*
 * Converts the window's frame and maximised flag to JSON and back. Reading is lenient about how a
 * number is written but strict about completeness: one unusable field discards the whole state, so
 * callers get a full frame or none.
 */
#include "app/core/desktop/desktop_window_state.h"

#include <algorithm>
#include <cmath>

namespace varnette::app {

namespace {

// A number, or a text that spells one in decimal; nothing else, and nothing that is not finite.
std::optional<double> readWindowStateDouble(const json::Value* value) {
    if (!value) {
        return std::nullopt;
    }
    std::optional<double> number;
    if (value->isNumber()) {
        number = value->asDouble();
    } else if (value->isString()) {
        bool ok = false;
        // The text " 1200.5 " gives 1200.5 after trimming, while "1200px" fails as a whole and is
        // not read as 1200.
        const double parsed = value->asString().trimmed().toDouble(&ok);
        if (ok) {
            number = parsed;
        }
    }
    if (number && !std::isfinite(*number)) {
        return std::nullopt;
    }
    return number;
}

} // namespace

json::Object DesktopWindowState::toJson() const {
    json::Object map;
    map.insert(QStringLiteral("x"), position.x());
    map.insert(QStringLiteral("y"), position.y());
    map.insert(QStringLiteral("width"), size.width());
    map.insert(QStringLiteral("height"), size.height());
    map.insert(QStringLiteral("isMaximized"), isMaximized);
    return map;
}

std::optional<DesktopWindowState> DesktopWindowState::fromJson(const json::Object& map) {
    const auto x = readWindowStateDouble(map.find(u"x"));
    const auto y = readWindowStateDouble(map.find(u"y"));
    const auto width = readWindowStateDouble(map.find(u"width"));
    const auto height = readWindowStateDouble(map.find(u"height"));
    const json::Value* maximized = map.find(u"isMaximized");
    // Unlike the numbers, the flag has no text form: "true" in quotes rejects the state even when
    // the frame is good.
    if (!x || !y || !width || !height || !maximized || !maximized->isBool()) {
        return std::nullopt;
    }
    // Each side is raised on its own: 800 by 900 becomes 1050 by 900.
    return DesktopWindowState{QPointF(*x, *y),
                              QSizeF(std::max(*width, kDesktopWindowMinimumSize.width()),
                                     std::max(*height, kDesktopWindowMinimumSize.height())),
                              maximized->asBool()};
}

QString DesktopWindowState::toString() const {
    return QStringLiteral("DesktopWindowState(x: %1, y: %2, width: %3, height: %4, "
                          "isMaximized: %5)")
        .arg(position.x())
        .arg(position.y())
        .arg(size.width())
        .arg(size.height())
        .arg(isMaximized ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace varnette::app
