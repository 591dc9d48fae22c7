#pragma once

#include "app/common/screen_bridge.h"
#include "app/feature/auth/domain/bili_auth_state.h"
#include "platform/state/followed.h"

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

namespace varnette::app {

class BiliAuthController;

// The sign-in page as QML sees it, the element `AuthPageBridge`. It follows the sign-in
// controller while it lives (so leaving the page ends the QR login), starts the login once
// after its first frame, and tells the page to close once, on a change into success. Every
// text and colour role of the page is decided here.
class AuthPageBridge : public ScreenBridge {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    // "qr" (the code's image), "loading" or "placeholder".
    Q_PROPERTY(QString qrArea READ qrArea NOTIFY qrAreaChanged)
    Q_PROPERTY(QString qrUrl READ qrUrl NOTIFY qrUrlChanged)
    // The image of the code as an address for an Image; "" when it cannot be made.
    Q_PROPERTY(QString qrImageSource READ qrImageSource NOTIFY qrImageSourceChanged)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY bannerTextChanged)
    // The colour role of the banner's text in the theme's scheme.
    Q_PROPERTY(QString bannerColorRole READ bannerColorRole NOTIFY bannerColorRoleChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY buttonTextChanged)
    Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY buttonEnabledChanged)

public:
    explicit AuthPageBridge(QObject* parent = nullptr);
    ~AuthPageBridge() override;

    QString status() const { return m_status; }
    QString qrArea() const { return m_qrArea; }
    QString qrUrl() const { return m_qrUrl; }
    QString qrImageSource() const { return m_qrImageSource; }
    QString bannerText() const { return m_bannerText; }
    QString bannerColorRole() const { return m_bannerColorRole; }
    QString buttonText() const { return m_buttonText; }
    bool buttonEnabled() const { return m_buttonEnabled; }

    // The main button: start, or start again after an expiry or a failure.
    Q_INVOKABLE void pressMain();
    Q_INVOKABLE void saveQrCode();
    // Opens the code's address in the site's mobile application.
    Q_INVOKABLE void openInSiteApp();
    QCoro::Task<void> openInSiteAppTask();

Q_SIGNALS:
    void statusChanged();
    void qrAreaChanged();
    void qrUrlChanged();
    void qrImageSourceChanged();
    void bannerTextChanged();
    void bannerColorRoleChanged();
    void buttonTextChanged();
    void buttonEnabledChanged();
    // A sign-in succeeded while the page showed: it closes itself when it can.
    void finished();

private:
    void attached(state::ProviderContainer& container) override;
    void take(const std::optional<BiliAuthState>& previous, const BiliAuthState& next);
    void show(const BiliAuthState& state);

    state::Followed<BiliAuthController> m_auth;
    BiliAuthState m_state;
    QString m_status;
    QString m_qrArea;
    QString m_qrUrl;
    QString m_qrImageSource;
    QString m_bannerText;
    QString m_bannerColorRole;
    QString m_buttonText;
    bool m_buttonEnabled = false;
    bool m_started = false;
    bool m_successHandled = false;
};

} // namespace varnette::app
