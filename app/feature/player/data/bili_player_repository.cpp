/*
 * Resolves a video into something the player can play: its pages, a filled-in item and an audio
 * stream. resolveAudioStream() asks for the view information and the play address, picks the page,
 * sorts the streams and chooses one; resolvePreferredPart() needs the view alone, and
 * fetchOnlineAudience() is a separate request. View and play address go through getPlayerJson(),
 * which turns the site's failures into BiliPlayerException. The session is handed in with the
 * call, and its cookie reaches the stream's headers only when playbackHeaders() finds all of the
 * stream's addresses eligible.
 */
#include "app/feature/player/data/bili_player_repository.h"

#include "app/common/formatters.h"
#include "app/common/json_readers.h"
#include "app/core/bili/bili_api_exception.h"
#include "app/core/bili/bili_json_fields.h"
#include "app/feature/player/data/audio_candidate_selection.h"
#include "app/feature/player/data/audio_stream_candidate.h"
#include "app/feature/player/data/bili_player_exception.h"
#include "app/feature/player/domain/playable_item.h"
#include "platform/json/json_errors.h"

#include <QUrl>
#include <algorithm>
#include <chrono>

namespace varnette::app {

namespace {

const QString kCookie = QStringLiteral("Cookie");

QString unexpectedFormat() {
    return QStringLiteral("Unexpected player response format.");
}

// Called before the first request, so an item that names no video costs no traffic.
void requireIdentity(const PlayableItem& item) {
    if (!item.hasIdentity()) {
        throw BiliPlayerException(QStringLiteral("Missing video identity for playback."));
    }
}

QJsonObject asMap(const QJsonValue& value) {
    try {
        // For the parts an answer cannot do without. A format error becomes the player's own
        // exception, with no code, as the site itself reported no failure.
        return asStringKeyedMap(value);
    } catch (const json::FormatError&) {
        throw BiliPlayerException(unexpectedFormat());
    }
}

bool isAbsent(const QJsonValue& value) {
    return value.isNull() || value.isUndefined();
}

// A text field trimmed; none when missing or blank.
std::optional<QString> readNonEmptyString(const QJsonObject& map, const QString& key) {
    const std::optional<QString> text = optionalTextField(map, key);
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return text->trimmed();
}

std::optional<bool> optionalBoolField(const QJsonObject& map, const QString& key) {
    // A missing switch is left to the caller to decide; a value of another kind throws rather than
    // passing for false.
    const QJsonValue value = map.value(key);
    if (isAbsent(value)) {
        return std::nullopt;
    }
    if (!value.isBool()) {
        throw json::TypeError(QStringLiteral("\"%1\" is not a boolean.").arg(key));
    }
    return value.toBool();
}

// The count text of a stat number above 0, else the item's own text.
std::optional<QString> countText(const QJsonObject& stat, const QString& key,
                                 const std::optional<QString>& fallback) {
    // Zero, a negative number and a missing field all keep the fallback, so the item does not lose
    // a text it has.
    const qint64 count = truncatedInt64Field(stat, key).value_or(0);
    return count > 0 ? std::optional(formatCompactCount(count)) : fallback;
}

struct VideoPageInfo {
    qint64 cid = 0;
    int page = 1;
    QString part = QStringLiteral("P1");
};

VideoPageInfo mapPageInfo(const QJsonObject& entry) {
    VideoPageInfo page;
    // A page without a cid gets 0, which resolvePage() does not match, as it looks for cids above
    // 0.
    page.cid = truncatedInt64Field(entry, QStringLiteral("cid")).value_or(0);
    page.page = truncatedIntField(entry, QStringLiteral("page")).value_or(1);
    page.part = optionalTextField(entry, QStringLiteral("part")).value_or(QStringLiteral("P1"));
    return page;
}

// A video's view information; every field already holds the requesting item's own value
// where the site gave nothing usable.
struct VideoViewInfo {
    QList<VideoPageInfo> pages; // never empty
    QString title;
    QString author;
    std::optional<QString> description;
    std::optional<QString> playCountText;
    std::optional<QString> danmakuCountText;
    std::optional<QString> likeCountText;
    std::optional<QString> coinCountText;
    std::optional<QString> favoriteCountText;
    std::optional<QString> shareCountText;
    std::optional<int> replyCount;
    std::optional<QString> replyCountText;
    std::optional<QString> publishTimeText;

