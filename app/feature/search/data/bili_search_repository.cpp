/*
 * Searches videos page by page and fetches keyword suggestions, turning loosely shaped JSON into
 * typed results. A search goes through the API client and _readPage(), which skips single hits it
 * cannot read and works out whether another page follows. Suggestions go through the plain client
 * and readSearchSuggestions(), a free function that needs no repository.
 */
#include "app/feature/search/data/bili_search_repository.h"

#include "app/common/json_readers.h"
#include "app/core/bili/bili_json_fields.h"
#include "app/feature/search/data/bili_search_exception.h"
#include "app/feature/search/data/html_entities.h"
#include "app/feature/search/data/search_hit_reader.h"
#include "platform/json/json_errors.h"
#include "platform/state/owner_gone.h"

#include <QJsonArray>
#include <exception>

namespace varnette::app {

namespace {

constexpr int kDefaultSearchPageSize = 20;
constexpr qsizetype kMaxSuggestions = 10;

// The first place of the answer that names a positive page count.
std::optional<int> readTotalPages(const QJsonObject& data) {
    const QJsonObject pageInfo = asStringKeyedMapOrEmpty(data.value(QStringLiteral("pageinfo")));
    // The order is the priority: top-level counts win over those in "pageinfo". If "numPages" is 0
    // and pageinfo's "pages" is 7, the answer is 7.
    const QJsonValue places[] = {
        data.value(QStringLiteral("numPages")),     data.value(QStringLiteral("num_pages")),
        pageInfo.value(QStringLiteral("numPages")), pageInfo.value(QStringLiteral("num_pages")),
        pageInfo.value(QStringLiteral("pages")),
    };
    for (const QJsonValue& place : places) {
        if (const std::optional<int> pages = readPositiveInt(place)) {
            return pages;
        }
    }
    return std::nullopt;
}

} // namespace

BiliSearchRepository::BiliSearchRepository(BiliApiClient& api, BiliClient& client)
    : m_api(api)
    , m_client(client) {}

QCoro::Task<SearchPageResult> BiliSearchRepository::searchVideos(QString keyword, int page,
                                                                 SearchSort sort) {
    const BiliQuery query{{QStringLiteral("search_type"), QStringLiteral("video")},
                          {QStringLiteral("keyword"), keyword},
                          {QStringLiteral("order"), orderKeyOf(sort)},
                          {QStringLiteral("page"), page}};
    const BiliRequestOptions options;
    // Taken before the request, because the repository may be destroyed while it is awaited. The
    // check after it must come before _readPage(), which uses the logger member.
    const auto alive = m_liveness.token();
    const QJsonObject response = co_await m_api.getJson(
        QStringLiteral("/x/web-interface/wbi/search/type"), query, options, true);
    state::throwIfGone(alive);
    co_return _readPage(response, page);
}

SearchPageResult BiliSearchRepository::_readPage(const QJsonObject& response,
                                                 int requestedPage) const {
    const QJsonObject data = asStringKeyedMap(response.value(QStringLiteral("data")));
    const QList<QJsonObject> hits = asListOfMaps(data.value(QStringLiteral("result")));

    SearchPageResult result;
    result.items.reserve(hits.size());
    for (const QJsonObject& hit : hits) {
        try {
            // Only a type error drops the hit; other exceptions end the whole page.
            result.items.append(readSearchHit(hit));
        } catch (const json::TypeError&) {
            m_logger.w(QStringLiteral("Skipped a search hit that cannot be read"),
                       std::current_exception());
        }
    }
    // The page the answer names wins over the requested one, and the paging below counts from it.
    result.page = readPositiveInt(data.value(QStringLiteral("page"))).value_or(requestedPage);
    result.totalPages = readTotalPages(data);
    if (result.totalPages) {
        // Page 4 of 5 has more, page 5 of 5 has not.
        result.hasMore = result.page < *result.totalPages;
    } else {
        // Without a page count, a full page is taken to mean that more may follow. With the
        // default size of 20, 20 hits give true and 19 give false, so a last page that is exactly
        // full leads to one more request.
        const int pageSize = readPositiveInt(data.value(QStringLiteral("pagesize")))
                                 .value_or(kDefaultSearchPageSize);
        // A hit left out still came from the site: it counts toward a full page, or one
        // bad hit would end the paging.
        result.hasMore = hits.size() >= pageSize;
    }
    return result;
}

QCoro::Task<QStringList> BiliSearchRepository::fetchSuggestions(QString keyword) {
    const BiliQuery query{{QStringLiteral("term"), keyword}};
    const http::HttpResponse response =
        co_await m_client.get(m_client.hosts().suggestion + QStringLiteral("/main/suggest"), query);
    // A body that is not JSON becomes Undefined, which the reader rejects with
    // BiliSearchException. No member is used after the await, so no liveness check is needed here.
    const auto* body = std::get_if<QJsonValue>(&response.data);
    co_return readSearchSuggestions(body ? *body : QJsonValue(QJsonValue::Undefined));
}

QStringList readSearchSuggestions(const QJsonValue& body) {
    if (!body.isObject()) {
        throw BiliSearchException();
    }
    const std::optional<QJsonObject> result =
        asNullableStringKeyedMap(body.toObject().value(QStringLiteral("result")));
    // No result, or one without tags, is a normal answer with no suggestions; a "tag" of another
    // type is an error.
    if (!result) {
        return {};
    }
    const QJsonValue tags = result->value(QStringLiteral("tag"));
    if (tags.isNull() || tags.isUndefined()) {
        return {};
    }
    if (!tags.isArray()) {
        throw json::TypeError(QStringLiteral("\"tag\" is not a list."));
    }
    QStringList suggestions;
    for (const QJsonValue& tag : tags.toArray()) {
        if (!tag.isObject()) {
            continue;
        }
        // Escaped as HTML, as the hits' texts are.
        const QString value =
            decodeHtmlEntities(
                optionalTextField(tag.toObject(), QStringLiteral("value")).value_or(QString()))
                .trimmed();
        // Compared after decoding and trimming, so "a&amp;b" and " a&b " count as one suggestion
        // and the first keeps its place.
        if (value.isEmpty() || suggestions.contains(value)) {
            continue;
        }
        suggestions.append(value);
        // Counts only the suggestions kept, so skipped or repeated tags do not use up the ten
        // places.
        if (suggestions.size() == kMaxSuggestions) {
            break;
        }
    }
    return suggestions;
}

} // namespace varnette::app
