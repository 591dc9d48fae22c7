/*
 * Stores the configuration of a WebDAV server and keeps favourites backups in one folder there. A
 * server operation runs loadConfig, hands the result to buildWebDavClient, which normalises and
 * checks it, and then works through a client held in the coroutine's own frame. The paths
 * listBackupFiles returns can be given back to downloadBackupBytes and deleteBackup, where
 * checkBackupPath tests them before the request goes out. Errors of the requests pass through
 * describeWebDavError, which supplies a text for the operation when the error has none.
 */
#include "app/feature/setting/data/webdav_repository.h"

#include "app/core/bili/bili_keychain.h"
#include "app/core/settings/app_settings_store_provider.h"
#include "app/core/settings/settings_keys.h"
#include "app/feature/setting/domain/url_text_input.h"
#include "platform/state/provider_ref.h"
#include "platform/webdav/webdav_client.h"
#include "platform/webdav/webdav_error.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

namespace varnette::app {

using namespace std::chrono_literals;

const state::Provider<std::shared_ptr<BiliCredentialStore>> webDavCredentialStoreProvider{
    "webDavCredentialStoreProvider",
    [](state::ProviderRef&) -> std::shared_ptr<BiliCredentialStore> {
        return std::make_shared<BiliKeychain>();
    },
    state::Lifetime::AutoDispose};

namespace {

const QString kWebDavNotConfigured = QStringLiteral("请先填写完整的 WebDAV 地址、用户名和密码。");
const QString kWebDavInvalidAddress = QStringLiteral("请输入有效的 http 或 https WebDAV 地址");
const QString kCredentialsUnavailable = QStringLiteral("无法访问系统凭据存储。");

// The bare key name serves both stores: for the password it is the entry in the credential store
// and also the name of the older copy in the settings.
QString webDavKey(const settings_keys::Key& key) {
    return QString(key.name);
}

// The error's own text, trimmed; the operation's fallback when that is empty.
WebDavException describeWebDavError(const std::exception& error, const QString& fallback) {
    const QString text = QString::fromUtf8(error.what()).trimmed();
    return WebDavException(text.isEmpty() ? fallback : text);
}

// Normalises first, because loadConfig returns the values as stored. Both refusals come before a
// client exists, so an incomplete or invalid configuration causes no network traffic.
std::unique_ptr<webdav::WebDavClient> buildWebDavClient(const WebDavConfig& stored) {
    const WebDavConfig config = WebDavRepository::normalizeConfig(stored);
    // This has to be tested apart from the address, as isValidHttpUrl accepts an empty one.
    if (!config.isConfigured()) {
        throw WebDavException(kWebDavNotConfigured);
    }
    if (!isValidHttpUrl(config.baseUrl)) {
        throw WebDavException(kWebDavInvalidAddress);
    }
    webdav::WebDavOptions options;
    options.baseUrl = QUrl(config.baseUrl, QUrl::StrictMode);
    options.username = config.username;
    options.password = config.password;
    options.timeouts = {.connect = 10s, .send = 15s, .receive = 15s};
    return std::make_unique<webdav::WebDavClient>(std::move(options));
}

QString backupFolder() {
    return QString::fromLatin1(WebDavRepository::kBackupFolder);
}

// A path from our own listing: a direct member of the backup folder, nothing else.
void checkBackupPath(const QString& path) {
    // The slash belongs to the prefix, so a sibling such as "/varnette2/a.json" does not match.
    // "/varnette/a.json" leaves the name "a.json" and passes; "/varnette/x/a.json" leaves
    // "x/a.json" and is refused for its slash, "/varnette/" for its empty name. "." and ".." are
    // refused because they would name the folder itself or its parent.
    const QString inside = backupFolder() + QLatin1Char('/');
    const QString name = path.mid(inside.size());
    if (!path.startsWith(inside) || name.isEmpty() || name.contains(QLatin1Char('/')) ||
        name == QLatin1String(".") || name == QLatin1String("..")) {
        throw WebDavException(QStringLiteral("备份路径“%1”不在备份文件夹中。").arg(path));
    }
}

} // namespace

WebDavRepository::WebDavRepository(AppSettingsStore settings,
                                   std::shared_ptr<BiliCredentialStore> credentials)
    : m_settings(std::move(settings))
    , m_credentials(std::move(credentials)) {}

// The password stays exactly as given, since blanks at its ends can be part of it.
WebDavConfig WebDavRepository::normalizeConfig(WebDavConfig config) {
    config.baseUrl = normalizeWebAddress(config.baseUrl);
    config.username = config.username.trimmed();
    return config;
}

QCoro::Task<WebDavConfig> WebDavRepository::loadConfig() {
    // Copies in the coroutine frame: after a suspension the code uses only these and never reads a
    // member through this.
    AppSettingsStore settings = m_settings;
    const auto credentials = m_credentials;
    WebDavConfig config;
    config.baseUrl = settings.readString(settings_keys::webDavBaseUrl);
    config.username = settings.readString(settings_keys::webDavUsername);
    const QString key = webDavKey(settings_keys::webDavPassword);
    const QString plain = settings.readString(key, QString());
    try {
        // If the write throws, the older copy is still in the settings, so the next load finds it
        // and tries the move again.
        if (!plain.isEmpty()) {
            // An older version kept it here in the clear: move it, and delete the copy only
            // once the credential store took it.
            co_await credentials->write(key, plain);
            co_await settings.remove(key);
            // The deleted frame still holds the text until the file is rewritten.
            co_await settings.compact();
            config.password = plain;
            co_return config;
        }
        // No entry reads as an empty password, which matches saveConfig removing the entry when
        // the password is empty.
        config.password = (co_await credentials->read(key)).value_or(QString());
    } catch (const BiliCredentialStoreException& error) {
        throw describeWebDavError(error, kCredentialsUnavailable);
    }
    co_return config;
}

// The address is checked before the first write, so a refused one leaves the stored configuration
// as it was. An empty address is accepted, which lets the user clear the settings.
QCoro::Task<void> WebDavRepository::saveConfig(WebDavConfig given) {
    const WebDavConfig config = normalizeConfig(std::move(given));
    if (!config.baseUrl.isEmpty() && !isValidHttpUrl(config.baseUrl)) {
        throw WebDavException(kWebDavInvalidAddress);
    }
    AppSettingsStore settings = m_settings;
    const auto credentials = m_credentials;
    // The two settings writes and the credential store call are all issued before the first await;
    // the awaits below collect their results in turn.
    auto address = settings.writeString(webDavKey(settings_keys::webDavBaseUrl), config.baseUrl);
    auto user = settings.writeString(webDavKey(settings_keys::webDavUsername), config.username);
    auto password =
        config.password.isEmpty()
            ? credentials->remove(webDavKey(settings_keys::webDavPassword))
            : credentials->write(webDavKey(settings_keys::webDavPassword), config.password);
    co_await std::move(address);
    co_await std::move(user);
    // Only this await is translated, because it is the one that reports the credential store's
    // exception. Errors of the two settings writes pass through unchanged.
    try {
        co_await std::move(password);
    } catch (const BiliCredentialStoreException& error) {
        throw describeWebDavError(error, kCredentialsUnavailable);
    }
}

QCoro::Task<void> WebDavRepository::testConnection() {
    // Loading and building stay outside the try, so their errors keep their own type and text and
    // do not get the connection fallback.
    const auto client = buildWebDavClient(co_await loadConfig());
    try {
        co_await client->ping();
        // The test goes further than the ping and requests the backup folder too, so a successful
        // test can leave that folder on the server.
        co_await client->makeDirectories(backupFolder());
    } catch (const std::exception& error) {
        throw describeWebDavError(error, QStringLiteral("WebDAV 连接失败。"));
    }
}

QCoro::Task<QList<WebDavBackupItem>> WebDavRepository::listBackupFiles() {
    const auto client = buildWebDavClient(co_await loadConfig());
    QList<webdav::WebDavEntry> entries;
    try {
        // Requested before reading, so that a first listing on a new server finds a folder to
        // read.
        co_await client->makeDirectories(backupFolder());
        entries = co_await client->readDirectory(backupFolder());
    } catch (const std::exception& error) {
        throw describeWebDavError(error, QStringLiteral("读取 WebDAV 备份列表失败。"));
    }
    QList<WebDavBackupItem> items;
    for (const auto& entry : entries) {
        // The comparison is case-sensitive: "a.json" is listed, "a.JSON" is not.
        if (!entry.isDirectory && entry.name.endsWith(QLatin1String(".json"))) {
            items.append({entry.path, entry.name, entry.size, entry.modifiedAt});
        }
    }
    // An entry without a time counts as 0, the epoch, and so sorts behind entries dated after
    // 1970. The stable sort keeps the server's order among equal times.
    std::stable_sort(items.begin(), items.end(), [](const auto& left, const auto& right) {
        const qint64 a = left.modifiedAt ? left.modifiedAt->microsecondsSinceEpoch() : 0;
        const qint64 b = right.modifiedAt ? right.modifiedAt->microsecondsSinceEpoch() : 0;
        return a > b;
    });
    co_return items;
}

// Parameters of these coroutines are taken by value, so the frame owns them while it is suspended.
// The name is used as given apart from trimming; no ".json" is added, and listBackupFiles shows
// only names with that ending.
QCoro::Task<void> WebDavRepository::uploadFavoritesBackup(QString json, QString fileName) {
    const auto client = buildWebDavClient(co_await loadConfig());
    const QString name = fileName.trimmed();
    // Caught here to give a message about the file name; otherwise the path would be "/varnette/"
    // and checkBackupPath would complain about a path.
    if (name.isEmpty()) {
        throw WebDavException(QStringLiteral("备份文件名不能为空。"));
    }
    const QString path = backupFolder() + QLatin1Char('/') + name;
    try {
        // Runs before makeDirectories, so a refused name changes nothing on the server.
        checkBackupPath(path);
        co_await client->makeDirectories(backupFolder());
        co_await client->write(path, json.toUtf8());
    } catch (const std::exception& error) {
        throw describeWebDavError(error, QStringLiteral("上传 WebDAV 备份失败。"));
    }
}

// Expects the full path of a listed item, not a bare file name: "a.json" alone lacks the folder
// prefix and is refused.
QCoro::Task<QByteArray> WebDavRepository::downloadBackupBytes(QString path) {
    const auto client = buildWebDavClient(co_await loadConfig());
    try {
        checkBackupPath(path);
        co_return co_await client->read(path);
    } catch (const std::exception& error) {
        throw describeWebDavError(error, QStringLiteral("下载 WebDAV 备份失败。"));
    }
}

QCoro::Task<void> WebDavRepository::deleteBackup(QString path) {
    const auto client = buildWebDavClient(co_await loadConfig());
    try {
        // The check keeps the removal to a single member of the backup folder; the folder path
        // itself is refused as well.
        checkBackupPath(path);
        co_await client->remove(path);
    } catch (const std::exception& error) {
        throw describeWebDavError(error, QStringLiteral("删除 WebDAV 备份失败。"));
    }
}

std::unique_ptr<WebDavRepository> makeWebDavRepository(state::ProviderRef& ref) {
    return std::make_unique<WebDavRepository>(ref.watch(appSettingsStoreProvider),
                                              ref.watch(webDavCredentialStoreProvider));
}

} // namespace varnette::app
