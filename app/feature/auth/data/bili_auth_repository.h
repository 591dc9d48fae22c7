#pragma once

#include "app/core/bili/bili_client.h"
#include "app/core/bili/bili_session.h"
#include "app/feature/auth/domain/bili_qr_code_session.h"
#include "app/feature/auth/domain/poll_qr_code_result.h"
#include "platform/state/provider_ref.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The site's passport service: the login QR code, its poll, and the sign-out. Keeps no state;
// the sign-in controller drives it and the session controller stores what it gives.
class BiliAuthRepository {
public:
    explicit BiliAuthRepository(BiliClient& client);
    BiliAuthRepository(const BiliAuthRepository&) = delete;
    BiliAuthRepository& operator=(const BiliAuthRepository&) = delete;

    // Fails with BiliAuthException or the HTTP client's error. Empty fields are not refused.
    QCoro::Task<BiliQrCodeSession> generateQrCode();
    // A confirmed login (code 0) carries the session made from the cookies its reply sets;
    // fails with BiliAuthException when one of the three sign-in cookies is missing.
    QCoro::Task<PollQrCodeResult> pollQrCode(QString qrcodeKey);
    // Never fails: every failure is an unsuccessful result. The local session is the
    // caller's to clear.
    QCoro::Task<LogoutResult> logout(BiliSession session);

    // The home page address sent as where the sign-out leads.
    static QString homePageAddress();

private:
    QCoro::Task<LogoutResult> sendLogout(BiliSession session);

    BiliClient& m_client;
};

// The passport reply's object ("Unexpected response format." otherwise).
QJsonObject passportMap(const QJsonValue& value);

inline const state::Provider<BiliAuthRepository> biliAuthRepositoryProvider{
    "biliAuthRepositoryProvider",
    [](state::ProviderRef& ref) {
        return std::make_unique<BiliAuthRepository>(ref.read(biliClientProvider));
    },
    state::Lifetime::AutoDispose};

} // namespace varnette::app
