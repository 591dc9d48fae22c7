/*
 * Drives the QR sign-in as a series of state changes. startQrLogin fetches a code, starts the
 * timer and polls once; each timer tick then polls again until a final code or an error stops the
 * timer. A confirmed poll passes its session to the session controller and publishes success only
 * after the account has been read. Every coroutine takes a liveness token before its first wait,
 * because the controller can be destroyed while a reply is pending.
 */
#include "app/feature/auth/logic/bili_auth_controller.h"

#include "app/common/failure_text.h"
#include "platform/async/spawn.h"

#include <exception>
#include <utility>

namespace varnette::app {

BiliAuthController::BiliAuthController(BiliAuthRepository& repository,
                                       BiliSessionController& sessions)
    : Controller(build(sessions))
    , m_repository(repository)
    , m_sessions(sessions) {
    m_pollTimer.setInterval(kPollInterval);
    connect(&m_pollTimer, &QTimer::timeout, this, [this] {
        async::spawn(_pollQrCode(), QStringLiteral("BiliAuthController.pollQrCode"));
    });
}

BiliAuthController::~BiliAuthController() {
    _cancelPolling();
}

BiliAuthState BiliAuthController::build(const BiliSessionController& sessions) {
    BiliAuthState initial;
    const std::optional<BiliSession>& session = sessions.state();
    if (session && session->isReady()) {
        initial.status = BiliQrLoginStatus::success;
        initial.session = session;
    }
    return initial;
}

// Changes only the status and the message, so a code already fetched stays in the state beside the
// error.
void BiliAuthController::fail(const std::exception& error) {
    BiliAuthState next = state();
    next.status = BiliQrLoginStatus::failure;
    next.message = screenFailureText(error);
    setState(std::move(next));
}

QCoro::Task<void> BiliAuthController::startQrLogin() {
    const auto alive = liveness();
    _cancelPolling();
    // Starts from an empty state, which drops the old code, message and poll code, and carries
    // over only the session.
    BiliAuthState loading;
    loading.status = BiliQrLoginStatus::loading;
    loading.session = state().session;
    setState(std::move(loading));
    try {
        const BiliQrCodeSession code = co_await m_repository.generateQrCode();
        if (!alive) {
            co_return;
        }
        // Reads the state again after the wait instead of reusing the copy made before it.
        BiliAuthState ready = state();
        ready.status = BiliQrLoginStatus::waitingForScan;
        ready.qrSession = code;
        setState(std::move(ready));
        // The timer's first tick comes one full interval later, so the direct call below gives the
        // first answer without that delay. A tick that arrives while that poll is still waiting
        // returns at once.
        m_pollTimer.start();
        co_await _pollQrCode();
    } catch (const std::exception& error) {
        if (alive) {
            fail(error);
        }
    }
}

QCoro::Task<void> BiliAuthController::_pollQrCode() {
    // Ticks during a running poll are dropped, not queued: with a 2000 ms interval and a reply
    // that takes 5 s, two ticks pass without a request.
    if (m_pollInFlight || !state().qrSession) {
        co_return;
    }
    const auto alive = liveness();
    m_pollInFlight = true;
    try {
        const PollQrCodeResult result =
            co_await m_repository.pollQrCode(state().qrSession->qrcodeKey);
        if (!alive) {
            co_return;
        }
        BiliAuthState next = state();
        next.lastPollCode = result.code;
        switch (result.code) {
        case qr_poll_codes::confirmed: {
            // Stops the timer before the two waits below, so the used code is not polled again
            // while the session is stored and the account read.
            _cancelPolling();
            co_await m_sessions.adoptAuthenticatedSession(*result.session);
            if (!alive) {
                co_return;
            }
            const BiliSession refreshed = co_await m_sessions.refreshSessionFromNav();
            if (!alive) {
                co_return;
            }
            // The state may have changed during the two waits, so the copy made before them is
            // replaced.
            next = state();
            next.status = BiliQrLoginStatus::success;
            next.session = refreshed;
            next.message = QStringLiteral("登录成功");
            next.lastPollCode = result.code;
            break;
        }
        // This case and the next leave the timer running, since the user still has a step to do on
        // the phone.
        case qr_poll_codes::notScanned:
            next.status = BiliQrLoginStatus::waitingForScan;
            next.message = QStringLiteral("请使用 B 站 App 扫码登录");
            break;
        case qr_poll_codes::scanned:
            next.status = BiliQrLoginStatus::waitingForConfirm;
            next.message = QStringLiteral("已扫码，请在 B 站 App 中确认登录");
            break;
        case qr_poll_codes::expired:
            _cancelPolling();
            next.status = BiliQrLoginStatus::expired;
            next.message = QStringLiteral("二维码已失效，请重新获取");
            break;
        // An unlisted code ends the login and shows the service's own message.
        default:
            _cancelPolling();
            next.status = BiliQrLoginStatus::failure;
            next.message = result.message;
            break;
        }
        setState(std::move(next));
    } catch (const std::exception& error) {
        if (!alive) {
            co_return;
        }
        _cancelPolling();
        fail(error);
    }
    m_pollInFlight = false;
}

QCoro::Task<LogoutResult> BiliAuthController::logout() {
    const auto alive = liveness();
    _cancelPolling();
    // A local reference, so that clearing the session after the wait does not need this object's
    // members.
    BiliSessionController& sessions = m_sessions;
    const std::optional<BiliSession> session = sessions.state();
    // Without a session no request is sent and this result is returned, but the local clearing
    // below still runs.
    LogoutResult result{false, QStringLiteral("当前没有已登录账号")};
    if (session) {
        result = co_await m_repository.logout(*session);
    }
    // The sessions controller lives for the run; this controller may be gone by now.
    try {
        co_await sessions.clearSession();
    } catch (const std::exception&) {
        // The store's own reason is technical (often the D-Bus service's English text): the
        // user reads what happened, the log keeps why.
        AppLogger(QStringLiteral("BiliAuthController"))
            .w(QStringLiteral("The stored sign-in could not be deleted"), std::current_exception());
        // Leaves `success` and `message` alone: the site's answer and the local deletion are
        // reported separately.
        result.storeFailure = QStringLiteral("系统密钥环未能完成删除");
    }
    if (alive) {
        setState(BiliAuthState{});
    }
    co_return result;
}

} // namespace varnette::app
