/*
 * Joins the WebDAV repository with the export and import of the transfer controller. An upload
 * builds the export and stores it under a name made from the current time. A restore takes two
 * calls: one downloads a backup for its preview, the next downloads it again and imports the
 * chosen parts in the favourites' turn.
 */
#include "app/feature/setting/logic/webdav_logic.h"

#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/setting/logic/app_transfer_controller.h"
#include "app/feature/setting/logic/backup_file_name.h"
#include "app/feature/setting/logic/import_then_reload.h"
#include "platform/state/provider_ref.h"

namespace varnette::app {

WebDavLogic::WebDavLogic(WebDavRepository& repository, AppTransferController& transfer,
                         FavoritesController& favorites)
    : m_repository(repository)
    , m_transfer(transfer)
    , m_favorites(favorites) {}

QCoro::Task<void> WebDavLogic::uploadCurrentFavoritesBackup() {
    // Taken into the coroutine before the wait, so the rest does not read this object's members.
    WebDavRepository& repository = m_repository;
    const QString json = co_await m_transfer.buildExportJson();
    // The name is made once the export is ready, so its time is that of the upload's start.
    co_await repository.uploadFavoritesBackup(json, buildBackupFileName());
}

QCoro::Task<AppImportPreview> WebDavLogic::downloadBackupPreview(QString path) {
    AppTransferController& transfer = m_transfer;
    const QByteArray bytes = co_await m_repository.downloadBackupBytes(path);
    co_return co_await transfer.previewImport(bytes);
}

QCoro::Task<void> WebDavLogic::importBackup(bool importLikedCollection, bool importSettings,
                                            QString path, QSet<QString> selectedCollectionIds) {
    AppTransferController& transfer = m_transfer;
    FavoritesController& favorites = m_favorites;
    // A failed download ends here, before the favourites are touched.
    const QByteArray bytes = co_await m_repository.downloadBackupBytes(path);
    // The closure owns copies of the bytes and the choices, because the import may have to wait
    // for its turn; the transfer controller is only referenced and must live until it has run.
    std::function<QCoro::Task<void>()> import = [&transfer, bytes, importLikedCollection,
                                                 importSettings, selectedCollectionIds] {
        return transfer.importBytes(bytes, importLikedCollection, importSettings,
                                    selectedCollectionIds);
    };
    co_await importThenReloadFavorites(std::move(import), favorites);
}

std::unique_ptr<WebDavLogic> makeWebDavLogic(state::ProviderRef& ref) {
    return std::make_unique<WebDavLogic>(ref.watch(webDavRepositoryProvider),
                                         ref.watch(appTransferControllerProvider),
                                         ref.watch(favoritesControllerProvider));
}

} // namespace varnette::app
