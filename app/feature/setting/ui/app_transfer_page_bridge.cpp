/*
 * Connects the transfer page to the export, import and WebDAV operations, running each as a
 * coroutine and publishing its progress through members and change signals. A local or remote
 * import goes through the same steps: preview, a question to the user, the import in the
 * favourites' turn and, if settings were chosen, a refresh of their controllers. The WebDAV
 * actions save the typed configuration before they contact the server. As the page can close
 * during a wait, tasks hold a guarded pointer to it and check that before touching its members.
 */
#include "app/feature/setting/ui/app_transfer_page_bridge.h"

#include "app/common/failure_text.h"
#include "app/common/formatters.h"
#include "app/common/toast_util.h"
#include "app/core/host_plugins/file_picker_plugin.h"
#include "app/core/host_plugins/plugin_names.h"
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/core/theme/appearance_setting_logic.h"
#include "app/core/theme/theme_logic.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/player/logic/player_audio_quality_preference_logic.h"
#include "app/feature/player/logic/player_settings_logic.h"
#include "app/feature/setting/domain/url_text_input.h"
#include "app/feature/setting/logic/app_transfer_controller.h"
#include "app/feature/setting/logic/backup_file_name.h"
#include "app/feature/setting/logic/import_then_reload.h"
#include "app/feature/setting/logic/webdav_logic.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"

#include <QFile>
#include <QPointer>
#include <QStringList>
#include <exception>
#include <qcoro/qcorosignal.h>

