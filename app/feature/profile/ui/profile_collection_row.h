#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// One own collection as the profile page's tiles and the desktop sidebar show it.
struct ProfileCollectionRow {
    Q_GADGET
    QML_VALUE_TYPE(profileCollectionRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(int count MEMBER count CONSTANT)
    // "<count> 首".
    Q_PROPERTY(QString countText MEMBER countText CONSTANT)
    Q_PROPERTY(QString sidebarLabel MEMBER sidebarLabel CONSTANT)
    // The first entry's cover; "" for an empty collection.
    Q_PROPERTY(QString coverUrl MEMBER coverUrl CONSTANT)
    // The collection page's route.
    Q_PROPERTY(QString location MEMBER location CONSTANT)

public:
    QString id;
    QString name;
    int count = 0;
    QString countText;
    QString sidebarLabel;
    QString coverUrl;
    QString location;

    friend bool operator==(const ProfileCollectionRow&, const ProfileCollectionRow&) = default;
};

} // namespace varnette::app
