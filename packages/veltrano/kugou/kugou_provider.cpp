/*
 * Searches songs and fetches lyrics from Kugou through a KugouApi made on first use. A search is
 * one request, whose answer is returned decoded or as an encoded list of unified records. A lyric
 * takes two requests in a fixed order, because the download needs the access key and id of the
 * first candidate. Each exit of lyric that returns a result goes through lyricResult, so found and
 * missing lyrics have the same shape. The format flag is read after the requests, when the result
 * is built.
 */
#include "packages/veltrano/kugou/kugou_provider.h"

#include "packages/veltrano/kugou/kugou_mapper.h"
#include "packages/veltrano/tunelink_json.h"
#include "platform/json/json_errors.h"
#include "platform/json/json_writer.h"

#include <QStringDecoder>

namespace varnette::veltrano {

KugouProvider::KugouProvider(http::HttpClient& httpClient, const TunelinkConfig& config)
    : BaseProvider(httpClient, kugouHeaders(), config) {}

// Static because the constructor calls it for the base class argument, before the provider itself
// is constructed.
http::HttpHeaders KugouProvider::kugouHeaders() {
    return {
        {QStringLiteral("User-Agent"), QStringLiteral("IPhone-8990-searchSong")},
        {QStringLiteral("UNI-UserAgent"), QStringLiteral("iOS11.4-Phone8990-1009-0-WiFi")},
    };
}

KugouApi& KugouProvider::api() {
    if (!m_api) {
        // The callback captures this, so the KugouApi must not outlive the provider; owning it
        // through m_api ensures that. Each call copies the default headers.
        m_api = std::make_unique<KugouApi>(httpClient(), [this] { return requestHeaders(); });
    }
    return *m_api;
}

QCoro::Task<TunelinkAnswer> KugouProvider::search(QString keyword, TunelinkOptions options) {
    const qint64 page = intOption(options, QStringLiteral("page"), 1);
    const qint64 limit = intOption(options, QStringLiteral("limit"), 30);
    const http::QueryParameters query{
        {QStringLiteral("api_ver"), QStringLiteral("1")},
        {QStringLiteral("area_code"), QStringLiteral("1")},
        {QStringLiteral("correct"), QStringLiteral("1")},
        {QStringLiteral("pagesize"), QString::number(limit)},
        {QStringLiteral("plat"), QStringLiteral("2")},
        {QStringLiteral("tag"), QStringLiteral("1")},
        {QStringLiteral("sver"), QStringLiteral("5")},
        {QStringLiteral("showtype"), QStringLiteral("10")},
        {QStringLiteral("page"), QString::number(page)},
        {QStringLiteral("keyword"), keyword},
        {QStringLiteral("version"), QStringLiteral("8990")},
    };
    json::Object answer = co_await api().get(
        config().kugouSongSearchBase + QStringLiteral("/api/v3/search/song"), query);
    // Formatted output is a string with the mapped list found under "data" and "info"; otherwise
    // the whole decoded answer is returned unmapped.
    if (formatOutput()) {
        co_return kugou::encodeTunelinkList(
            pickList(json::Value(answer), {QStringLiteral("data"), QStringLiteral("info")}));
    }
    co_return json::Value(std::move(answer));
}

QCoro::Task<TunelinkAnswer> KugouProvider::lyric(QString id) {
    const http::QueryParameters candidateQuery{
        {QStringLiteral("keyword"), QStringLiteral(" - ")},
        {QStringLiteral("ver"), QStringLiteral("1")},
        {QStringLiteral("hash"), id},
        {QStringLiteral("client"), QStringLiteral("mobi")},
        {QStringLiteral("man"), QStringLiteral("yes")},
    };
    const json::Object candidates =
        co_await api().get(config().kugouLyricBase + QStringLiteral("/search"), candidateQuery);
    const json::Array list = pickList(json::Value(candidates), {QStringLiteral("candidates")});
    // No candidate means no lyrics, not a failure: the caller gets a record with an empty text.
    // The same holds below for a missing key, id or content.
    if (list.empty()) {
        co_return lyricResult(QString());
    }
    const json::Object first = asMap(list.front());
    const QString accessKey = textForm(first.value(u"accesskey")).value_or(QString());
    const QString candidateId = textForm(first.value(u"id")).value_or(QString());
    // The download query needs both values, so the second request is skipped if either is empty.
    if (accessKey.isEmpty() || candidateId.isEmpty()) {
        co_return lyricResult(QString());
    }
    const http::QueryParameters downloadQuery{
        {QStringLiteral("charset"), QStringLiteral("utf8")},
        {QStringLiteral("accesskey"), accessKey},
        {QStringLiteral("id"), candidateId},
        {QStringLiteral("client"), QStringLiteral("mobi")},
        {QStringLiteral("fmt"), QStringLiteral("lrc")},
        {QStringLiteral("ver"), QStringLiteral("1")},
    };
    const json::Object download =
        co_await api().get(config().kugouLyricBase + QStringLiteral("/download"), downloadQuery);
    const QString content = textForm(download.value(u"content")).value_or(QString());
    if (content.isEmpty()) {
        co_return lyricResult(QString());
    }
    co_return lyricResult(decodeLyricContent(content));
}

QString KugouProvider::decodeLyricContent(const QString& content) {
    // Runs before toLatin1, which can't represent characters above 0xFF and would alter them.
    for (const QChar character : content) {
        if (character.unicode() > 0x7f) {
            throw json::FormatError(QStringLiteral("Kugou lyric content is not Base64."));
        }
    }
    // The abort flag makes a foreign character, even a line break, an error; by default Qt skips
    // such characters and decodes the rest. "5L2g" gives the bytes E4 BD A0, which the next step
    // reads as one character.
    const auto decoded =
        QByteArray::fromBase64Encoding(content.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        throw json::FormatError(QStringLiteral("Kugou lyric content is not Base64."));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Must be stored as a QString, not auto: decode returns a proxy that converts only on
    // assignment, and hasError has nothing to report before that.
    QString text = utf8.decode(*decoded);
    if (utf8.hasError()) {
        throw json::FormatError(QStringLiteral("Kugou lyric content is not UTF-8."));
    }
    return text;
}

// Builds the unified record in both modes; the flag only decides between compact JSON text and a
// JSON value. Unlike search, lyric therefore never returns Kugou's own answer.
TunelinkAnswer KugouProvider::lyricResult(const QString& text) const {
    json::Object record = kugou::mapLyric(text);
    if (formatOutput()) {
        return QString::fromUtf8(json::writeCompact(json::Value(std::move(record))));
    }
    return json::Value(std::move(record));
}

} // namespace varnette::veltrano
