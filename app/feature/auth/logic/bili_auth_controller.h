#pragma once

#include "app/common/app_logger.h"
#include "app/core/bili/bili_session_controller.h"
#include "app/feature/auth/data/bili_auth_repository.h"
#include "app/feature/auth/domain/bili_auth_state.h"
#include "platform/state/controller.h"
#include "platform/state/provider_ref.h"

#include <QTimer>
#include <chrono>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// Runs the QR sign-in: asks for a code, polls it on a timer with at most one poll in flight,
// and hands a confirmed login to the session controller, which then reads the account. Also
// the sign-out, which always ends with the local session cleared.
class BiliAuthController : public state::Controller<BiliAuthState> {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kPollInterval{2000};

    BiliAuthController(BiliAuthRepository& repository, BiliSessionController& sessions);
    ~BiliAuthController() override;

    // `success` with a ready stored session, else `initial`.
    static BiliAuthState build(const BiliSessionController& sessions);

    // Completes once the code is there and its first poll has answered.
    QCoro::Task<void> startQrLogin();
    QCoro::Task<void> restartQrLogin() { return startQrLogin(); }
    QCoro::Task<LogoutResult> logout();

    bool isPolling() const { return m_pollTimer.isActive(); }
    // Tests poll faster than the site's two seconds.
    void setPollInterval(std::chrono::milliseconds interval) { m_pollTimer.setInterval(interval); }

    QCoro::Task<void> _pollQrCode();
    void _cancelPolling() { m_pollTimer.stop(); }

private:
    void fail(const std::exception& error);

    AppLogger m_logger{QStringLiteral("BiliAuthController")};
    BiliAuthRepository& m_repository;
    BiliSessionController& m_sessions;
    QTimer m_pollTimer;
    bool m_pollInFlight = false;
};

// Followed by the sign-in page; the profile page and the sidebar hold it only for a sign-out.
inline const state::Provider<BiliAuthController> biliAuthControllerProvider{
    "biliAuthControllerProvider",
    [](state::ProviderRef& ref) {
        return std::make_unique<BiliAuthController>(ref.watch(biliAuthRepositoryProvider),
                                                    ref.read(biliSessionControllerProvider));
    },
    state::Lifetime::AutoDispose};

} // namespace varnette::app
