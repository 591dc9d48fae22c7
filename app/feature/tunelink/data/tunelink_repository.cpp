/*
 * Searches songs and fetches lyrics through a Tunelink facade and turns the JSON answers into
 * plain values. The repository holds two request functions, either supplied by the caller or built
 * from a config, and its public coroutines do the checking, decoding and mapping around them. A
 * search yields items whose id and server are what fetchLyrics() later sends. Both sort failures
 * the same way: a TunelinkException passes through, and anything else is wrapped in one with a
 * prefix.
 */
#include "app/feature/tunelink/data/tunelink_repository.h"

#include "app/common/failure_text.h"
#include "app/core/bili/bili_site_hosts.h"
#include "app/feature/tunelink/domain/tunelink_exception.h"
#include "packages/veltrano/tunelink.h"
#include "packages/veltrano/tunelink_json.h"
#include "platform/json/json_reader.h"

#include <exception>
#include <optional>

namespace varnette::app {

namespace {

QCoro::Task<veltrano::TunelinkAnswer> requestTunelinkSearch(veltrano::TunelinkConfig config,
                                                            TunelinkServer server, QString keyword,
                                                            veltrano::TunelinkOptions option) {
    // The facade is a local of this coroutine, so it lives in the frame until the awaited answer
    // has arrived; returning the inner task without awaiting it would destroy the facade too
    // early.
    veltrano::Tunelink facade(tunelinkServerSite(server), std::move(config));
    facade.format();
    co_return co_await facade.search(std::move(keyword), std::move(option));
}

QCoro::Task<veltrano::TunelinkAnswer> requestTunelinkLyric(veltrano::TunelinkConfig config,
                                                           TunelinkServer server, QString id) {
    veltrano::Tunelink facade(tunelinkServerSite(server), std::move(config));
    facade.format();
    co_return co_await facade.lyric(std::move(id));
}

// Accepts both forms of the answer: text is parsed, and an already decoded value is returned as it
// is.
json::Value decodeFormattedAnswer(const veltrano::TunelinkAnswer& answer) {
    if (const auto* text = std::get_if<QString>(&answer)) {
        return json::parse(QStringView(*text));
    }
    return std::get<json::Value>(answer);
}

// Takes a single string as it is and joins a list with slashes, skipping elements without text:
// ["A", "", "B"] gives "A / B". Any other kind of value gives an empty string.
QString readHitAuthor(const json::Value& value) {
    if (value.isString()) {
        return value.asString();
    }
    if (!value.isArray()) {
        return {};
    }
    QStringList names;
    for (const json::Value& element : value.asArray()) {
        const QString text = veltrano::textForm(element).value_or(QString());
        if (!text.isEmpty()) {
            names.append(text);
        }
    }
    return names.join(QStringLiteral(" / "));
}

} // namespace

veltrano::TunelinkConfig tunelinkConfigFromEnvironment() {
    veltrano::TunelinkConfig config;
    // Without a loopback origin from the variable the default config is returned; with one, all
    // three addresses point to that origin.
    if (const std::optional<QString> origin =
            loopbackOrigin(qEnvironmentVariable(kSiteHostOverrideVariable))) {
        config.neteaseApiBase = *origin;
        config.kugouSongSearchBase = *origin;
        config.kugouLyricBase = *origin;
        // As the site's client: nothing goes off this machine, not even where a redirect points.
        config.loopbackOnly = true;
    }
    return config;
}

TunelinkRepository::TunelinkRepository(veltrano::TunelinkConfig config)
    : m_searchRequest(
          [config](TunelinkServer server, QString keyword, veltrano::TunelinkOptions option) {
              // The captured config is copied for each request, so one request cannot alter the
              // config of the next.
              return requestTunelinkSearch(config, server, std::move(keyword), std::move(option));
          })
    , m_lyricRequest([config](TunelinkServer server, QString id) {
        return requestTunelinkLyric(config, server, std::move(id));
    }) {}

TunelinkRepository::TunelinkRepository(SearchRequest searchRequest, LyricRequest lyricRequest)
    : m_searchRequest(std::move(searchRequest))
    , m_lyricRequest(std::move(lyricRequest)) {}

TunelinkSearchItem TunelinkRepository::mapSearchItem(const json::Object& record,
                                                     TunelinkServer server) {
    TunelinkSearchItem item;
    item.server = server;
    // A non-empty lyric_id wins over id: lyric_id "" with id "42" gives "42". If the chosen value
    // is not a string the item's id is empty, and fetchLyrics() refuses it.
    const json::Value& lyricId = record.value(u"lyric_id");
    const json::Value& id =
        lyricId.isString() && !lyricId.asString().isEmpty() ? lyricId : record.value(u"id");
    item.id = id.isString() ? id.asString() : QString();
    // Chosen by whether the key is present, not by its content, so an empty name is kept even if
    // there is a title.
    const json::Value& name =
        record.contains(u"name") ? record.value(u"name") : record.value(u"title");
    item.name = name.isString() ? name.asString() : QString();
    item.artist = readHitAuthor(record.contains(u"artist") ? record.value(u"artist")
                                                           : record.value(u"author"));
    return item;
}

QCoro::Task<QList<TunelinkSearchItem>> TunelinkRepository::search(QString keyword,
                                                                  TunelinkServer server) const {
    const QString trimmed = keyword.trimmed();
    if (trimmed.isEmpty()) {
        co_return {};
    }
    std::exception_ptr failure;
    QList<TunelinkSearchItem> items;
    try {
        const veltrano::TunelinkOptions option{{QStringLiteral("limit"), 10}};
        const json::Value decoded =
            decodeFormattedAnswer(co_await m_searchRequest(server, trimmed, option));
        if (!decoded.isArray()) {
            throw TunelinkException(QStringLiteral("Tunelink 搜索返回格式异常。"));
        }
        for (const json::Value& element : decoded.asArray()) {
            // Entries that are not objects are skipped, and an empty array gives an empty list,
            // not a failure.
            if (element.isObject()) {
                items.append(mapSearchItem(element.asObject(), server));
            }
        }
    } catch (const TunelinkException&) {
        // Passed on as it is, so the format message above does not get the failure prefix as well.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        throw TunelinkException(QStringLiteral("Tunelink 搜索失败：") + screenFailureText(failure));
    }
    co_return items;
}

QCoro::Task<QString> TunelinkRepository::fetchLyrics(TunelinkSearchItem item) const {
    const QString id = item.id.trimmed();
    // An item without an ID fails before any request; the exception reaches the caller when it
    // awaits the task.
    if (id.isEmpty()) {
        throw TunelinkException(QStringLiteral("当前歌曲没有歌词 ID。"));
    }
    std::exception_ptr failure;
    QString lyric;
    try {
        const json::Value decoded = decodeFormattedAnswer(co_await m_lyricRequest(item.server, id));
        if (!decoded.isObject()) {
            throw TunelinkException(QStringLiteral("Tunelink 歌词返回格式异常。"));
        }
        const json::Value& text = decoded.asObject().value(u"lyric");
        // A lyric that is not a string gives an empty result, while an answer that is not an
        // object is a failure.
        lyric = text.isString() ? text.asString() : QString();
    } catch (const TunelinkException&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        throw TunelinkException(QStringLiteral("Tunelink 歌词请求失败：") +
                                screenFailureText(failure));
    }
    co_return lyric;
}

} // namespace varnette::app
