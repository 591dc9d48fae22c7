/*
 * Translates the sign-in controller's state into the texts, colour roles and flags that the QML
 * page binds to. Each new state arrives in take, which stores it, publishes it through show, and
 * then decides on two one-time actions: starting the login and closing the page. The free
 * functions at the top each derive one property from the state alone. Presses go the other way,
 * from QML through pressMain to the controller, whose next state comes back through take.
 */
#include "app/feature/auth/ui/auth_page_bridge.h"

#include "app/common/set_and_notify.h"
#include "app/common/toast_util.h"
#include "app/core/host_plugins/plugin_names.h"
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/core/host_plugins/url_opener_plugin.h"
#include "app/feature/auth/logic/bili_auth_controller.h"
#include "app/feature/auth/ui/qr_code_image.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <exception>

namespace varnette::app {

namespace {

// A code at hand wins over the status. After an expiry the state still holds its code, so the area
// stays "qr"; a restart clears the code and gives "loading".
QString qrAreaOf(const BiliAuthState& state) {
    if (state.qrSession && !state.qrSession->url.isEmpty()) {
        return QStringLiteral("qr");
    }
    return state.status == BiliQrLoginStatus::loading ? QStringLiteral("loading")
                                                      : QStringLiteral("placeholder");
}

// The waiting, expired and failure states prefer the controller's message and fall back to a fixed
// text when it is missing or empty. The initial, loading and success states ignore the message.
QString bannerTextOf(const BiliAuthState& state) {
    const QString message = state.message.value_or(QString());
    const auto messageOr = [&message](const QString& fallback) {
        return message.isEmpty() ? fallback : message;
    };
    switch (state.status) {
    case BiliQrLoginStatus::initial:
        return QStringLiteral("二维码生成后即可扫码登录");
    case BiliQrLoginStatus::loading:
        return QStringLiteral("正在向 B 站申请二维码...");
    case BiliQrLoginStatus::waitingForScan:
        return messageOr(QStringLiteral("二维码已就绪，请扫码"));
    case BiliQrLoginStatus::waitingForConfirm:
        return messageOr(QStringLiteral("已扫码，等待手机确认"));
    case BiliQrLoginStatus::success:
        return QStringLiteral("登录成功，正在返回个人页...");
    case BiliQrLoginStatus::expired:
        return messageOr(QStringLiteral("二维码已失效，请重新获取"));
    case BiliQrLoginStatus::failure:
        return messageOr(QStringLiteral("登录失败，请稍后重试"));
    }
    return {};
}

QString bannerColorRoleOf(const BiliAuthState& state) {
    switch (state.status) {
    case BiliQrLoginStatus::initial:
        return QStringLiteral("onSurfaceVariant");
    case BiliQrLoginStatus::loading:
        return QStringLiteral("onPrimaryContainer");
    case BiliQrLoginStatus::waitingForScan:
    case BiliQrLoginStatus::success:
        return QStringLiteral("onSecondaryContainer");
    case BiliQrLoginStatus::waitingForConfirm:
        return QStringLiteral("onTertiaryContainer");
    case BiliQrLoginStatus::expired:
    case BiliQrLoginStatus::failure:
        return QStringLiteral("onErrorContainer");
    }
    return {};
}

QString buttonTextOf(const BiliAuthState& state) {
    switch (state.status) {
    case BiliQrLoginStatus::initial:
        return QStringLiteral("立即登录");
    case BiliQrLoginStatus::loading:
        return QStringLiteral("正在生成二维码...");
    case BiliQrLoginStatus::waitingForScan:
        return QStringLiteral("等待扫码中");
    case BiliQrLoginStatus::waitingForConfirm:
        return QStringLiteral("等待确认中");
    case BiliQrLoginStatus::success:
        return QStringLiteral("登录成功");
    case BiliQrLoginStatus::expired:
        return QStringLiteral("重新获取二维码");
    case BiliQrLoginStatus::failure:
        return QStringLiteral("重新开始登录");
    }
    return {};
}

// The button is off while a login is under way. Every other status, success included, leaves it
// on.
bool buttonEnabledOf(const BiliAuthState& state) {
    switch (state.status) {
    case BiliQrLoginStatus::loading:
    case BiliQrLoginStatus::waitingForScan:
    case BiliQrLoginStatus::waitingForConfirm:
        return false;
    default:
        return true;
    }
}

} // namespace

AuthPageBridge::AuthPageBridge(QObject* parent)
    : ScreenBridge(QStringLiteral("AuthPageBridge"), QStringLiteral("the sign-in page"), parent) {
    // Fills the properties from the default state, so the page has its texts before any container
    // is attached.
    show(m_state);
}

AuthPageBridge::~AuthPageBridge() = default;

void AuthPageBridge::attached(state::ProviderContainer& container) {
    m_auth.follow(container, biliAuthControllerProvider,
                  [this](const std::optional<BiliAuthState>& previous, const BiliAuthState& next) {
                      take(previous, next);
                  });
}

void AuthPageBridge::take(const std::optional<BiliAuthState>& previous, const BiliAuthState& next) {
    m_state = next;
    show(next);

    // Needs a previous state: a page whose first state is already success, as with a stored
    // session, does not count as a new login and is not closed.
    const bool intoSuccess = previous && previous->status != BiliQrLoginStatus::success &&
                             next.status == BiliQrLoginStatus::success;
    if (intoSuccess && !m_successHandled) {
        m_successHandled = true;
        // Waits for the event loop, so the toast and the closing do not run inside the
        // controller's state change. With `this` as context, the call is dropped if the page is
        // destroyed first.
        QTimer::singleShot(0, this, [this] {
            ToastUtil::show(QStringLiteral("登录成功"));
            Q_EMIT finished();
        });
    }
    // The flag is never reset, so a later return to the initial state, as after a sign-out, does
    // not start a second login by itself.
    if (!m_started && next.status == BiliQrLoginStatus::initial && !next.qrSession) {
        m_started = true;
        // After the page's first frame.
        QTimer::singleShot(0, this, [this] {
            // Looked up when the timer fires, not captured earlier, because the controller may no
            // longer be there by then.
            if (BiliAuthController* auth = m_auth.get()) {
                async::spawn(auth->startQrLogin(), QStringLiteral("AuthPage.startQrLogin"));
            }
        });
    }
}

void AuthPageBridge::show(const BiliAuthState& state) {
    using B = AuthPageBridge;
    const QString url = state.qrSession ? state.qrSession->url : QString();
    // Rendering and PNG encoding cost far more than the comparison, so the image is made again
    // only when the address has changed. A poll that only moves the status keeps the old image.
    if (setAndNotify(this, m_qrUrl, url, &B::qrUrlChanged)) {
        setAndNotify(this, m_qrImageSource, qrCodeImageSource(url), &B::qrImageSourceChanged);
    }
    setAndNotify(this, m_status, toString(state.status), &B::statusChanged);
    setAndNotify(this, m_qrArea, qrAreaOf(state), &B::qrAreaChanged);
    setAndNotify(this, m_bannerText, bannerTextOf(state), &B::bannerTextChanged);
    setAndNotify(this, m_bannerColorRole, bannerColorRoleOf(state), &B::bannerColorRoleChanged);
    setAndNotify(this, m_buttonText, buttonTextOf(state), &B::buttonTextChanged);
    setAndNotify(this, m_buttonEnabled, buttonEnabledOf(state), &B::buttonEnabledChanged);
}

void AuthPageBridge::pressMain() {
    BiliAuthController* auth = m_auth.get();
    // Checked here as well as in QML, since an invokable method can be called whatever the button
    // shows.
    if (!auth || !m_buttonEnabled) {
        return;
    }
    // Both branches run the same code, because restartQrLogin only forwards to startQrLogin.
    const bool again = m_state.status == BiliQrLoginStatus::expired ||
                       m_state.status == BiliQrLoginStatus::failure;
    async::spawn(again ? auth->restartQrLogin() : auth->startQrLogin(),
                 QStringLiteral("AuthPage.startQrLogin"));
}

void AuthPageBridge::saveQrCode() {
    ToastUtil::show(QStringLiteral("当前平台暂不支持直接保存到系统相册"));
}

void AuthPageBridge::openInSiteApp() {
    async::spawn(openInSiteAppTask(), QStringLiteral("AuthPage.openInSiteApp"));
}

QCoro::Task<void> AuthPageBridge::openInSiteAppTask() {
    // There is no container before the page is attached and no address before a code has been
    // fetched; either way the call ends silently.
    if (!container() || qrUrl().isEmpty()) {
        co_return;
    }
    plugins::PluginRegistry* registry = container()->read(pluginRegistryProvider);
    auto* opener = registry ? registry->find<UrlOpenerPlugin>(plugin_names::urlOpener) : nullptr;
    if (!opener) {
        ToastUtil::show(QStringLiteral("打开二维码失败"));
        co_return;
    }
    // The page may be closed while the opener works. The pointer then turns null, and the toast
    // for a refused address is left out.
    const QPointer<AuthPageBridge> self(this);
    bool opened = false;
    try {
        opened = co_await opener->openUrl(QUrl(siteAppBrowserAddress(qrUrl())));
    } catch (const std::exception&) {
        // An opener's own failure says nothing the user can act on.
        co_return;
    }
    if (self && !opened) {
        ToastUtil::show(QStringLiteral("打开二维码失败"));
    }
}

} // namespace varnette::app
