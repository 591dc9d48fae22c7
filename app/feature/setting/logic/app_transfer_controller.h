/*
 * Hands the transfer repository's export and import tasks to callers, which get the controller
 * through an auto-disposed provider. An export is first built as JSON text and then saved to a
 * path. An import goes the other way: the bytes are previewed, then passed again together with the
 * parts the user chose.
 */
#pragma once

#include "app/feature/setting/data/app_transfer_repository.h"
#include "platform/state/provider.h"

#include <memory>

namespace varnette::app {

// The export and import operations for the screens; holds no state and forwards each call.
class AppTransferController {
public:
    explicit AppTransferController(AppTransferRepository& repository)
        : m_repository(repository) {}
    AppTransferController(const AppTransferController&) = delete;
    AppTransferController& operator=(const AppTransferController&) = delete;

    // None of these methods is a coroutine itself: the task returned is the repository's own, and
    // its failures reach the caller unchanged.
    QCoro::Task<QString> buildExportJson() { return m_repository.buildExportJson(); }
    QCoro::Task<void> saveExportToPath(QString json, QString path) {
        return m_repository.saveExportToPath(std::move(json), std::move(path));
    }
    QCoro::Task<AppImportPreview> previewImport(QByteArray bytes) {
        return m_repository.previewImport(std::move(bytes));
    }
    QCoro::Task<void> importBytes(QByteArray bytes, bool importLikedCollection, bool importSettings,
                                  QSet<QString> selectedCollectionIds) {
        return m_repository.importBytes(std::move(bytes), importLikedCollection, importSettings,
                                        std::move(selectedCollectionIds));
    }

private:
    // Not owned; it has to outlive the controller and the tasks started through it.
    AppTransferRepository& m_repository;
};

inline const state::Provider<AppTransferController> appTransferControllerProvider{
    "appTransferControllerProvider",
    [](state::ProviderRef& ref) {
        return std::make_unique<AppTransferController>(ref.watch(appTransferRepositoryProvider));
    },
    state::Lifetime::AutoDispose};

} // namespace varnette::app
