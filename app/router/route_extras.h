#pragma once

#include "app/feature/comment/domain/comment_target.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace varnette::app {

struct PlayableItem;

// What a page takes from its route's extra object. Anything of another type counts as no
// extra, so a wrong caller gets the page's own "nothing given" form rather than a broken page.

// The player pages: the item to show first, or none (they show the current playback).
std::optional<PlayableItem> playerRouteItem(const QVariant& extra);
// The comment page: the target whose comments it shows; without one it has nothing to show.
std::optional<CommentTarget> commentRouteTarget(const QVariant& extra);

// The same readings for QML pages, as the singleton `RouteExtras`: the value, or null.
class RouteExtras : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static RouteExtras& instance();
    // QML's factory: always the process instance, never owned by an engine.
    static RouteExtras* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    Q_INVOKABLE QVariant playableItem(const QVariant& extra) const;
    Q_INVOKABLE QVariant commentTarget(const QVariant& extra) const;

private:
    RouteExtras() = default;
};

} // namespace varnette::app
