/*
 * Maps Kugou's JSON to the unified song and lyric records. mapSong first splits the file name into
 * artist and title, since both serve as fallbacks: the artist goes on to artists, the title stands
 * in for a missing song name. encodeTunelinkList applies mapSong to a whole list through the
 * shared encoder. Missing fields become empty texts rather than errors.
 */
#include "packages/veltrano/kugou/kugou_mapper.h"

#include "packages/veltrano/tunelink_json.h"

#include <QRegularExpression>

namespace varnette::veltrano::kugou {

namespace {

const QRegularExpression& kugouArtistSeparators() {
    static const QRegularExpression pattern(QStringLiteral("、|/|&"));
    return pattern;
}

// Makes a missing text and an empty one look the same; callers that must tell them apart use
// firstTextForm directly.
QString kugouText(const json::Object& song, const QStringList& keys) {
    return firstTextForm(song, keys).value_or(QString());
}

} // namespace

KugouFileName parseFilename(const QString& fileName) {
    if (fileName.isEmpty()) {
        return {};
    }
    const QString separator = QStringLiteral(" - ");
    QStringList pieces = fileName.split(separator);
    if (pieces.size() < 2) {
        return {QString(), fileName};
    }
    // "A - B - C" gives the artist "A" and the title "B - C", so a title may contain the separator
    // itself.
    const QString artist = pieces.takeFirst().trimmed();
    return {artist, pieces.join(separator).trimmed()};
}

QStringList artists(const json::Object& song, const QString& fileNameArtist) {
    const json::Value& authors = song.value(u"authors");
    if (authors.isArray()) {
        QStringList names;
        for (const json::Value& author : authors.asArray()) {
            const json::Object object = asMap(author);
            const auto name =
                firstTextForm(object, {QStringLiteral("author_name"), QStringLiteral("name")});
            if (name && !name->isEmpty()) {
                names.append(*name);
            }
        }
        // An "authors" list without a single usable name doesn't count, and the singer keys are
        // tried next.
        if (!names.isEmpty()) {
            return names;
        }
    }
    QString text = kugouText(song, {QStringLiteral("singername"), QStringLiteral("singerName"),
                                    QStringLiteral("author_name")});
    if (text.isEmpty()) {
        text = fileNameArtist;
    }
    QStringList result;
    if (text.isEmpty()) {
        return result;
    }
    for (const QString& piece : text.split(kugouArtistSeparators())) {
        const QString trimmed = piece.trimmed();
        // Blank pieces are dropped: "A、B / " gives "A" and "B".
        if (!trimmed.isEmpty()) {
            result.append(trimmed);
        }
    }
    return result;
}

json::Object mapSong(const json::Value& raw) {
    const json::Object song = asMap(raw);
    const KugouFileName file =
        parseFilename(kugouText(song, {QStringLiteral("filename"), QStringLiteral("fileName")}));
    json::Array artistList;
    for (const QString& name : artists(song, file.artist)) {
        artistList.emplace_back(name);
    }
    // Kept as an optional so that the file name's title steps in only when no key gives a text.
    const auto name = firstTextForm(song, {QStringLiteral("songName"), QStringLiteral("songname"),
                                           QStringLiteral("song_name")});
    // The hash comes first because KugouProvider::lyric sends this id as its "hash" parameter. The
    // fallback differs from that of "id", so the two can differ for a song without a hash.
    const QString urlId =
        kugouText(song, {QStringLiteral("hash"), QStringLiteral("encode_album_audio_id")});
    return json::Object{
        {QStringLiteral("id"), kugouText(song, {QStringLiteral("hash"), QStringLiteral("audio_id"),
                                                QStringLiteral("id")})},
        {QStringLiteral("name"), name.value_or(file.title)},
        {QStringLiteral("artist"), std::move(artistList)},
        {QStringLiteral("album"),
         kugouText(song, {QStringLiteral("album_name"), QStringLiteral("albumName")})},
        {QStringLiteral("pic_id"),
         kugouText(song, {QStringLiteral("imgUrl"), QStringLiteral("image")})},
        {QStringLiteral("url_id"), urlId},
        {QStringLiteral("lyric_id"), urlId},
        {QStringLiteral("source"), QStringLiteral("kugou")},
    };
}

json::Object mapLyric(const QString& lyric) {
    return json::Object{{QStringLiteral("lyric"), lyric}, {QStringLiteral("tlyric"), QString()}};
}

QString encodeTunelinkList(const json::Array& songs) {
    // The qualifier is needed: inside this namespace the plain name finds this one-argument
    // function, which hides the shared one.
    return veltrano::encodeTunelinkList(songs, mapSong);
}

} // namespace varnette::veltrano::kugou
