/*
 * Builds the request bodies for song search and lyrics, sends them through one NeteaseApi and
 * shapes the answers. The format flag is asked only after the answer has arrived and decides
 * between JSON text and a decoded value. Errors thrown while sending or decoding pass through to
 * the awaiting caller.
 */
#include "packages/veltrano/netease/netease_provider.h"

#include "packages/veltrano/netease/netease_mapper.h"
#include "packages/veltrano/tunelink_json.h"
#include "platform/json/json_writer.h"

namespace varnette::veltrano {

NeteaseProvider::NeteaseProvider(http::HttpClient& httpClient, const TunelinkConfig& config)
    : BaseProvider(httpClient, neteaseHeaders(config), config) {}

// Runs while the base class's arguments are still being made, so it is static and reads only the
// config handed in. The content type matches the form body that NeteaseApi sends.
http::HttpHeaders NeteaseProvider::neteaseHeaders(const TunelinkConfig& config) {
    return {
        {QStringLiteral("User-Agent"),
         QStringLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, "
                        "like Gecko) Chrome/124.0 Safari/537.36")},
        {QStringLiteral("Referer"), config.neteaseReferer},
        {QStringLiteral("Content-Type"), QStringLiteral("application/x-www-form-urlencoded")},
        {QStringLiteral("Cookie"), QStringLiteral("os=pc; appver=8.9.70;")},
    };
}

// Made on first use and then kept. The base address and scheme settings are copied at that moment,
// while the headers are fetched through the lambda for each request. The lambda captures this
// provider, which owns the NeteaseApi and so outlives it.
NeteaseApi& NeteaseProvider::api() {
    if (!m_api) {
        m_api = std::make_unique<NeteaseApi>(
            httpClient(), [this] { return requestHeaders(); }, config().neteaseApiBase,
            config().neteaseScheme);
    }
    return *m_api;
}

QCoro::Task<TunelinkAnswer> NeteaseProvider::search(QString keyword, TunelinkOptions options) {
    const qint64 type = intOption(options, QStringLiteral("type"), 1);
    const qint64 page = intOption(options, QStringLiteral("page"), 1);
    const qint64 limit = intOption(options, QStringLiteral("limit"), 30);
    // Pages count from 1: page 3 with a limit of 30 gives offset 60, and the default page gives
    // offset 0.
    json::Object body{
        {QStringLiteral("s"), keyword},
        {QStringLiteral("type"), type},
        {QStringLiteral("limit"), limit},
        {QStringLiteral("offset"), limit * (page - 1)},
        {QStringLiteral("total"), QStringLiteral("true")},
    };
    json::Object answer =
        co_await api().eapiPost(QStringLiteral("/api/cloudsearch/pc"), std::move(body));
    // Formatted, only the songs under result.songs survive, as mapped records, and an answer
    // without that list gives "[]". Unformatted, the whole answer goes back unmapped.
    if (formatOutput()) {
        co_return netease::encodeTunelinkList(
            pickList(json::Value(answer), {QStringLiteral("result"), QStringLiteral("songs")}));
    }
    co_return json::Value(std::move(answer));
}

QCoro::Task<TunelinkAnswer> NeteaseProvider::lyric(QString id) {
    json::Object body{
        {QStringLiteral("id"), id}, {QStringLiteral("os"), QStringLiteral("linux")},
        {QStringLiteral("lv"), -1}, {QStringLiteral("kv"), -1},
        {QStringLiteral("tv"), -1},
    };
    const json::Object answer =
        co_await api().eapiPost(QStringLiteral("/api/song/lyric"), std::move(body));
    // Unlike a search, the answer is mapped whatever the flag says; the flag only chooses between
    // text and value.
    json::Object record = netease::mapLyric(answer);
    if (formatOutput()) {
        co_return QString::fromUtf8(json::writeCompact(json::Value(std::move(record))));
    }
    co_return json::Value(std::move(record));
}

} // namespace varnette::veltrano
