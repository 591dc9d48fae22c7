#pragma once

#include "platform/json/json_value.h"

#include <QString>
#include <QStringList>

namespace varnette::veltrano::kugou {

struct KugouFileName {
    QString artist;
    QString title;
    bool operator==(const KugouFileName&) const = default;
};

// "Artist - Title" split at every " - ": the first piece trimmed is the artist, the rest joined
// again and trimmed the title; without " - " the whole name (untrimmed) is the title.
KugouFileName parseFilename(const QString& fileName);
// The song's artists: its "authors" list, else its singer keys, else the file name's artist
// part, split at "、", "/" and "&".
QStringList artists(const json::Object& song, const QString& fileNameArtist);
// One song of Kugou's search answer as a unified song record.
json::Object mapSong(const json::Value& raw);
// The unified lyric record of a lyric text (no translation).
json::Object mapLyric(const QString& lyric);
QString encodeTunelinkList(const json::Array& songs);

} // namespace varnette::veltrano::kugou
