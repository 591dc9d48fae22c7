#pragma once

#include "app/feature/setting/data/webdav_repository.h"
#include "app/feature/setting/domain/app_import_preview.h"
#include "platform/state/provider.h"

#include <QSet>
#include <memory>

namespace varnette::app {

class AppTransferController;
class FavoritesController;

// The WebDAV backups for the data transfer page: the configuration, the server operations and
// the export and import of a backup through the transfer controller.
class WebDavLogic {
public:
    WebDavLogic(WebDavRepository& repository, AppTransferController& transfer,
                FavoritesController& favorites);
    WebDavLogic(const WebDavLogic&) = delete;
    WebDavLogic& operator=(const WebDavLogic&) = delete;

    QCoro::Task<WebDavConfig> loadConfig() { return m_repository.loadConfig(); }
    QCoro::Task<void> saveConfig(WebDavConfig config) {
        return m_repository.saveConfig(std::move(config));
    }
    QCoro::Task<void> testConnection() { return m_repository.testConnection(); }
    QCoro::Task<QList<WebDavBackupItem>> listBackups() { return m_repository.listBackupFiles(); }
    QCoro::Task<void> uploadCurrentFavoritesBackup();
    QCoro::Task<AppImportPreview> downloadBackupPreview(QString path);
    // Downloads the file again, imports it and reloads the favourites; refreshing the
    // settings' controllers is the caller's.
    QCoro::Task<void> importBackup(bool importLikedCollection, bool importSettings, QString path,
                                   QSet<QString> selectedCollectionIds);
    QCoro::Task<void> deleteBackup(QString path) {
        return m_repository.deleteBackup(std::move(path));
    }

private:
    WebDavRepository& m_repository;
    AppTransferController& m_transfer;
    FavoritesController& m_favorites;
};

std::unique_ptr<WebDavLogic> makeWebDavLogic(state::ProviderRef& ref);

inline const state::Provider<WebDavLogic> webDavLogicProvider{
    "webDavLogicProvider", makeWebDavLogic, state::Lifetime::AutoDispose};

} // namespace varnette::app
