#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// What one tile of the recent playback shows.
struct RecentPlaybackTile {
    Q_GADGET
    QML_VALUE_TYPE(recentPlaybackTile)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString coverUrl MEMBER coverUrl CONSTANT)

public:
    QString title;
    QString coverUrl;

    friend bool operator==(const RecentPlaybackTile&, const RecentPlaybackTile&) = default;
};

} // namespace varnette::app
