/*
 * Performs a JSON call in a fixed sequence: read the session, sign the query if required, send it
 * through BiliClient, turn the body into an object and check the envelope's status. A failure at
 * any of these steps leaves getJson() as an exception, so a map that is returned has passed the
 * status check.
 */
#include "app/core/bili/bili_api_client.h"

#include "app/common/json_readers.h"
#include "app/core/bili/bili_api_exception.h"
#include "app/core/bili/bili_json_fields.h"
#include "platform/json/json_errors.h"

namespace varnette::app {

BiliApiClient::BiliApiClient(state::ProviderContainer& container, BiliClient& client,
                             BiliWbiSigner signer)
    : m_container(container)
    , m_client(client)
    , m_signer(std::move(signer)) {}

QCoro::Task<QJsonObject> BiliApiClient::getJson(QString path, BiliQuery query,
                                                BiliRequestOptions options, bool requiresWbi) {
    const std::optional<BiliSession> session =
        m_container.read(biliSessionControllerProvider).state();
    const BiliQuery parameters = _buildQueryParameters(query, requiresWbi, session);
    const http::HttpResponse response =
        co_await m_client.get(std::move(path), parameters, std::move(options));
    // Response data held as another type than QJsonValue becomes Undefined and takes the same path
    // through _asMap().
    const auto* body = std::get_if<QJsonValue>(&response.data);
    const QJsonObject map = _asMap(body ? *body : QJsonValue(QJsonValue::Undefined));
    _ensureSuccess(map);
    co_return map;
}

BiliQuery BiliApiClient::_buildQueryParameters(const BiliQuery& query, bool requiresWbi,
                                               const std::optional<BiliSession>& session) const {
    // An unsigned call returns before the session check, so it works without a session.
    if (!requiresWbi) {
        return query;
    }
    if (!session) {
        throw BiliMissingSessionException();
    }
    return m_signer.sign(query, *session);
}

QJsonObject BiliApiClient::_asMap(const QJsonValue& body) {
    // FormatError alone is translated here; an exception of another type passes through unchanged.
    try {
        return asStringKeyedMap(body);
    } catch (const json::FormatError&) {
        throw BiliApiException(QStringLiteral("Unexpected response format."));
    }
}

void BiliApiClient::_ensureSuccess(const QJsonObject& map) {
    const BiliEnvelopeStatus status = readEnvelopeStatus(map);
    if (!status.isSuccess()) {
        // Carries the envelope's code, whereas the format failure in _asMap() has none, so callers
        // can tell the two apart.
        throw BiliApiException(status.messageOrDefault(), status.code);
    }
}

} // namespace varnette::app
