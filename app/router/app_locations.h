#pragma once

#include "app/router/favorite_collection_location.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// The locations that QML builds from outside values, the singleton `AppLocations`: a
// collection's page through favoriteCollectionLocation, its id one percent-encoded segment
// that the router decodes back whole.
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
