#pragma once

// A "prefs" box in a temporary folder and a credential store in memory, for the session store.
#include "app/core/bili/bili_credential_store.h"
#include "app/core/bili/bili_keyring_session_store.h"
#include "app/core/storage/box_store.h"
#include "tests/app/core/bili/bili_test_support.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <memory>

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

class PrefsBoxTest : public ::testing::Test {
protected:
    PrefsBoxTest()
        : boxes(directory.path()) {
        prefsBox = await(boxes.openBox(QStringLiteral("prefs")));
    }

    TypedBox<QString> prefs() const { return TypedBox<QString>(prefsBox); }
    QByteArray prefsFileBytes() const {
        QFile file(prefsBox->paths().box);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void putPlain(const QString& key, const QString& value) {
        await(prefs().put(BoxKey(key), value));
    }
    std::shared_ptr<BiliKeyringSessionStore>
    openStore(std::shared_ptr<BiliCredentialStore> secrets) {
        return await(BiliKeyringSessionStore::open(std::move(secrets), prefs()));
    }

    QTemporaryDir directory;
    BoxStore boxes;
    std::shared_ptr<Box> prefsBox;
};

} // namespace varnette::app::testing
