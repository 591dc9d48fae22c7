/*
 * Answers repository requests from queued JSON, so that tests run the real request and parsing
 * code without leaving the machine. The builders produce the data part of an answer, and
 * envelope() wraps it in the site's outer object. PlayurlSiteTest points a container at the fake
 * server, and its answer methods must queue the replies before a test awaits the repository.
 * Afterwards the recorded requests show what was sent. Signing keys come from the container's
 * stored session, while the play URL's cookie comes from the session passed to the call.
 */
#pragma once

// A loopback fake of the video site with realistic view and play-URL answers, and a run's
// container whose repository talks to it.
#include "app/core/bili/bili_api_client.h"
#include "app/core/bili/bili_session_store.h"
#include "app/feature/player/data/bili_player_repository.h"
#include "tests/app/core/bili/bili_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

namespace varnette::app::testing {

// The view answer and the requested item share this identity, so a test sees one and the same
// video on both sides.
inline constexpr qint64 kAid = 1054803170;
inline const QString kBvid = QStringLiteral("BV1Xx4y1m7Ab");
// Three pages; the site's cids pass 2^31.
inline constexpr qint64 kCid1 = 2600000001;
inline constexpr qint64 kCid2 = 2600000002;
inline constexpr qint64 kCid3 = 2600000003;

// The name becomes the file name and the query is fixed, so two addresses differ exactly when
// their names do: "a-30280" and its backup "a-30280-b1", for example.
inline QString streamUrl(const QString& name) {
    return QStringLiteral("https://upos-sz-mirrorcos.bilivideo.com/upgcxcode/") + name +
           QStringLiteral(".m4s?deadline=1700000000&os=cosbv");
}

// The defaults describe success. For a failure pass a nonzero code and a null value as data: the
// "data" key is then still present and holds null.
inline QByteArray envelope(const QJsonValue& data, int code = 0,
                           const QString& message = QStringLiteral("0")) {
    const QJsonObject body{{"code", code}, {"message", message}, {"ttl", 1}, {"data", data}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Each page has the same duration of 185, so the three pages of viewData() add up to its total of
// 555.
inline QJsonObject viewPage(qint64 cid, int page, const QString& part) {
    return {{"cid", cid},
            {"page", page},
            {"from", "vupload"},
            {"part", part},
            {"duration", 185},
            {"dimension", QJsonObject{{"width", 1920}, {"height", 1080}, {"rotate", 0}}}};
}

// The "data" of "/x/web-interface/view" for a three-page upload.
inline QJsonObject viewData() {
    // The title and author differ from those in requestedItem(), so a test can tell from a
    // resolved text whether it came from the site or from the item. The description has outer
    // spaces and an inner line break.
    return {
        {"bvid", kBvid},
        {"aid", kAid},
        {"videos", 3},
        {"pic", "http://i0.hdslb.com/bfs/archive/cover.jpg"},
        {"title", "【合集】夏日限定"},
        {"pubdate", 1700000000},
        {"ctime", 1699990000},
        {"desc", "  作词：某人\n作曲：某人  "},
        {"duration", 555},
        {"owner",
         QJsonObject{{"mid", 7}, {"name", "唱见A"}, {"face", "https://i1.hdslb.com/f.jpg"}}},
        {"stat", QJsonObject{{"aid", kAid},
                             {"view", 123456},
                             {"danmaku", 789},
                             {"reply", 12345},
                             {"favorite", 4321},
                             {"coin", 999},
                             {"share", 0},
                             {"like", 10000},
                             {"his_rank", 0}}},
        {"cid", kCid1},
        {"pages", QJsonArray{viewPage(kCid1, 1, "夏天"), viewPage(kCid2, 2, "晚风"),
                             viewPage(kCid3, 3, "萤火")}},
    };
}

// Both spellings hold equal values, and the backups derive from the main name, so each address in
// an answer can be traced to its entry. A test that changes an address must change both spellings,
// or the old one stays in the answer.
inline QJsonObject audioEntry(int id, double bandwidth, const QString& name) {
    const QJsonArray backups{streamUrl(name + QStringLiteral("-b1")),
                             streamUrl(name + QStringLiteral("-b2"))};
    // The site sends every address under both spellings.
    return {{"id", id},
            {"baseUrl", streamUrl(name)},
            {"base_url", streamUrl(name)},
            {"backupUrl", backups},
            {"backup_url", backups},
            {"bandwidth", bandwidth},
            {"mimeType", "audio/mp4"},
            {"codecs", "mp4a.40.2"},
            {"segment_base", QJsonObject{{"initialization", "0-907"}, {"index_range", "908-1459"}}},
            {"codecid", 0}};
}

// The "data" of "/x/player/wbi/playurl": three AAC entries in the site's order (about 67,
// 180 and 132 kbit/s), a lossless entry and a Dolby entry, which the player does not read.
inline QJsonObject playurlData() {
    const QJsonObject video{{"id", 80},
                            {"baseUrl", streamUrl("video-80")},
                            {"bandwidth", 2000000},
                            {"mimeType", "video/mp4"}};
    // The entry with the highest AAC bandwidth, 180200, stands in the middle, so taking simply the
    // first or the last entry gives a different result from comparing bandwidths. The lossless
    // entry is a single object, while the Dolby audio is an array.
    QJsonObject dash{
        {"duration", 186},
        {"minBufferTime", 1.5},
        {"video", QJsonArray{video}},
        {"audio",
         QJsonArray{audioEntry(30216, 67125, "a-30216"), audioEntry(30280, 180200, "a-30280"),
                    audioEntry(30232, 132281, "a-30232")}},
        {"dolby",
         QJsonObject{{"type", 1}, {"audio", QJsonArray{audioEntry(30250, 448000, "dolby")}}}},
        {"flac", QJsonObject{{"display", true}, {"audio", audioEntry(30251, 900000, "flac")}}},
    };
    return {{"from", "local"},        {"result", "suee"},   {"message", ""},
            {"quality", 80},          {"format", "flv"},    {"timelength", 185400},
            {"accept_format", "flv"}, {"video_codecid", 7}, {"dash", dash}};
}

// Replaces or adds one key under "dash" and leaves the rest alone. The data is taken by value, so
// the caller's object is not changed and calls can be chained.
inline QJsonObject withDash(QJsonObject data, const char* key, const QJsonValue& value) {
    QJsonObject dash = data.value("dash").toObject();
    dash.insert(QLatin1String(key), value);
    // toObject() returned a copy, so the change reaches the answer only by inserting the copy
    // again.
    data.insert("dash", dash);
    return data;
}

// The play URL's answer with one address as its only audio candidate (no FLAC, no Dolby).
inline QJsonObject playurlWithOnlyAudio(const QString& url) {
    QJsonObject entry = audioEntry(30280, 180200, QStringLiteral("tone"));
    for (const char* key : {"baseUrl", "base_url"}) {
        entry.insert(QLatin1String(key), url);
    }
    // The backups are emptied too; otherwise their generated addresses would remain as further
    // candidates beside the given one.
    for (const char* key : {"backupUrl", "backup_url"}) {
        entry.insert(QLatin1String(key), QJsonArray{});
    }
    QJsonObject data = withDash(playurlData(), "audio", QJsonArray{entry});
    // A default QJsonValue is null, not undefined, so the key stays in the answer with a null
    // value instead of being removed.
    data = withDash(data, "flac", QJsonValue());
    return withDash(data, "dolby", QJsonValue());
}

// What a search result would know before the site is asked. The "03:05" equals the 185 seconds of
// one page, not the 555 of the whole upload.
inline PlayableItem requestedItem() {
    PlayableItem item;
    item.aid = kAid;
    item.bvid = kBvid;
    item.title = QStringLiteral("搜索里的标题");
    item.author = QStringLiteral("搜索里的作者");
    item.coverUrl = QStringLiteral("https://i0.hdslb.com/bfs/archive/cover.jpg");
    item.durationText = QStringLiteral("03:05");
    item.playCountText = QStringLiteral("旧播放");
    item.shareCountText = QStringLiteral("旧分享");
    item.description = QStringLiteral("旧简介");
    return item;
}

// Only the site's cookies, no sign-in: the play URL gets its Cookie from the session passed
// in, while the client itself sends none.
inline BiliSession cookieSession() {
    BiliSession session;
    session.cookie = QStringLiteral("buvid3=B3-SECRET; SESSDATA=SESS-SECRET");
    return session;
}

// The signing keys live in the session controller's state; its cookie stays empty so that
// only the repository's own Cookie header reaches the fake site.
inline BiliSession signingSession() {
    BiliSession session;
    session.imgKey = QStringLiteral("7cd084941338484aae1ad9425b84077c");
    session.subKey = QStringLiteral("4932caff0ff746eab6f01bf08b70ac45");
    return session;
}

class PlayurlSiteTest : public ::testing::Test {
protected:
    PlayurlSiteTest() { startWith(signingSession()); }

    // Can be called again in a test to start over with another stored session, or with none. The
    // repository must then be read anew, as the old container is gone.
    void startWith(std::optional<BiliSession> stored) {
        // Destroys the old container before the new one is built; assigning alone would let both
        // exist for a moment.
        container.reset();
        container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
            biliSiteHostsProvider.overrideWith([this](auto&) { return hostsAt(server); }),
            biliSessionStoreOverride(std::make_shared<FakeSessionStore>(std::move(stored)))});
    }

    BiliPlayerRepository& repository() { return container->read(biliPlayerRepositoryProvider); }

    void answerView(const QJsonObject& data = viewData()) {
        server.enqueue("GET", "/x/web-interface/view", fakes::FakeResponse::json(envelope(data)));
    }
    void answerPlayurl(const QJsonObject& data = playurlData()) {
        server.enqueue("GET", "/x/player/wbi/playurl", fakes::FakeResponse::json(envelope(data)));
    }

    // Pass std::nullopt as the session to resolve without one; the default brings the cookie. The
    // item is also passed whole, so its texts are available to the result.
    PlayerLoadResult
    resolve(const PlayableItem& item = requestedItem(), std::optional<int> preferredQualityId = {},
            PlayerAudioQualityPreference preference = PlayerAudioQualityPreference::automatic,
            std::optional<BiliSession> session = cookieSession()) {
        return await(repository().resolveAudioStream(item, preferredQualityId, preference,
                                                     std::move(session)));
    }

    // The three browser headers of the client, whose site is the fake one.
    QList<QPair<QString, QString>> browserHeaders() const {
        // Computed from the same hosts as the container's override, so the expected values follow
        // the fake server's address. The three names must be among the defaults, since each result
        // is dereferenced directly.
        const auto defaults = biliDefaultHeaders(hostsAt(server));
        return {{"User-Agent", *defaults.value(u"User-Agent")},
                {"Referer", *defaults.value(u"Referer")},
                {"Origin", *defaults.value(u"Origin")}};
    }

    // Finds the newest match, which matters when a path was requested more than once. Use the
    // result before sending further requests, because it refers to an entry in the server's own
    // list.
    const fakes::RecordedRequest& lastRequestTo(QByteArrayView path) const {
        // The index is signed: with no requests it starts at -1 and the loop is skipped.
        for (qsizetype i = server.requests().size() - 1; i >= 0; --i) {
            if (server.requests()[i].path == path) {
                return server.requests()[i];
            }
        }
        // Throwing ends the test with the path in the message, where a reference return leaves no
        // way to say "none".
        throw std::runtime_error("no request to " + path.toByteArray().toStdString());
    }

    // Declared before the container and so destroyed after it, because the container's host
    // override refers to this server.
    fakes::FakeHttpServer server;
    std::unique_ptr<state::ProviderContainer> container;
};

// The names of a recorded query, in order.
inline QStringList queryNames(const fakes::RecordedRequest& request) {
    // A repeated name appears once per occurrence, so the list shows duplicates as well as order.
    QStringList names;
    for (const auto& item : request.query) {
        names.append(item.name);
    }
    return names;
}

} // namespace varnette::app::testing
