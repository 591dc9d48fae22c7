#pragma once

#include "app/common/app_logger.h"
#include "app/core/bili/bili_client.h"
#include "app/core/settings/app_settings_store.h"
#include "platform/state/provider.h"

#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The latest release as read from the code-hosting service.
struct ReleaseInfo {
    QString tagName; // never empty
    QString name;
    QString body;
    QString htmlUrl; // the release's page, or the releases page when none was given

    friend bool operator==(const ReleaseInfo&, const ReleaseInfo&) = default;
};

enum class UpdateAction { later, openReleasePage };

// Compares the application's version with the latest release of the project and offers a newer
// one in a dialog. A silent check says nothing unless there is a newer release the user has not
// answered; a manual one always reports. The parts that meet the screen are functions, so the
// page (or a test) decides how the dialog shows and whether the asking screen still lives.
class UpdateChecker {
public:
    static constexpr auto kApiHost = "https://api.github.com";
    static constexpr auto kReleaseFeedPath = "/repos/varnette/varnette/releases/latest";
    static constexpr auto kReleasesPage = "https://github.com/varnette/varnette/releases";
    // The largest release answer taken.
    static constexpr qint64 kMaxReleaseAnswerBytes = qint64(2) << 20;

    struct Screen {
        std::function<bool()> isShown;
        std::function<void(const QString&)> toast;
        // Shows the dialog; none when it was closed without a button.
        std::function<QCoro::Task<std::optional<UpdateAction>>(ReleaseInfo)> ask;
        std::function<QCoro::Task<bool>(QUrl)> openUrl;
    };

    // `deadline` bounds each feed request in all, as the site's requests are bounded.
    UpdateChecker(AppSettingsStore settings, QString appVersion,
                  QString apiHost = QString::fromLatin1(kApiHost),
                  std::chrono::milliseconds deadline = kBiliRequestDeadline);

    // Never throws.
    QCoro::Task<void> checkAndPromptForUpdate(Screen screen, bool manual = false);

    QCoro::Task<ReleaseInfo> fetchLatestRelease();
    // The release page to open: its own address only when it is https, else the releases page.
    static QUrl releasePageToOpen(const ReleaseInfo& release);

private:
    AppSettingsStore m_settings;
    QString m_appVersion;
    QString m_apiHost;
    std::chrono::milliseconds m_deadline;
    AppLogger m_logger{QStringLiteral("UpdateUtil")};
};

// The origin of the release feed: the code-hosting service's API, or the loopback site of
// VARNETTE_SITE_HOST_OVERRIDE, so a run against a local fake site sends nothing outside.
QString updateApiHostFromEnvironment();

// Read once per run, on first use.
inline const state::Provider<QString> updateApiHostProvider{
    "updateApiHostProvider", [](state::ProviderRef&) { return updateApiHostFromEnvironment(); }};

} // namespace varnette::app
