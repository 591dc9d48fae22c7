#pragma once

#include "app/core/bili/bili_credential_store.h"

namespace varnette::app {

// The credential store of the desktop: the Secret Service (gnome-keyring, KWallet) through
// qtkeychain, one entry per key under `service`. Never falls back to a plain-text file:
// without a service every operation fails with BiliCredentialStoreException.
class BiliKeychain : public BiliCredentialStore {
public:
    explicit BiliKeychain(QString service = QStringLiteral("varnette"));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

private:
    QString m_service;
};

} // namespace varnette::app
