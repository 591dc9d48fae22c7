/*
 * Carries the texts of one ranking tile to QML as a value; MusicRankingBridge::take fills it by
 * position, so the order of the fields matters: title, author, coverUrl, tagText.
 */
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// What one tile of the music ranking shows.
struct MusicRankingTile {
    Q_GADGET
    QML_VALUE_TYPE(musicRankingTile)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString author MEMBER author CONSTANT)
    Q_PROPERTY(QString coverUrl MEMBER coverUrl CONSTANT)
    Q_PROPERTY(QString tagText MEMBER tagText CONSTANT)

public:
    QString title;
    QString author;
    QString coverUrl;
    QString tagText;

    friend bool operator==(const MusicRankingTile&, const MusicRankingTile&) = default;
};

} // namespace varnette::app
