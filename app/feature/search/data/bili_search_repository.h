#pragma once

#include "app/common/app_logger.h"
#include "app/core/bili/bili_api_client.h"
#include "app/core/bili/bili_client.h"
#include "app/feature/search/domain/search_page_result.h"
#include "app/feature/search/domain/search_sort.h"
#include "platform/state/liveness.h"
#include "platform/state/provider_ref.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The site's video search and its keyword suggestions. Keeps no state; calls may overlap. A
// call whose repository goes with its screen while the request runs ends with
// state::OwnerGoneError.
class BiliSearchRepository {
public:
    BiliSearchRepository(BiliApiClient& api, BiliClient& client);
    BiliSearchRepository(const BiliSearchRepository&) = delete;
    BiliSearchRepository& operator=(const BiliSearchRepository&) = delete;

    // One page (1 for the first) of video hits, signed; the query's keys go as "search_type",
    // "keyword", "order", "page", then the signature. The client's failures pass unchanged
    // (no session, no signing keys, the site's code); a "data" that is no object throws
    // json::FormatError and a "result" that is no list json::TypeError. A hit that cannot be
    // read is logged and left out; the rest of the page stands.
    QCoro::Task<SearchPageResult> searchVideos(QString keyword, int page, SearchSort sort);

    // At most 10 distinct non-blank suggestions for a typed keyword, in the service's order.
    // A body that is no JSON object throws BiliSearchException; a "tag" that is no list or a
    // "value" that is no text json::TypeError.
    QCoro::Task<QStringList> fetchSuggestions(QString keyword);

    // The page of a search answer; `requestedPage` stands when the answer names none. The
    // page count is the first positive one of "numPages", "num_pages" and "pageinfo"'s three
    // spellings; more pages follow while the page is below it, or without one after a full
    // page (the answer's "pagesize", else 20) of hit objects.
    SearchPageResult _readPage(const QJsonObject& response, int requestedPage) const;

private:
    AppLogger m_logger{QStringLiteral("BiliSearchRepository")};
    BiliApiClient& m_api;
    BiliClient& m_client;
    state::Liveness m_liveness;
};

// The suggestions of a suggestion service's answer (its body as the client decoded it).
QStringList readSearchSuggestions(const QJsonValue& body);

inline const state::Provider<BiliSearchRepository> biliSearchRepositoryProvider{
    "biliSearchRepositoryProvider",
    [](state::ProviderRef& ref) {
        return std::make_unique<BiliSearchRepository>(ref.read(biliApiClientProvider),
                                                      ref.read(biliClientProvider));
    },
    state::Lifetime::AutoDispose};

} // namespace varnette::app