namespace varnette::app {

namespace {

// Chooses the busy flag, the texts and the step that follows the save in runWebDavAction.
enum TransferWebDavAction { kSaveAction = 0, kTestAction = 1, kUploadAction = 2 };

} // namespace

// Needed after an import that wrote settings: these controllers hold values read earlier and would
// go on showing them until they are rebuilt.
void refreshImportedSettings(state::ProviderContainer& container) {
    container.invalidate(themeLogicProvider);
    container.invalidate(appearanceSettingLogicProvider);
    container.invalidate(playerSettingsLogicProvider);
    container.invalidate(playerAudioQualityPreferenceLogicProvider);
}

AppTransferPageBridge::AppTransferPageBridge(QObject* parent)
    : ScreenBridge(QStringLiteral("AppTransferPage"), QStringLiteral("the transfer page"), parent) {
}

AppTransferPageBridge::~AppTransferPageBridge() {
    // A dialog still waiting ends without a decision.
    Q_EMIT importAnswered(false);
}

void AppTransferPageBridge::attached(state::ProviderContainer&) {
    async::spawn(loadConfig(), "load the WebDAV configuration");
}

// Fills the fields from the stored configuration. When loading fails, the members keep their
// values and no change is signalled.
QCoro::Task<void> AppTransferPageBridge::loadConfig() {
    // Turns null when the page is destroyed, which can happen during any wait. The container is
    // kept as a local for the same reason: it is still needed when `this` may no longer be used.
    QPointer<AppTransferPageBridge> self(this);
    state::ProviderContainer& container = *this->container();
    // The logic is disposed automatically, so this watch keeps it alive until the coroutine ends,
    // across the waits on its tasks.
    const state::Subscription holding = container.watch(webDavLogicProvider);
    WebDavConfig config;
    try {
        config = co_await container.read(webDavLogicProvider).loadConfig();
    } catch (const std::exception& error) {
        if (self) {
            ToastUtil::show(screenFailureText(error));
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    m_baseUrl = config.baseUrl;
    m_username = config.username;
    m_password = config.password;
    Q_EMIT configChanged();
}

QVariantMap AppTransferPageBridge::parseAddress(const QString& value) {
    const ParsedHttpUrl parsed = parseHttpUrl(value);
    return {{QStringLiteral("scheme"), parsed.scheme},
            {QStringLiteral("remainder"), parsed.remainder}};
}

QString AppTransferPageBridge::composeAddress(const QString& remainder, const QString& scheme) {
    return composeHttpUrl(remainder, scheme);
}

// Builds the dialog's texts from the preview alone. A collection of 12 songs whose name is already
// taken gets the subtitle "12 首 · 导入时会自动创建副本".
ImportDialogTexts AppTransferPageBridge::dialogTexts(const AppImportPreview& preview) {
    QVariantList rows;
    for (const auto& collection : preview.collections) {
        // The liked collection has its own count and subtitle in the result, so it gets no row
        // among the others.
        if (collection.isLikedCollection) {
            continue;
        }
        QString subtitle = QString::number(collection.itemCount) + QStringLiteral(" 首");
        if (collection.hasNameConflict) {
            subtitle += QStringLiteral(" · 导入时会自动创建副本");
        }
        rows.append(QVariant::fromValue(ImportCollectionRow{
            .id = collection.sourceCollectionId, .name = collection.name, .subtitle = subtitle}));
    }
    QStringList conflicts;
    // A second pass over all collections, the liked one included, since the conflict line is not
    // tied to the rows.
    for (const auto& collection : preview.collections) {
        if (collection.hasNameConflict) {
            conflicts.append(collection.name);
        }
    }
    return {
        .summary = QStringLiteral("我喜欢 %1 首，自建歌单 %2 个，歌曲 %3 首。")
                       .arg(preview.likedItemCount)
                       .arg(preview.customCollectionCount)
                       .arg(preview.totalEntryCount),
        .conflicts = conflicts.isEmpty() ? QString()
                                         : QStringLiteral("检测到同名歌单：") +
                                               conflicts.join(QStringLiteral("、")),
        .hasSettings = preview.hasSettings,
        .likedCount = preview.likedItemCount,
        .likedSubtitle = QStringLiteral("会合并 %1 首歌曲到当前我喜欢").arg(preview.likedItemCount),
        .collections = rows,
    };
}

// A preview is present only while askImport waits for an answer; at other times the dialog gets
// empty texts.
ImportDialogTexts AppTransferPageBridge::importDialog() const {
    return m_preview ? dialogTexts(*m_preview) : ImportDialogTexts();
}

QString AppTransferPageBridge::formatRemoteTime(const std::optional<time::DateTime>& time) {
    if (!time) {
        return QStringLiteral("未知时间");
    }
    // "2024-05-01T09:03:04.000" gives "2024-05-01" from the first 10 characters and "09:03" from
    // the 5 after the "T", joined as "2024-05-01 09:03".
    const QString iso = time->toLocal().toIso8601();
    return iso.left(10) + QLatin1Char(' ') + iso.mid(11, 5);
}

QVariantList AppTransferPageBridge::backups() const {
    QVariantList rows;
    for (const auto& item : m_backups) {
        rows.append(QVariant::fromValue(
            RemoteBackupRow{.path = item.path,
                            .name = item.name,
                            .subtitle = formatRemoteTime(item.modifiedAt) + QStringLiteral(" · ") +
                                        formatBytes(item.size)}));
    }
    return rows;
}

// `flag` is one of the page's own busy members. They share one signal, sent only on a real change.
void AppTransferPageBridge::setBusy(bool& flag, bool value) {
    if (flag != value) {
        flag = value;
        Q_EMIT busyChanged();
    }
}

// Makes a configuration from the typed fields, or shows a toast and gives none. User name and
// password are taken as typed.
std::optional<WebDavConfig> AppTransferPageBridge::checkedConfig(const QString& address,
                                                                 const QString& user,
                                                                 const QString& pass) {
    const WebDavConfig config{normalizeWebAddress(address), user, pass};
    if (!config.baseUrl.isEmpty() && !isValidHttpUrl(config.baseUrl)) {
        ToastUtil::show(QStringLiteral("请输入有效的 http 或 https WebDAV 地址"));
        return std::nullopt;
    }
    return config;
}

// Runs one of the three buttons. The steps differ only after the save; the flag, the toasts and
// the update of the fields are shared.
QCoro::Task<void> AppTransferPageBridge::runWebDavAction(WebDavConfig config, int action) {
    QPointer<AppTransferPageBridge> self(this);
    state::ProviderContainer& container = *this->container();
    // Each action has its own flag, so a second press of the same button is ignored while a
    // different action may still start. The flag is tested and set before the first wait, which
    // leaves no gap for a second run.
    bool& flag = action == kSaveAction ? m_saving : action == kTestAction ? m_testing : m_uploading;
    if (flag) {
        co_return;
    }
    setBusy(flag, true);
    const state::Subscription holding = container.watch(webDavLogicProvider);
    const QString success = action == kSaveAction   ? QStringLiteral("WebDAV 配置已保存")
                            : action == kTestAction ? QStringLiteral("WebDAV 连接成功")
                                                    : QStringLiteral("已上传当前收藏到 WebDAV");
    const QString prefix = action == kSaveAction   ? QStringLiteral("保存 WebDAV 配置失败：")
                           : action == kTestAction ? QStringLiteral("WebDAV 连接失败：")
                                                   : QStringLiteral("上传 WebDAV 备份失败：");
    try {
        // The test and the upload take no configuration as an argument, so the typed one has to be
        // stored first. It stays stored when the step after it fails.
        co_await container.read(webDavLogicProvider).saveConfig(config);
        if (action == kTestAction) {
            co_await container.read(webDavLogicProvider).testConnection();
        } else if (action == kUploadAction) {
            co_await container.read(webDavLogicProvider).uploadCurrentFavoritesBackup();
        }
        if (self) {
            // Reached only when the whole action succeeded. The members are set before the signal
            // because the page reads them when it arrives.
            m_baseUrl = config.baseUrl;
            m_username = config.username;
            m_password = config.password;
            Q_EMIT configChanged();
            ToastUtil::show(success);
        }
    } catch (const std::exception& error) {
        if (self) {
            ToastUtil::show(prefix + screenFailureText(error));
        }
    }
    // `flag` refers to a member of the page, so it may be touched only while the page exists.
    if (self) {
        setBusy(flag, false);
    }
}

void AppTransferPageBridge::saveWebDav(const QString& address, const QString& user,
                                       const QString& pass) {
    // The address is checked first, so an invalid one shows its toast even when no container is
    // attached; without a container nothing is started.
    if (const auto config = checkedConfig(address, user, pass); config && container()) {
        async::spawn(runWebDavAction(*config, kSaveAction), "save the WebDAV configuration");
    }
}

void AppTransferPageBridge::testWebDav(const QString& address, const QString& user,
                                       const QString& pass) {
    if (const auto config = checkedConfig(address, user, pass); config && container()) {
        async::spawn(runWebDavAction(*config, kTestAction), "test the WebDAV connection");
    }
}

void AppTransferPageBridge::uploadToWebDav(const QString& address, const QString& user,
                                           const QString& pass) {
    if (const auto config = checkedConfig(address, user, pass); config && container()) {
        async::spawn(runWebDavAction(*config, kUploadAction), "upload a WebDAV backup");
    }
}

// Asks for a folder, builds the export and writes it there. A second call does nothing while one
// is running, the folder dialog included.
void AppTransferPageBridge::exportToFile() {
    if (!container() || m_exporting) {
        return;
    }
    // The page and the container are passed as parameters, not captured: the lambda object is a
    // temporary, while parameters live in the coroutine's frame across its waits.
    async::spawn(
        [](QPointer<AppTransferPageBridge> self,
           state::ProviderContainer* container) -> QCoro::Task<void> {
            // No check is needed yet, as this runs before the first wait.
            self->setBusy(self->m_exporting, true);
            const state::Subscription holding = container->watch(appTransferControllerProvider);
            try {
                auto& picker = container->read(pluginRegistryProvider)
                                   ->require<FilePickerPlugin>(plugin_names::filePicker);
                const auto folder =
                    co_await picker.pickFolderToExportTo(QStringLiteral("选择导出目录"));
                // Without a chosen folder the task ends with no file and no toast. With one, the
                // export is finished even if the page closes meanwhile; only the toasts need the
                // page.
                if (folder) {
                    auto& transfer = container->read(appTransferControllerProvider);
                    const QString json = co_await transfer.buildExportJson();
                    // A folder "/data" at 09:03:04 on 1 May 2024 gives
                    // "/data/varnette-backup-20240501-090304.json".
                    const QString path = *folder + QLatin1Char('/') + buildBackupFileName();
                    co_await container->read(appTransferControllerProvider)
                        .saveExportToPath(json, path);
                    if (self) {
                        ToastUtil::show(QStringLiteral("已导出到 ") + path);
                    }
                }
            } catch (const std::exception& error) {
                if (self) {
                    ToastUtil::show(QStringLiteral("导出失败：") + screenFailureText(error));
                }
            }
            if (self) {
                self->setBusy(self->m_exporting, false);
            }
        }(QPointer(this), container()),
        "export to a file");
}

// Shows the import dialog and waits for its answer. None means that the user cancelled or the page
// went away; otherwise the choices are those decideImport stored.
QCoro::Task<std::optional<AppTransferPageBridge::Decision>>
AppTransferPageBridge::askImport(AppImportPreview preview) {
    QPointer<AppTransferPageBridge> self(this);
    m_preview = preview;
    Q_EMIT importDialogChanged();
    // Resumed by decideImport, cancelImport or the page's destructor, which all send this signal.
    const bool decided = co_await qCoro(this, &AppTransferPageBridge::importAnswered);
    if (!self) {
        co_return std::nullopt;
    }
    // Clearing the preview empties the dialog and also closes the door to late answers, since
    // decideImport and cancelImport do nothing without one.
    m_preview.reset();
    Q_EMIT importDialogChanged();
    if (!decided) {
        co_return std::nullopt;
    }
    co_return m_decision;
}

void AppTransferPageBridge::decideImport(bool importLiked, bool importSettings,
                                         const QStringList& ids) {
    // An answer with nothing chosen is ignored and the dialog keeps waiting, so an accepted
    // decision names at least one part to import.
    if (!m_preview || !(importLiked || importSettings || !ids.isEmpty())) {
        return;
    }
    // Stored before the signal, because the waiting askImport reads it when it resumes. The set
    // drops repeated ids.
    m_decision = {importLiked, importSettings, QSet<QString>(ids.begin(), ids.end())};
    Q_EMIT importAnswered(true);
}

void AppTransferPageBridge::cancelImport() {
    if (m_preview) {
        Q_EMIT importAnswered(false);
    }
}

// Previews the bytes, asks the user and imports those same bytes, so what was shown is what gets
// imported. Failures are not caught here; importFromFile turns them into a toast.
QCoro::Task<void> AppTransferPageBridge::runLocalImport(QByteArray bytes) {
    QPointer<AppTransferPageBridge> self(this);
    state::ProviderContainer& container = *this->container();
    const state::Subscription holding = container.watch(appTransferControllerProvider);
    const AppImportPreview preview =
        co_await container.read(appTransferControllerProvider).previewImport(bytes);
    if (!self) {
        co_return;
    }
    const auto decision = co_await askImport(preview);
    if (!decision) {
        co_return;
    }
    // The bytes and the decision are copied into the closure, which may wait for the favourites'
    // turn. The controller is looked up when the import runs, and `holding` keeps it alive until
    // then.
    std::function<QCoro::Task<void>()> import = [&container, bytes, chosen = *decision] {
        return container.read(appTransferControllerProvider)
            .importBytes(bytes, chosen.importLiked, chosen.importSettings, chosen.ids);
    };
    co_await importThenReloadFavorites(std::move(import),
                                       container.read(favoritesControllerProvider));
    // Done before the page check, because the controllers belong to the container and outlast the
    // page.
    if (decision->importSettings) {
        refreshImportedSettings(container);
    }
    if (self) {
        ToastUtil::show(QStringLiteral("数据导入完成"));
    }
}

// The busy flag stays set from the file dialog through the import dialog to the end of the import,
// so a second import from a file cannot start in between.
void AppTransferPageBridge::importFromFile() {
    if (!container() || m_importing) {
        return;
    }
    async::spawn(
        [](QPointer<AppTransferPageBridge> self,
           state::ProviderContainer* container) -> QCoro::Task<void> {
            self->setBusy(self->m_importing, true);
            try {
                auto& picker = container->read(pluginRegistryProvider)
                                   ->require<FilePickerPlugin>(plugin_names::filePicker);
                const QStringList filters{QStringLiteral("JSON (*.json)")};
                const auto path =
                    co_await picker.pickFileToImport(QStringLiteral("选择导入文件"), filters);
                // A cancelled dialog or a closed page ends the task quietly, before the file is
                // opened.
                if (path && self) {
                    QFile file(*path);
                    if (!file.open(QIODevice::ReadOnly)) {
                        // Thrown so that the catch below shows it with the same prefix as other
                        // import failures.
                        throw std::runtime_error("读取导入文件失败。");
                    }
                    co_await self->runLocalImport(file.readAll());
                }
            } catch (const std::exception& error) {
                if (self) {
                    ToastUtil::show(QStringLiteral("导入失败：") + screenFailureText(error));
                }
            }
            if (self) {
                self->setBusy(self->m_importing, false);
            }
        }(QPointer(this), container()),
        "import a file");
}

// Lists the backups for the remote dialog. The first signal shows the loading state with any old
// error cleared, the second shows the outcome.
QCoro::Task<void> AppTransferPageBridge::loadBackups() {
    QPointer<AppTransferPageBridge> self(this);
    state::ProviderContainer& container = *this->container();
    const state::Subscription holding = container.watch(webDavLogicProvider);
    m_remoteLoading = true;
    m_remoteError.clear();
    Q_EMIT remoteDialogChanged();
    try {
        const auto items = co_await container.read(webDavLogicProvider).listBackups();
        if (self) {
            m_backups = items;
        }
    } catch (const std::exception& error) {
        // The earlier list is left as it was, so a failed refresh shows its error without emptying
        // the rows.
        if (self) {
            m_remoteError = screenFailureText(error);
        }
    }
    if (self) {
        m_remoteLoading = false;
        Q_EMIT remoteDialogChanged();
    }
}

// Saves the typed configuration, then opens the dialog and fills it. The listing takes no
// configuration of its own, so the save has to come first; if it fails, the dialog stays closed.
void AppTransferPageBridge::openRemoteImport(const QString& address, const QString& user,
                                             const QString& pass) {
    const auto config = checkedConfig(address, user, pass);
    if (!config || !container()) {
        return;
    }
    async::spawn(
        [](QPointer<AppTransferPageBridge> self, state::ProviderContainer* container,
           WebDavConfig config) -> QCoro::Task<void> {
            const state::Subscription holding = container->watch(webDavLogicProvider);
            try {
                co_await container->read(webDavLogicProvider).saveConfig(config);
            } catch (const std::exception& error) {
                if (self) {
                    ToastUtil::show(QStringLiteral("读取远程备份失败：") +
                                    screenFailureText(error));
                }
                co_return;
            }
            if (!self) {
                co_return;
            }
            // The fields keep what was just saved: the page reads every field back on a
            // change of the configuration.
            self->m_baseUrl = config.baseUrl;
            self->m_username = config.username;
            self->m_password = config.password;
            Q_EMIT self->configChanged();
            // No signal is needed here: loadBackups sends one before its first wait, which shows
            // the dialog open, empty and loading. Clearing the list keeps rows of an earlier
            // server from appearing.
            self->m_remoteShown = true;
            self->m_backups.clear();
            co_await self->loadBackups();
        }(QPointer(this), container(), *config),
        "open the remote import");
}

void AppTransferPageBridge::refreshBackups() {
    // loadBackups sets this flag before its first wait, so repeated refreshes do not pile up.
    if (container() && !m_remoteLoading) {
        async::spawn(loadBackups(), "list the WebDAV backups");
    }
}

// Only hides the dialog; a running listing goes on and the rows are kept.
void AppTransferPageBridge::closeRemoteDialog() {
    m_remoteShown = false;
    Q_EMIT remoteDialogChanged();
}

void AppTransferPageBridge::deleteBackup(const QString& path) {
    // The path being deleted serves as the lock too: while it is set, another deletion is ignored.
    if (!container() || !m_deletingPath.isEmpty()) {
        return;
    }
    async::spawn(
        [](QPointer<AppTransferPageBridge> self, state::ProviderContainer* container,
           QString path) -> QCoro::Task<void> {
            const state::Subscription holding = container->watch(webDavLogicProvider);
            self->m_deletingPath = path;
            Q_EMIT self->remoteDialogChanged();
            try {
                co_await container->read(webDavLogicProvider).deleteBackup(path);
                if (self) {
                    // The row is removed locally, which spares a new listing. It goes only after
                    // the server's deletion succeeded, so a failure leaves it in place.
                    self->m_backups.removeIf(
                        [&path](const auto& item) { return item.path == path; });
                    ToastUtil::show(QStringLiteral("已删除远程备份"));
                }
            } catch (const std::exception& error) {
                if (self) {
                    ToastUtil::show(QStringLiteral("删除远程备份失败：") +
                                    screenFailureText(error));
                }
            }
            // Cleared after success and failure alike, or no further deletion could start. The
            // signal also publishes the shortened list.
            if (self) {
                self->m_deletingPath.clear();
                Q_EMIT self->remoteDialogChanged();
            }
        }(QPointer(this), container(), path),
        "delete a WebDAV backup");
}

// Downloads a preview, asks the user and lets the WebDAV logic fetch and import the file. The item
// is a copy, so changes to the list during the waits do not affect it.
QCoro::Task<void> AppTransferPageBridge::runRemoteImport(WebDavBackupItem item) {
    QPointer<AppTransferPageBridge> self(this);
    state::ProviderContainer& container = *this->container();
    const state::Subscription holding = container.watch(webDavLogicProvider);
    setBusy(m_remoteImporting, true);
    try {
        const AppImportPreview preview =
            co_await container.read(webDavLogicProvider).downloadBackupPreview(item.path);
        if (!self) {
            // The busy flag needs no reset here, as it went away with the page.
            co_return;
        }
        const auto decision = co_await askImport(preview);
        // A cancelled dialog skips the import but still reaches the reset of the flag below.
        if (decision) {
            co_await container.read(webDavLogicProvider)
                .importBackup(decision->importLiked, decision->importSettings, item.path,
                              decision->ids);
            // The settings were written whether or not the page is still shown: the
            // controllers read them again either way; only the toast needs the page.
            if (decision->importSettings) {
                refreshImportedSettings(container);
            }
            if (self) {
                ToastUtil::show(QStringLiteral("WebDAV 数据导入完成"));
            }
        }
    } catch (const std::exception& error) {
        if (self) {
            ToastUtil::show(QStringLiteral("WebDAV 导入失败：") + screenFailureText(error));
        }
    }
    if (self) {
        setBusy(m_remoteImporting, false);
    }
}

// Starts the import of the listed backup with this path. An unknown path, a missing container or a
// remote import already running leaves the dialog as it is.
void AppTransferPageBridge::chooseBackup(const QString& path) {
    for (const auto& item : m_backups) {
        if (item.path == path && container() && !m_remoteImporting) {
            // Closed first, so the import dialog does not open over the list. This leaves the rows
            // alone, so `item` is still valid when it is copied into the task.
            closeRemoteDialog();
            async::spawn(runRemoteImport(item), "import a WebDAV backup");
            return;
        }
    }
}

} // namespace varnette::app