    // The page with the item's cid, else the item's 1-based page when the video has it,
    // else the first.
    const VideoPageInfo& resolvePage(const PlayableItem& item) const {
        // The result is a reference into `pages` and stays valid only as long as this object.
        if (item.cid && *item.cid > 0) {
            for (const VideoPageInfo& page : pages) {
                if (page.cid == *item.cid) {
                    return page;
                }
            }
        }
        // Goes by position, not by the entries' own page numbers: page 2 of 3 gives pages[1], and
        // page 5 of 3 falls through to the first.
        if (item.page && *item.page > 0 && pages.size() >= *item.page) {
            return pages[*item.page - 1];
        }
        return pages.first();
    }

    PlayableItem enrich(const PlayableItem& item, const VideoPageInfo& page) const {
        // Starts from a copy, so fields not set below, such as aid, bvid and the cover, keep the
        // item's values.
        PlayableItem completed = item;
        completed.title = title;
        completed.author = author;
        completed.description = description;
        completed.playCountText = playCountText;
        completed.danmakuCountText = danmakuCountText;
        completed.likeCountText = likeCountText;
        completed.coinCountText = coinCountText;
        completed.favoriteCountText = favoriteCountText;
        completed.shareCountText = shareCountText;
        completed.replyCount = replyCount;
        completed.replyCountText = replyCountText;
        completed.publishTimeText = publishTimeText;
        completed.cid = page.cid;
        completed.page = page.page;
        completed.pageTitle = page.part;
        return completed;
    }

