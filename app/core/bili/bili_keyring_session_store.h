#pragma once

#include "app/common/app_logger.h"
#include "app/core/bili/bili_credential_store.h"
#include "app/core/bili/bili_session_store.h"
#include "app/core/storage/typed_box.h"

#include <QHash>
#include <QSet>
#include <QTimer>
#include <chrono>
#include <memory>

namespace varnette::app {

// The session store of the program: the four credentials in the system's credential store,
// the other seven texts in "prefs".
//
// Reads from the credential store are asynchronous while load() is not, so open() reads the
// four credentials once and the store keeps them in memory, updated by every save and clear.
class BiliKeyringSessionStore : public BiliSessionStore {
public:
    // Reads the credentials and moves any credential that an earlier version left as plain
    // text in "prefs": it is deleted there only after the credential store took it, and
    // "prefs" is compacted at once. A credential that cannot be moved stays in "prefs" and is
    // still loaded from there.
    //
    // A credential that cannot be read (no Secret Service yet, a locked keyring) loads as
    // missing for this run, with a warning, but is not taken for an empty entry: until it is
    // written or deleted, no plain copy is moved over it and no session without a sign-in is
    // saved over the stored one.
    //
    // While "prefs" still holds a plain credential (the Secret Service missing or locked), the
    // move is tried again every `moveRetry` for as long as the store lives, so the plain text
    // goes as soon as the service can take it, not only at the next start.
    //
    // After a sign-out whose deletion the credential store refused, the credentials are
    // deleted first and none of them is loaded, even when that deletion fails again.
    static QCoro::Task<std::shared_ptr<BiliKeyringSessionStore>>
    open(std::shared_ptr<BiliCredentialStore> credentials, TypedBox<QString> prefs,
         std::chrono::milliseconds moveRetry = kPlainCredentialMoveRetry);

    static constexpr std::chrono::milliseconds kPlainCredentialMoveRetry{60'000};

    std::optional<BiliSession> load() const override;
    // The four credentials first, then, once the credential store took them all, the seven
    // texts of "prefs"; a plain copy of an earlier version's is deleted from "prefs" then.
    QCoro::Task<void> save(BiliSession session) override;
    // "prefs" is cleared whatever the credential store does; a deletion it refuses fails the
    // call and is left marked in "prefs" for the next start.
    QCoro::Task<void> clear() override;

private:
    BiliKeyringSessionStore(std::shared_ptr<BiliCredentialStore> credentials,
                            TypedBox<QString> prefs);

    QCoro::Task<void> readCredentials();
    QCoro::Task<void> finishPendingRemoval();
    QCoro::Task<void> removeAllCredentials();
    QCoro::Task<void> markPendingRemoval(bool pending);
    QCoro::Task<void> moveCredentialsOutOfPrefs();
    bool holdsPlainCredentials() const;
    void scheduleMoveRetry();
    static QCoro::Task<void> retryMove(std::weak_ptr<BiliKeyringSessionStore> weak);
    QCoro::Task<void> rereadUnreadCredentials();
    QCoro::Task<void> waitForMove();
    QCoro::Task<void> writeCredential(QString key, QString value);
    QCoro::Task<void> removeCredential(QString key);
    QCoro::Task<void> removeFromPrefs(QList<QString> keys, bool compact);
    QString credential(QLatin1String key) const;

    AppLogger m_logger{QStringLiteral("BiliSessionStore")};
    std::shared_ptr<BiliCredentialStore> m_credentials;
    TypedBox<QString> m_prefs;
    // What the credential store holds, as of the last read, write or deletion.
    QHash<QString, QString> m_secrets;
    // Credentials whose read failed and that were not written or deleted since.
    QSet<QString> m_unread;
    std::weak_ptr<BiliKeyringSessionStore> m_self;
    std::chrono::milliseconds m_moveRetry{kPlainCredentialMoveRetry};
    QTimer m_moveRetryTimer;
    // Saves and clears in flight, and retried moves in flight: the two never overlap.
    int m_changesInFlight = 0;
    int m_moving = 0;
};

// The start-up form: the desktop's credential store and the local store's "prefs" box,
// which must be open. Override biliSessionStoreProvider with the result.
QCoro::Task<std::shared_ptr<BiliSessionStore>> openBiliSessionStore();

} // namespace varnette::app
