#pragma once

#include "app/core/bili/bili_client.h"
#include "app/core/bili/bili_query.h"
#include "app/core/bili/bili_request_options.h"
#include "app/core/bili/bili_session.h"
#include "app/core/bili/bili_session_controller.h"
#include "app/core/bili/bili_wbi_signer.h"
#include "platform/state/provider_ref.h"

#include <QJsonObject>
#include <QJsonValue>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The single entry to the site's JSON interface: signs the query when asked, sends it and
// checks the envelope.
class BiliApiClient {
public:
    // `container` is read for the current session at every call.
    BiliApiClient(state::ProviderContainer& container, BiliClient& client, BiliWbiSigner signer);
    BiliApiClient(const BiliApiClient&) = delete;
    BiliApiClient& operator=(const BiliApiClient&) = delete;

    // The whole envelope ("code", "message", "data"). Fails with BiliApiException for a
    // reported failure or an answer that is no JSON object, BiliWbiSignException for a
    // signed call without keys (nothing is sent then), the HTTP client's HttpException, or a
    // json::TypeError for a "code" or "message" of the wrong kind.
    QCoro::Task<QJsonObject> getJson(QString path, BiliQuery query = {},
                                     BiliRequestOptions options = {}, bool requiresWbi = false);

    BiliQuery _buildQueryParameters(const BiliQuery& query, bool requiresWbi,
                                    const std::optional<BiliSession>& session) const;
    static QJsonObject _asMap(const QJsonValue& body);
    static void _ensureSuccess(const QJsonObject& map);

private:
    state::ProviderContainer& m_container;
    BiliClient& m_client;
    BiliWbiSigner m_signer;
};

inline const state::Provider<BiliApiClient> biliApiClientProvider{
    "biliApiClientProvider", [](state::ProviderRef& ref) {
        return std::make_unique<BiliApiClient>(ref.container(), ref.read(biliClientProvider),
                                               ref.read(biliWbiSignerProvider));
    }};

} // namespace varnette::app