    QList<PlayableItem> buildPlayableItems(const PlayableItem& item) const {
        QList<PlayableItem> items;
        items.reserve(pages.size());
        for (const VideoPageInfo& page : pages) {
            items.append(enrich(item, page));
        }
        return items;
    }
};

std::optional<QString> readDescription(const QJsonObject& data) {
    // "description" is read only when "desc" is missing or null; a blank "desc" gives none, and
    // the caller then keeps the item's description.
    const QString key = isAbsent(data.value(QStringLiteral("desc"))) ? QStringLiteral("description")
                                                                     : QStringLiteral("desc");
    const std::optional<QString> text = optionalTextField(data, key);
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return text->trimmed();
}

QString readOwnerName(const QJsonObject& data, const QString& fallback) {
    const QJsonObject owner = asStringKeyedMapOrEmpty(data.value(QStringLiteral("owner")));
    const std::optional<QString> name = optionalTextField(owner, QStringLiteral("name"));
    return name && !name->isEmpty() ? *name : fallback;
}

VideoViewInfo readVideoView(const QJsonObject& data, const PlayableItem& item) {
    VideoViewInfo view;
    for (const QJsonObject& entry : asListOfMaps(data.value(QStringLiteral("pages")))) {
        view.pages.append(mapPageInfo(entry));
    }
    // resolvePage() relies on a page being there; failing here keeps that rule for the
    // VideoViewInfo handed out.
    if (view.pages.isEmpty()) {
        throw BiliPlayerException(QStringLiteral("No playable page found for this video."));
    }
    const QJsonObject stat = asStringKeyedMapOrEmpty(data.value(QStringLiteral("stat")));
    view.title = optionalTextField(data, QStringLiteral("title")).value_or(item.title);
    view.author = readOwnerName(data, item.author);
    view.description = readDescription(data);
    if (!view.description) {
        view.description = item.description;
    }
    view.playCountText = countText(stat, QStringLiteral("view"), item.playCountText);
    view.danmakuCountText = countText(stat, QStringLiteral("danmaku"), item.danmakuCountText);
    view.likeCountText = countText(stat, QStringLiteral("like"), item.likeCountText);
    view.coinCountText = countText(stat, QStringLiteral("coin"), item.coinCountText);
    view.favoriteCountText = countText(stat, QStringLiteral("favorite"), item.favoriteCountText);
    view.shareCountText = countText(stat, QStringLiteral("share"), item.shareCountText);

    // Number and text turn on the same test, so they come either both from the site or both from
    // the item.
    const int replies = truncatedIntField(stat, QStringLiteral("reply")).value_or(0);
    view.replyCount = replies > 0 ? std::optional(replies) : item.replyCount;
    view.replyCountText =
        replies > 0 ? std::optional(formatCompactCount(replies)) : item.replyCountText;

    std::optional<qint64> published = truncatedInt64Field(data, QStringLiteral("pubdate"));
    // ctime is read only when pubdate is missing or null. With neither, 0 is formatted, and the
    // item's own text stands if that gives no date.
    if (!published) {
        published = truncatedInt64Field(data, QStringLiteral("ctime"));
    }
    const std::optional<QString> date = formatYyyyMmDdFromUnixSeconds(published.value_or(0));
    view.publishTimeText = date ? date : item.publishTimeText;
    return view;
}

// The site's own failures become the player's, with their code; every other error, and a
// signed call without a session, passes unchanged.
// Callers pass `options` as a named value: g++ 12 destroys the members of an aggregate
// temporary twice when it is an argument of an awaited coroutine call.
QCoro::Task<QJsonObject> getPlayerJson(BiliApiClient* api, QString path, BiliQuery query,
                                       BiliRequestOptions options, bool requiresWbi) {
    try {
        // Awaited here, inside the try, so that a failure of the request reaches the handlers
        // below.
        co_return co_await api->getJson(std::move(path), std::move(query), std::move(options),
                                        requiresWbi);
    } catch (const BiliMissingSessionException&) {
        throw;
    } catch (const BiliApiException& error) {
        throw BiliPlayerException(error.message(), error.code());
    }
}

// The item is taken by value: it is read again after the await, when the caller's own may have
// changed or gone.
QCoro::Task<VideoViewInfo> fetchVideoView(BiliApiClient* api, PlayableItem item) {
    BiliQuery query;
    if (!item.bvid.isEmpty()) {
        query.append({QStringLiteral("bvid"), item.bvid});
    }
    if (item.aid > 0) {
        query.append({QStringLiteral("aid"), item.aid});
    }
    BiliRequestOptions options;
    const QJsonObject envelope = co_await getPlayerJson(
        api, QStringLiteral("/x/web-interface/view"), std::move(query), std::move(options), false);
    co_return readVideoView(asMap(envelope.value(QStringLiteral("data"))), item);
}

std::optional<QString> sessionCookie(const std::optional<BiliSession>& session) {
    if (session && session->hasCookie()) {
        return session->cookie;
    }
    return std::nullopt;
}

http::HttpHeaders playurlRequestHeaders(const std::optional<BiliSession>& session) {
    http::HttpHeaders headers;
    // Goes with the request for the play address; what the stream host gets is decided in
    // playbackHeaders().
    if (const auto cookie = sessionCookie(session)) {
        headers.set(kCookie, *cookie);
    }
    return headers;
}

// Whether the session's Cookie may go to `address`: where a browser would send the site's
// cookies, HTTPS within the site's cookie domain (its CDNs have domains of their own and get
// none), or the loopback origin of the host override. The engine and the cache keep it to that
// host on every redirect.
bool mayCarryPlaybackCookie(const BiliSiteHosts& hosts, const QString& address) {
    return hosts.mayCarryCookie(QUrl(address));
}

// What the engine and the cache send to the stream host. One map serves the base and the
// backup addresses, so the session's Cookie goes in only when every one of them may carry it.
QList<QPair<QString, QString>> playbackHeaders(const http::HttpHeaders& defaults,
                                               const BiliSiteHosts& hosts,
                                               const std::optional<BiliSession>& session,
                                               const AudioStreamCandidate& stream) {
    QList<QPair<QString, QString>> headers;
    for (const QString& name :
         {QStringLiteral("User-Agent"), QStringLiteral("Referer"), QStringLiteral("Origin")}) {
        if (const auto value = defaults.value(name)) {
            headers.append({name, *value});
        }
    }
    const auto allowed = [&hosts](const QString& address) {
        return mayCarryPlaybackCookie(hosts, address);
    };
    // One foreign address is enough to withhold the cookie: with the base on an allowed host and
    // one of two backups elsewhere, the result is false. With no backups all_of is true, and the
    // base alone decides.
    const bool cookieAllowed =
        allowed(stream.baseUrl) &&
        std::all_of(stream.backupUrls.begin(), stream.backupUrls.end(), allowed);
    if (const auto cookie = sessionCookie(session); cookie && cookieAllowed) {
        headers.append({kCookie, *cookie});
    }
    return headers;
}

QList<AudioStreamCandidate> readAudioCandidates(const QJsonObject& dash) {
    QList<AudioStreamCandidate> candidates;
    for (const QJsonObject& entry : asListOfMaps(dash.value(QStringLiteral("audio")))) {
        // An entry without a usable address is skipped and the rest still count; a malformed
        // number in an entry with an address ends the whole reading.
        if (auto candidate = mapAudioStreamCandidate(entry)) {
            candidates.append(std::move(*candidate));
        }
    }
    const QJsonObject flac = asStringKeyedMapOrEmpty(dash.value(QStringLiteral("flac")));
    if (auto lossless = readFlacAudioCandidate(flac)) {
        // Appended last, so after the stable sort it stands behind a stream of equal bandwidth.
        candidates.append(std::move(*lossless));
    }
    return candidates;
}

std::optional<std::chrono::seconds> readDuration(const QJsonObject& data) {
    const qint64 milliseconds = truncatedInt64Field(data, QStringLiteral("timelength")).value_or(0);
    // Whole seconds, the rest cut off: 215400 ms gives 215 s. Anything below 1000 ms, or a missing
    // field, gives no duration.
    const qint64 seconds = milliseconds / 1000;
    return seconds >= 1 ? std::optional(std::chrono::seconds(seconds)) : std::nullopt;
}

} // namespace

// The default headers are built from m_hosts because `hosts` has been moved from by then; m_hosts
// must be declared ahead of m_defaultHeaders, as members are initialized in declaration order.
BiliPlayerRepository::BiliPlayerRepository(BiliApiClient& api, BiliSiteHosts hosts)
    : m_api(api)
    , m_hosts(std::move(hosts))
    , m_defaultHeaders(biliDefaultHeaders(m_hosts)) {}

// Used both for the early request and for the one after the view. The parameters are values, since
// the task runs on while the caller does other work.
QCoro::Task<QJsonObject> BiliPlayerRepository::fetchPlayurl(PlayableItem item, qint64 cid,
                                                            std::optional<BiliSession> session) {
    BiliQuery query;
    if (!item.bvid.isEmpty()) {
        query.append({QStringLiteral("bvid"), item.bvid});
    }
    if (item.aid > 0) {
        // This request names the field "avid" where the view request says "aid".
        query.append({QStringLiteral("avid"), item.aid});
    }
    query.append({QStringLiteral("cid"), cid});
    query.append({QStringLiteral("fnval"), 4048});
    query.append({QStringLiteral("fnver"), 0});
    query.append({QStringLiteral("qn"), 80});
    query.append({QStringLiteral("fourk"), 1});
    BiliRequestOptions options;
    options.headers = playurlRequestHeaders(session);
    co_return co_await getPlayerJson(&m_api, QStringLiteral("/x/player/wbi/playurl"),
                                     std::move(query), std::move(options), true);
}

QCoro::Task<PlayerLoadResult>
BiliPlayerRepository::resolveAudioStream(PlayableItem item, std::optional<int> preferredQualityId,
                                         PlayerAudioQualityPreference preference,
                                         std::optional<BiliSession> session) {
    requireIdentity(item);
    // With the cid known, the play address is asked for beside the view: one round trip
    // before sound instead of two. The view still decides the page; an early answer for
    // another page is not used.
    const std::optional<qint64> knownCid =
        item.cid && *item.cid > 0 ? item.cid : std::optional<qint64>();
    // A QCoro task starts when the function is called, not when it is awaited, so this and the
    // next request are under way together.
    QCoro::Task<VideoViewInfo> viewAnswer = fetchVideoView(&m_api, item);
    std::optional<QCoro::Task<QJsonObject>> early;
    if (knownCid) {
        early.emplace(fetchPlayurl(item, *knownCid, session));
    }
    std::exception_ptr viewFailure;
    std::optional<VideoViewInfo> view;
    try {
        // The failure is only stored: co_await is not allowed inside a catch block, and the early
        // request still has to be awaited.
        view = co_await std::move(viewAnswer);
    } catch (...) {
        viewFailure = std::current_exception();
    }
    std::exception_ptr earlyFailure;
    std::optional<QJsonObject> earlyEnvelope;
    if (early) {
        // Awaited even after a failed view, so that no request outlives the call.
        try {
            earlyEnvelope = co_await std::move(*early);
        } catch (...) {
            // Kept aside, because it matters only if the view settles on the page that was asked
            // for.
            earlyFailure = std::current_exception();
        }
    }
    if (viewFailure) {
        // The view's failure comes first; an early failure beside it is dropped.
        std::rethrow_exception(viewFailure);
    }
    const VideoPageInfo page = view->resolvePage(item);
    QJsonObject envelope;
    // Say the item has cid 11 but the video's pages have 21 and 22: the page chosen is one of
    // those, the early answer or its failure is ignored, and a second request asks for the chosen
    // page's cid.
    if (knownCid && page.cid == *knownCid) {
        if (earlyFailure) {
            std::rethrow_exception(earlyFailure);
        }
        // Holds a value here: a known cid means the early request was made, and its failure was
        // ruled out above.
        envelope = std::move(*earlyEnvelope);
    } else {
        envelope = co_await fetchPlayurl(item, page.cid, session);
    }

    const QJsonObject data = asMap(envelope.value(QStringLiteral("data")));
    const QJsonObject dash = asMap(data.value(QStringLiteral("dash")));
    const QList<AudioStreamCandidate> candidates = sortByBandwidth(readAudioCandidates(dash));
    // Also guards selectAudioCandidate(), which answers 0 even for an empty list.
    if (candidates.isEmpty()) {
        throw BiliPlayerException(QStringLiteral("No audio stream available for this video."));
    }
    const qsizetype chosenAt = selectAudioCandidate(candidates, preferredQualityId, preference);
    const AudioStreamCandidate& chosen = candidates[chosenAt];

    auto stream = std::make_shared<AudioStreamInfo>();
    stream->url = chosen.baseUrl;
    stream->backupUrls = chosen.backupUrls;
    // Built for the chosen stream alone; another quality has its own addresses and needs a fresh
    // decision on the cookie.
    stream->headers = playbackHeaders(m_defaultHeaders, m_hosts, session, chosen);
    stream->duration = readDuration(data);
    stream->qualityOptions = buildQualityOptions(candidates, chosenAt);
    stream->partTitle = page.part;
    stream->qualityId = chosen.id;
    stream->qualityLabel = chosen.qualityLabel;
    // The item is the resolved page; availableParts lists all pages of the video, that one
    // included.
    PlayerLoadResult result{.item = view->enrich(item, page),
                            .availableParts = view->buildPlayableItems(item),
                            .audioStream = std::move(stream)};
    co_return result;
}

QCoro::Task<PlayableItem> BiliPlayerRepository::resolvePreferredPart(PlayableItem item) {
    requireIdentity(item);
    const VideoViewInfo view = co_await fetchVideoView(&m_api, item);
    // With page set to 1, resolvePage() can choose only the page with the item's cid or the first:
    // an item at page 3 without a cid gets the first.
    PlayableItem firstPageUnlessCid = item;
    firstPageUnlessCid.page = 1;
    co_return view.enrich(item, view.resolvePage(firstPageUnlessCid));
}

QCoro::Task<PlayerOnlineAudience>
BiliPlayerRepository::fetchOnlineAudience(qint64 aid, QString bvid, qint64 cid) {
    // Both checks come before the request; either id is enough, but a cid is required.
    if (cid < 1) {
        throw BiliPlayerException(QStringLiteral("Missing cid for online audience request."));
    }
    if (aid <= 0 && bvid.isEmpty()) {
        throw BiliPlayerException(
            QStringLiteral("Missing video identity for online audience request."));
    }
    BiliQuery query;
    // One id is sent, the aid if there is one, unlike the view and play address requests, which
    // send both when they have them.
    if (aid > 0) {
        query.append({QStringLiteral("aid"), aid});
    } else {
        query.append({QStringLiteral("bvid"), bvid});
    }
    query.append({QStringLiteral("cid"), cid});
    BiliRequestOptions options; // named, see getPlayerJson
    // Goes to the client directly, not through getPlayerJson(), so the site's failures keep their
    // own type.
    const QJsonObject envelope = co_await m_api.getJson(QStringLiteral("/x/player/online/total"),
                                                        std::move(query), std::move(options));

    const QJsonObject data = asMap(envelope.value(QStringLiteral("data")));
    const QJsonObject showSwitch =
        asStringKeyedMapOrEmpty(data.value(QStringLiteral("show_switch")));
    PlayerOnlineAudience audience;
    audience.totalText = readNonEmptyString(data, QStringLiteral("total"));
    audience.countText = readNonEmptyString(data, QStringLiteral("count"));
    // The site's switch decides when present, even against the text; without it the number is
    // shown exactly when there is a text for it.
    audience.showTotal = optionalBoolField(showSwitch, QStringLiteral("total"))
                             .value_or(audience.totalText.has_value());
    audience.showCount = optionalBoolField(showSwitch, QStringLiteral("count"))
                             .value_or(audience.countText.has_value());
    // Taken after the answer has arrived, so it dates the numbers, not the request.
    audience.fetchedAt = time::DateTime::nowLocal();
    co_return audience;
}

} // namespace varnette::app
