#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// "/profile/favorites/" and the collection id as one path segment: every character outside
// the unreserved set is percent-encoded, so an id holding "/", "?", "#" or "%" comes back
// whole as the route's collectionId (the router decodes each segment). Every path to a
// collection page is built here.
QString favoriteCollectionLocation(const QString& collectionId);

// The same for QML, the singleton `AppLocations`.
class AppLocations : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString favoriteCollection(const QString& collectionId) {
        return favoriteCollectionLocation(collectionId);
    }
};

} // namespace varnette::app
