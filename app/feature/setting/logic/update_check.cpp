/*
 * Asks the code-hosting service for the latest release, compares its tag with the running version
 * and, when it is newer, lets the screen ask the user. The check parses its own version first, so
 * an unreadable one costs no request. Failures in the request, the answer, the settings write or
 * the opening of the page all end in one catch, which logs them and tells the user of a manual
 * check. The dismissed tag in the settings is what keeps a silent check from asking twice about
 * one release.
 */
#include "app/feature/setting/logic/update_check.h"

#include "app/core/bili/bili_site_hosts.h"
#include "app/core/settings/settings_keys.h"
#include "app/feature/setting/logic/update_version.h"
#include "platform/http/http_client.h"
#include "platform/json/json_errors.h"

#include <QJsonObject>
#include <chrono>
#include <exception>
#include <utility>
#include <variant>

namespace varnette::app {

using namespace std::chrono_literals;

namespace {

// An absent or null key reads as an empty text, which leaves it to the caller to decide what is
// required. A value of another type, such as a number, throws instead of being converted. Blanks
// around the text are dropped.
QString releaseText(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull()) {
        return QString();
    }
    if (!value.isString()) {
        throw json::TypeError(QStringLiteral("%1: expected a string.").arg(QLatin1String(key)));
    }
    return value.toString().trimmed();
}

} // namespace

QString updateApiHostFromEnvironment() {
    return loopbackOrigin(qEnvironmentVariable(kSiteHostOverrideVariable))
        .value_or(QString::fromLatin1(UpdateChecker::kApiHost));
}

UpdateChecker::UpdateChecker(AppSettingsStore settings, QString appVersion, QString apiHost,
                             std::chrono::milliseconds deadline)
    : m_settings(std::move(settings))
    , m_appVersion(std::move(appVersion))
    , m_apiHost(std::move(apiHost))
    , m_deadline(deadline) {}

QUrl UpdateChecker::releasePageToOpen(const ReleaseInfo& release) {
    const QUrl url(release.htmlUrl, QUrl::StrictMode);
    if (url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() &&
        url.userInfo().isEmpty()) {
        return url;
    }
    return QUrl(QString::fromLatin1(kReleasesPage));
}

QCoro::Task<ReleaseInfo> UpdateChecker::fetchLatestRelease() {
    m_logger.d(QStringLiteral("fetchLatestRelease"));
    http::BaseOptions options;
    options.baseUrl = m_apiHost;
    options.headers = {{QStringLiteral("Accept"), QStringLiteral("application/vnd.github+json")},
                       {QStringLiteral("X-GitHub-Api-Version"), QStringLiteral("2022-11-28")}};
    // Connecting, sending and receiving have 10 seconds each, while the total bounds them
    // together.
    options.timeouts = {.connect = 10s, .send = 10s, .receive = 10s, .total = m_deadline};
    // At the loopback site nothing goes off this machine, not even where a redirect points.
    options.loopbackOnly = isOnThisMachine(m_apiHost);
    options.responseType = http::ResponseType::json;
    // One release's description and assets.
    options.maxBodyBytes = kMaxReleaseAnswerBytes;
    http::HttpClient client(options);
    // The client's standard request and response lines (headers masked).
    client.addInterceptor(
        {.onRequest =
             [](http::RequestOptions& request) {
                 AppLogger::httpLogPrint(QStringLiteral("*** Request *** ") + request.toString());
             },
         .onResponse =
             [](http::HttpResponse& answer) {
                 AppLogger::httpLogPrint(QStringLiteral("*** Response *** ") + answer.toString());
             },
         .onError =
             [](const http::HttpException& error) {
                 AppLogger::httpLogPrint(QStringLiteral("*** Error *** ") + error.detail());
             }});
    // Copied before the wait: the checker may be gone when the answer arrives, and from here on
    // only locals and constants are used.
    AppLogger logger = m_logger;
    const http::HttpResponse response = co_await client.get(QString::fromLatin1(kReleaseFeedPath));
    logger.d(QStringLiteral("fetchLatestRelease response: ") + response.toString());
    const QJsonValue* body = std::get_if<QJsonValue>(&response.data);
    if (!body || !body->isObject()) {
        throw json::FormatError(QStringLiteral("The latest release is not a JSON object."));
    }
    const QJsonObject object = body->toObject();
    ReleaseInfo release;
    release.tagName = releaseText(object, "tag_name");
    release.htmlUrl = releaseText(object, "html_url");
    release.name = releaseText(object, "name");
    release.body = releaseText(object, "body");
    // The texts are already trimmed, so a tag of blanks counts as missing too. The other fields
    // may stay empty.
    if (release.tagName.isEmpty()) {
        throw json::FormatError(QStringLiteral("Latest release tag is missing."));
    }
    logger.d(QStringLiteral("fetchLatestRelease tagName: %1, htmlUrl: %2")
                 .arg(release.tagName, release.htmlUrl));
    if (release.htmlUrl.isEmpty()) {
        release.htmlUrl = QString::fromLatin1(kReleasesPage);
    }
    co_return release;
}

QCoro::Task<void> UpdateChecker::checkAndPromptForUpdate(Screen screen, bool manual) {
    // These copies serve the code after the first wait, which no longer reads the checker's
    // members.
    AppLogger logger = m_logger;
    AppSettingsStore settings = m_settings;
    logger.d(QStringLiteral("checkAndPromptForUpdate manual: ") +
             (manual ? QStringLiteral("true") : QStringLiteral("false")));
    // Only a manual check on a screen still shown reports a failure; a silent one just ends.
    const auto failed = [&] {
        if (manual && screen.isShown()) {
            screen.toast(QStringLiteral("检查更新失败"));
        }
    };
    try {
        const auto current = ParsedVersion::tryParse(m_appVersion);
        if (!current) {
            failed();
            co_return;
        }
        const ReleaseInfo release = co_await fetchLatestRelease();
        const auto latest = ParsedVersion::tryParse(release.tagName);
        if (!latest) {
            failed();
            co_return;
        }
        // Equal counts as up to date: a tag "v1.4" against 1.4.0 compares as 0 and no dialog
        // appears.
        if (latest->compareTo(*current) <= 0) {
            if (manual && screen.isShown()) {
                screen.toast(QStringLiteral("当前已是最新版本"));
            }
            co_return;
        }
        // The tag's text is compared, not its numbers, so the answer holds for this one release
        // and a later tag is offered again. A manual check ignores the earlier answer.
        const QString dismissed = settings.readString(settings_keys::updateDismissedTag);
        if (!manual && dismissed == release.tagName) {
            co_return;
        }
        // The request took time, and the screen may have closed meanwhile.
        if (!screen.isShown()) {
            co_return;
        }
        // A dialog closed without a button leaves the tag unrecorded, so the next silent check
        // asks again.
        const auto action = co_await screen.ask(release);
        if (!action || !screen.isShown()) {
            co_return;
        }
        // Both buttons count as an answer. The tag is stored before the page opens, so a failure
        // to open it does not bring the dialog back at the next silent check.
        co_await settings.writeString(QString(settings_keys::updateDismissedTag.name),
                                      release.tagName);
        if (*action == UpdateAction::openReleasePage) {
            if (!co_await screen.openUrl(releasePageToOpen(release))) {
                // Thrown so that the catch below logs and reports it like the other failures.
                throw std::runtime_error("The release page could not be opened.");
            }
        }
    } catch (const std::exception& error) {
        logger.w(QStringLiteral("Update check failed: ") + QString::fromUtf8(error.what()));
        failed();
    }
}

} // namespace varnette::app
