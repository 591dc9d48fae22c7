#pragma once

#include "app/common/app_logger.h"
#include "app/feature/auth/domain/bili_auth_state.h"
#include "platform/state/subscription.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

namespace varnette::state {
class ProviderContainer;
} // namespace varnette::state

namespace varnette::app {

class BiliAuthController;

// The sign-in page as QML sees it, the element `AuthPageBridge`. It follows the sign-in
// controller while it lives (so leaving the page ends the QR login), starts the login once
// after its first frame, and tells the page to close once, on a change into success. Every
// text and colour role of the page is decided here.
class AuthPageBridge : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString status READ status NOTIFY changed)
    // "qr" (the code's image), "loading" or "placeholder".
    Q_PROPERTY(QString qrArea READ qrArea NOTIFY changed)
    Q_PROPERTY(QString qrUrl READ qrUrl NOTIFY changed)
    // The image of the code as an address for an Image; "" when it cannot be made.
    Q_PROPERTY(QString qrImageSource READ qrImageSource NOTIFY changed)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)
    // The colour role of the banner's text in the theme's scheme.
    Q_PROPERTY(QString bannerColorRole READ bannerColorRole NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY changed)

public:
    explicit AuthPageBridge(QObject* parent = nullptr);
    ~AuthPageBridge() override;

    void attach(state::ProviderContainer& container);
    void classBegin() override {}
    void componentComplete() override;

    QString status() const { return toString(m_state.status); }
    QString qrArea() const;
    QString qrUrl() const { return m_state.qrSession ? m_state.qrSession->url : QString(); }
    QString qrImageSource() const { return m_qrImageSource; }
    QString bannerText() const;
    QString bannerColorRole() const;
    QString buttonText() const;
    bool buttonEnabled() const;

    // The main button: start, or start again after an expiry or a failure.
    Q_INVOKABLE void pressMain();
    Q_INVOKABLE void saveQrCode();
    // Opens the code's address in the site's mobile application.
    Q_INVOKABLE void openInSiteApp();
    QCoro::Task<void> openInSiteAppTask();

Q_SIGNALS:
    void changed();
    // A sign-in succeeded while the page showed: it closes itself when it can.
    void finished();

private:
    void take(const std::optional<BiliAuthState>& previous, const BiliAuthState& next);
    BiliAuthController* controller() const;

    AppLogger m_logger{QStringLiteral("AuthPageBridge")};
    state::ProviderContainer* m_container = nullptr;
    state::Subscription m_subscription;
    BiliAuthState m_state;
    QString m_qrImageSource;
    QString m_qrImageUrl;
    bool m_started = false;
    bool m_successHandled = false;
};

} // namespace varnette::app
