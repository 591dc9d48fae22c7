#pragma once

#include "app/core/settings/app_settings_store.h"
#include "app/feature/favorites/data/favorites_local_repository.h"
#include "app/feature/setting/domain/app_import_preview.h"
#include "app/feature/setting/domain/app_transfer_bundle.h"
#include "platform/state/provider.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// Export and import of the favourites and the six transferred settings as one JSON file.
class AppTransferRepository {
public:
    // The favourites as the store holds them, from memory: the favourites controller's state,
    // which an import reads in the controller's turn, so no change lands between the read and
    // the replacement.
    using CurrentFavorites = std::function<FavoritesState()>;

    // `favorites` takes the import's replacement; `clock` gives the current UTC time (tests fix
    // it); the local time is the same instant.
    AppTransferRepository(std::shared_ptr<FavoritesLocalRepository> favorites,
                          CurrentFavorites currentFavorites, AppSettingsStore settings,
                          std::function<time::DateTime()> clock = time::DateTime::nowUtc);
    AppTransferRepository(const AppTransferRepository&) = delete;
    AppTransferRepository& operator=(const AppTransferRepository&) = delete;

    // The bundle of the current favourites and settings, indented by two spaces.
    QCoro::Task<QString> buildExportJson();
    // Writes the text as UTF-8, creating missing folders; a file of that name is replaced
    // only once the new one is complete on disk. Throws AppTransferFileError.
    QCoro::Task<void> saveExportToPath(QString json, QString path);
    // Reads and cleans the file and compares it with the current favourites; changes nothing.
    QCoro::Task<AppImportPreview> previewImport(QByteArray bytes);
    // Merges the chosen parts into the favourites (written in one replaceAll, which puts the
    // old favourites back when a write fails), then writes the settings when chosen.
    QCoro::Task<void> importBytes(QByteArray bytes, bool importLikedCollection, bool importSettings,
                                  QSet<QString> selectedCollectionIds);

    // The favourites part of an export of `state`: memberships by collection id, then newest
    // first; the entries they name by item id; "liked" first, then oldest created first.
    static FavoritesTransferBundle buildExportBundle(const FavoritesState& state,
                                                     time::DateTime exportedAt);

private:
    TransferSettings readExportedSettings() const;
    // The clock in local time, as a function of its own for work that runs on another thread.
    std::function<time::DateTime()> localClock() const {
        return [clock = m_clock] { return clock().toLocal(); };
    }

    std::shared_ptr<FavoritesLocalRepository> m_favorites;
    CurrentFavorites m_currentFavorites;
    AppSettingsStore m_settings;
    std::function<time::DateTime()> m_clock;
};

// A file of the export that could not be written; the message is the file system's.
class AppTransferFileError : public std::runtime_error {
public:
    explicit AppTransferFileError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

std::unique_ptr<AppTransferRepository> makeAppTransferRepository(state::ProviderRef& ref);

inline const state::Provider<AppTransferRepository> appTransferRepositoryProvider{
    "appTransferRepositoryProvider", makeAppTransferRepository, state::Lifetime::AutoDispose};

} // namespace varnette::app
