#pragma once

#include "app/core/bili/bili_credential_store.h"
#include "app/core/settings/app_settings_store.h"
#include "app/feature/setting/domain/webdav_config.h"
#include "platform/state/provider.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The WebDAV server of the backups and its configuration: address and user name in "prefs",
// the password in the desktop's credential store (a copy an older version left in "prefs" is
// moved there). Every server operation makes its own client from the stored configuration;
// every failure is a WebDavException with the text the page shows.
class WebDavRepository {
public:
    static constexpr auto kBackupFolder = "/varnette";

    WebDavRepository(AppSettingsStore settings, std::shared_ptr<BiliCredentialStore> credentials);
    WebDavRepository(const WebDavRepository&) = delete;
    WebDavRepository& operator=(const WebDavRepository&) = delete;

    // As stored (not normalised); the password empty when the store has none.
    QCoro::Task<WebDavConfig> loadConfig();
    // Normalised (address trimmed without trailing "/", user name trimmed), then stored. An
    // address that is not a plain http(s) address (user-info included) is refused.
    QCoro::Task<void> saveConfig(WebDavConfig config);

    QCoro::Task<void> testConnection();
    // The ".json" files of the backup folder, newest first (no time: last).
    QCoro::Task<QList<WebDavBackupItem>> listBackupFiles();
    QCoro::Task<void> uploadFavoritesBackup(QString json, QString fileName);
    QCoro::Task<QByteArray> downloadBackupBytes(QString path);
    QCoro::Task<void> deleteBackup(QString path);

    static WebDavConfig normalizeConfig(WebDavConfig config);

private:
    AppSettingsStore m_settings;
    std::shared_ptr<BiliCredentialStore> m_credentials;
};

// The desktop's credential store for the WebDAV password; tests put another in its place.
extern const state::Provider<std::shared_ptr<BiliCredentialStore>> webDavCredentialStoreProvider;

std::unique_ptr<WebDavRepository> makeWebDavRepository(state::ProviderRef& ref);

inline const state::Provider<WebDavRepository> webDavRepositoryProvider{
    "webDavRepositoryProvider", makeWebDavRepository, state::Lifetime::AutoDispose};

} // namespace varnette::app
