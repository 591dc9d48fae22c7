/*
 * Reads typed values from a route's extra. One template does the type check for both readers, and
 * the QML singleton wraps the same readers, so C++ and QML agree on what counts as given.
 */
#include "app/router/route_extras.h"

#include "app/feature/player/domain/playable_item.h"

#include <QQmlEngine>

namespace varnette::app {

namespace {

template <typename T>
std::optional<T> extraOfType(const QVariant& extra) {
    // The type must match exactly. value<T>() alone would turn a wrong type into a
    // default-constructed T, which a page could not tell from a real one.
    if (extra.metaType() != QMetaType::fromType<T>()) {
        return std::nullopt;
    }
    return extra.value<T>();
}

template <typename T>
QVariant variantOrNull(const std::optional<T>& value) {
    // A variant holding nullptr reaches QML as null; an invalid one would arrive as undefined.
    return value ? QVariant::fromValue(*value) : QVariant::fromValue(nullptr);
}

} // namespace

std::optional<PlayableItem> playerRouteItem(const QVariant& extra) {
    return extraOfType<PlayableItem>(extra);
}

std::optional<CommentTarget> commentRouteTarget(const QVariant& extra) {
    return extraOfType<CommentTarget>(extra);
}

RouteExtras& RouteExtras::instance() {
    // Never destroyed: QML engines may still ask while the application shuts down.
    static RouteExtras* const extras = new RouteExtras();
    return *extras;
}

RouteExtras* RouteExtras::create(QQmlEngine*, QJSEngine*) {
    RouteExtras* extras = &instance();
    QQmlEngine::setObjectOwnership(extras, QQmlEngine::CppOwnership);
    return extras;
}

QVariant RouteExtras::playableItem(const QVariant& extra) const {
    return variantOrNull(playerRouteItem(extra));
}

QVariant RouteExtras::commentTarget(const QVariant& extra) const {
    return variantOrNull(commentRouteTarget(extra));
}

} // namespace varnette::app
