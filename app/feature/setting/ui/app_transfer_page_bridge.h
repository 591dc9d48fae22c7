#pragma once

#include "app/common/screen_bridge.h"
#include "app/feature/setting/domain/app_import_preview.h"
#include "app/feature/setting/domain/webdav_config.h"
#include "app/feature/setting/ui/app_transfer_rows.h"

#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The data transfer page as QML sees it, the element `AppTransferPageBridge`: the WebDAV
// fields, a busy flag per button, the import dialog's choices and the remote backup list. Every
// operation runs here; the page only draws and forwards taps. Toasts and the page's own state
// change only while the bridge (the page) lives; the settings' controllers are refreshed after
// an import of settings whether or not the page is still shown.
class AppTransferPageBridge : public ScreenBridge {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString webDavBaseUrl READ webDavBaseUrl NOTIFY configChanged)
    Q_PROPERTY(QString username READ username NOTIFY configChanged)
    Q_PROPERTY(QString password READ password NOTIFY configChanged)
    Q_PROPERTY(bool isExporting READ isExporting NOTIFY busyChanged)
    Q_PROPERTY(bool isImporting READ isImporting NOTIFY busyChanged)
    Q_PROPERTY(bool isTestingWebDav READ isTestingWebDav NOTIFY busyChanged)
    Q_PROPERTY(bool isSavingWebDav READ isSavingWebDav NOTIFY busyChanged)
    Q_PROPERTY(bool isUploadingWebDav READ isUploadingWebDav NOTIFY busyChanged)
    Q_PROPERTY(bool isRemoteImporting READ isRemoteImporting NOTIFY busyChanged)
    Q_PROPERTY(bool addressEnabled READ addressEnabled NOTIFY busyChanged)
    // The import dialog: shown while a preview waits for a decision.
    Q_PROPERTY(bool importDialogShown READ importDialogShown NOTIFY importDialogChanged)
    Q_PROPERTY(ImportDialogTexts importDialog READ importDialog NOTIFY importDialogChanged)
    // The remote import dialog.
    Q_PROPERTY(bool remoteDialogShown READ remoteDialogShown NOTIFY remoteDialogChanged)
    Q_PROPERTY(bool remoteLoading READ remoteLoading NOTIFY remoteDialogChanged)
    Q_PROPERTY(QString remoteError READ remoteError NOTIFY remoteDialogChanged)
    Q_PROPERTY(QString deletingPath READ deletingPath NOTIFY remoteDialogChanged)
    // RemoteBackupRow values.
    Q_PROPERTY(QVariantList backups READ backups NOTIFY remoteDialogChanged)

public:
    explicit AppTransferPageBridge(QObject* parent = nullptr);
    ~AppTransferPageBridge() override;

    QString webDavBaseUrl() const { return m_baseUrl; }
    QString username() const { return m_username; }
    QString password() const { return m_password; }
    bool isExporting() const { return m_exporting; }
    bool isImporting() const { return m_importing; }
    bool isTestingWebDav() const { return m_testing; }
    bool isSavingWebDav() const { return m_saving; }
    bool isUploadingWebDav() const { return m_uploading; }
    bool isRemoteImporting() const { return m_remoteImporting; }
    bool addressEnabled() const {
        return !(m_saving || m_testing || m_uploading || m_remoteImporting);
    }
    bool importDialogShown() const { return m_preview.has_value(); }
    ImportDialogTexts importDialog() const;
    bool remoteDialogShown() const { return m_remoteShown; }
    bool remoteLoading() const { return m_remoteLoading; }
    QString remoteError() const { return m_remoteError; }
    QString deletingPath() const { return m_deletingPath; }
    QVariantList backups() const;

    // The address field's rules for QML.
    Q_INVOKABLE static QVariantMap parseAddress(const QString& value);
    Q_INVOKABLE static QString composeAddress(const QString& remainder, const QString& scheme);
    // "我喜欢 n 首，…" and the other texts of the import dialog for a preview.
    static ImportDialogTexts dialogTexts(const AppImportPreview& preview);
    static QString formatRemoteTime(const std::optional<time::DateTime>& time);

    // The fields as the page shows them; each WebDAV action saves them first.
    Q_INVOKABLE void saveWebDav(const QString& address, const QString& user, const QString& pass);
    Q_INVOKABLE void testWebDav(const QString& address, const QString& user, const QString& pass);
    Q_INVOKABLE void uploadToWebDav(const QString& address, const QString& user,
                                    const QString& pass);
    Q_INVOKABLE void exportToFile();
    Q_INVOKABLE void importFromFile();
    Q_INVOKABLE void openRemoteImport(const QString& address, const QString& user,
                                      const QString& pass);
    Q_INVOKABLE void refreshBackups();
    Q_INVOKABLE void deleteBackup(const QString& path);
    Q_INVOKABLE void chooseBackup(const QString& path);
    Q_INVOKABLE void closeRemoteDialog();
    // The import dialog's answer; no answer when cancelled.
    Q_INVOKABLE void decideImport(bool importLiked, bool importSettings, const QStringList& ids);
    Q_INVOKABLE void cancelImport();

    // For callers that wait (tests): the same operations.
    QCoro::Task<void> runWebDavAction(WebDavConfig config, int action);
    QCoro::Task<void> runLocalImport(QByteArray bytes);
    QCoro::Task<void> runRemoteImport(WebDavBackupItem item);
    QCoro::Task<void> loadBackups();

Q_SIGNALS:
    void configChanged();
    void busyChanged();
    void importDialogChanged();
    void remoteDialogChanged();
    // The dialog's answer; `decided` false when cancelled.
    void importAnswered(bool decided);

private:
    void attached(state::ProviderContainer& container) override;
    struct Decision {
        bool importLiked = false;
        bool importSettings = false;
        QSet<QString> ids;
    };
    QCoro::Task<std::optional<Decision>> askImport(AppImportPreview preview);
    QCoro::Task<void> loadConfig();
    void setBusy(bool& flag, bool value);
    std::optional<WebDavConfig> checkedConfig(const QString& address, const QString& user,
                                              const QString& pass);

    QString m_baseUrl;
    QString m_username;
    QString m_password;
    bool m_exporting = false;
    bool m_importing = false;
    bool m_testing = false;
    bool m_saving = false;
    bool m_uploading = false;
    bool m_remoteImporting = false;
    std::optional<AppImportPreview> m_preview;
    Decision m_decision;
    bool m_remoteShown = false;
    bool m_remoteLoading = false;
    QString m_remoteError;
    QString m_deletingPath;
    QList<WebDavBackupItem> m_backups;
};

// Has the theme, appearance, player-settings and audio-quality controllers read their
// settings again after an import of settings.
void refreshImportedSettings(state::ProviderContainer& container);

} // namespace varnette::app
