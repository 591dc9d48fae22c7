#pragma once

#include "app/common/app_logger.h"
#include "app/core/bili/bili_client.h"
#include "app/core/bili/bili_cookies.h"
#include "app/core/bili/bili_session.h"
#include "app/core/bili/bili_session_store.h"
#include "platform/state/controller.h"
#include "platform/state/provider_ref.h"

#include <QJsonObject>
#include <QJsonValue>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The one live site session of the run, or none, and the only code that changes it. Every
// change keeps three things in line: the client's Cookie header, the stored session and the
// state.
//
// Each operation reads the state when it starts and stores its result only when no other
// change began meanwhile; a superseded operation stores nothing and answers the session that
// is current then (the empty session when there is none), so a slow start-up account check
// never overwrites a sign-in adopted while it ran.
class BiliSessionController : public state::Controller<std::optional<BiliSession>> {
public:
    // Restores the stored session and sets the client's Cookie header to match.
    BiliSessionController(std::shared_ptr<BiliSessionStore> store, BiliClient& client);

    // The warm-up, then for a signed-in session the account check. Fails with the warm-up's
    // error. Signs out (keeping the site's cookies) only when the site says the sign-in is no
    // longer valid; any other failure of the check keeps the session.
    QCoro::Task<std::optional<BiliSession>> bootstrap();
    // Collects the cookies the site's main page sets.
    QCoro::Task<BiliSession> warmupBaseCookies();
    // Reads the account's profile and signing keys. Fails with BiliSessionException
    // (BiliLoginInvalidException when the site rejects the sign-in), the HTTP client's error,
    // or a json::TypeError for a field of the wrong kind; changes nothing then.
    QCoro::Task<BiliSession> refreshSessionFromNav();
    // Takes the session of a QR sign-in, its cookies laid over the current ones.
    QCoro::Task<BiliSession> adoptAuthenticatedSession(BiliSession session);
    // Signs out locally: the state and the Cookie header at once, then the stored session.
    // Fails with the store's error once the session is gone from the run.
    QCoro::Task<void> clearSession();

    static std::optional<QString> _extractKeyFromUrl(const std::optional<QString>& url);
    static BiliSession _mergeCookiesIntoSession(const std::optional<BiliSession>& session,
                                                const CookieList& cookies,
                                                const std::optional<BiliSession>& fallback = {});

private:
    // Stores `session` as the result of an operation that began at change `startedAt`;
    // false when a newer change began since, and nothing is done. On a failed save the
    // Cookie header goes back to what it was, the state stays, and the error passes on.
    QCoro::Task<bool> _persistSession(BiliSession session, quint64 startedAt);
    static QJsonObject _asMap(const QJsonValue& value);
    static void _ensureSuccess(const QJsonObject& map);

    void applyCookieHeader(const std::optional<QString>& cookie);
    BiliSession currentOrEmpty() const { return state().value_or(BiliSession{}); }

    AppLogger m_logger{QStringLiteral("BiliSessionController")};
    std::shared_ptr<BiliSessionStore> m_store;
    BiliClient& m_client;
    std::optional<QString> m_cookieHeader;
    quint64 m_changesBegun = 0;
    quint64 m_changeShown = 0; // the change whose result the state holds
};

// Kept for the whole run.
inline const state::Provider<BiliSessionController> biliSessionControllerProvider{
    "biliSessionControllerProvider", [](state::ProviderRef& ref) {
        return std::make_unique<BiliSessionController>(ref.read(biliSessionStoreProvider),
                                                       ref.read(biliClientProvider));
    }};

} // namespace varnette::app
