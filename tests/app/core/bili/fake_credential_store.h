#pragma once

// A credential store in memory, whose reads, writes or deletions can be made to fail.
#include "app/core/bili/bili_credential_store.h"

#include <QHash>

namespace varnette::app::testing {

class FakeCredentialStore : public BiliCredentialStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override {
        if (unavailable || readsFail) {
            throw BiliCredentialStoreException(QStringLiteral("no service"));
        }
        co_return entries.contains(key) ? std::optional(entries.value(key)) : std::nullopt;
    }
    QCoro::Task<void> write(QString key, QString value) override {
        if (unavailable) {
            throw BiliCredentialStoreException(QStringLiteral("no service"));
        }
        entries.insert(key, value);
        co_return;
    }
    QCoro::Task<void> remove(QString key) override {
        if (unavailable || removesFail) {
            throw BiliCredentialStoreException(QStringLiteral("no service"));
        }
        entries.remove(key);
        co_return;
    }

    QHash<QString, QString> entries;
    bool unavailable = false;
    // Reads fail while writes and deletions work: an unlock prompt that was dismissed, a
    // service that answered too late.
    bool readsFail = false;
    // Deletions fail while reads and writes work: a keyring that refuses to delete an entry.
    bool removesFail = false;
};

} // namespace varnette::app::testing
