/*
 * Turns the service's song objects and lyric answers into flat records with fixed keys. Album and
 * artists are looked up under two spellings each, and values are read through the lenient helpers,
 * so a missing or null value ends as an empty text or list instead of an error. encodeTunelinkList
 * hands mapSong to the shared encoder of the same name, which runs it on each song.
 */
#include "packages/veltrano/netease/netease_mapper.h"

#include "packages/veltrano/tunelink_json.h"

#include <QRegularExpression>

namespace varnette::veltrano::netease {

namespace {

// Captures the digits between a slash and a dot, so "/a/123.jpg" gives "123". The pattern is
// compiled on the first call and reused.
const QRegularExpression& neteasePicturePattern() {
    static const QRegularExpression pattern(QStringLiteral("/(\\d+)\\."));
    return pattern;
}

// Chooses by type, not by presence: a first value that is a text or a number also gives way to the
// second. The result is an object in every case, if need be an empty one.
json::Value neteaseFirstObject(const json::Object& song, const char* first, const char* second) {
    const json::Value& value = song.value(QString::fromLatin1(first));
    if (value.isObject()) {
        return value;
    }
    const json::Value& other = song.value(QString::fromLatin1(second));
    return other.isObject() ? other : json::Value(json::Object{});
}

json::Array neteaseArtists(const json::Object& song) {
    json::Value list = song.value(u"ar");
    // "artists" is tried only when "ar" is missing or null; an "ar" of another type gives an empty
    // list.
    if (list.isNull()) {
        list = song.value(u"artists");
    }
    json::Array names;
    if (!list.isArray()) {
        return names;
    }
    for (const json::Value& artist : list.asArray()) {
        // An artist without a name is left out, so the result can be shorter than the service's
        // list.
        if (auto name = textForm(asMap(artist).value(u"name"))) {
            names.emplace_back(*name);
        }
    }
    return names;
}

QString neteaseLyricText(const json::Object& response, const char* key) {
    const json::Value& level = response.value(QString::fromLatin1(key));
    if (!level.isObject()) {
        return {};
    }
    return textForm(level.asObject().value(u"lyric")).value_or(QString());
}

} // namespace

json::Object mapSong(const json::Value& raw) {
    const json::Object song = asMap(raw);
    const json::Object album = asMap(neteaseFirstObject(song, "al", "album"));
    QString picture = firstTextForm(album, {QStringLiteral("pic_str"), QStringLiteral("pic"),
                                            QStringLiteral("picId")})
                          .value_or(QString());
    // An id found in the picture address wins over the one from the keys above, which stays only
    // when picUrl is missing or does not match.
    if (auto picUrl = textForm(album.value(u"picUrl"))) {
        const auto match = neteasePicturePattern().match(*picUrl);
        if (match.hasMatch()) {
            picture = match.captured(1);
        }
    }
    // One id fills "id", "url_id" and "lyric_id"; without it all three are empty texts.
    const QString id = textForm(song.value(u"id")).value_or(QString());
    return json::Object{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), textForm(song.value(u"name")).value_or(QString())},
        {QStringLiteral("artist"), neteaseArtists(song)},
        {QStringLiteral("album"), textForm(album.value(u"name")).value_or(QString())},
        {QStringLiteral("pic_id"), picture},
        {QStringLiteral("url_id"), id},
        {QStringLiteral("lyric_id"), id},
        {QStringLiteral("source"), QStringLiteral("netease")},
    };
}

json::Object mapLyric(const json::Object& response) {
    return json::Object{
        {QStringLiteral("lyric"), neteaseLyricText(response, "lrc")},
        {QStringLiteral("tlyric"), neteaseLyricText(response, "tlyric")},
    };
}

QString encodeTunelinkList(const json::Array& songs) {
    return veltrano::encodeTunelinkList(songs, mapSong);
}

} // namespace varnette::veltrano::netease
