/*
 * Gives a test a real box on disk and opens the session store over it. The constructor opens the
 * box, putPlain() can seed it before openStore(), and prefsFileBytes() reads the raw file to show
 * what reached the disk.
 */
#pragma once

// A "prefs" box in a temporary folder and a credential store in memory, for the session store.
#include "app/core/bili/bili_keyring_session_store.h"
#include "app/core/storage/box_store.h"
#include "tests/app/core/bili/bili_test_support.h"
#include "tests/app/core/bili/fake_credential_store.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <memory>

namespace varnette::app::testing {

class PrefsBoxTest : public ::testing::Test {
protected:
    PrefsBoxTest()
        : boxes(directory.path()) {
        prefsBox = await(boxes.openBox(QStringLiteral("prefs")));
    }

    TypedBox<QString> prefs() const { return TypedBox<QString>(prefsBox); }
    QByteArray prefsFileBytes() const {
        QFile file(prefsBox->paths().box);
        // A file that cannot be opened gives the same empty array as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void putPlain(const QString& key, const QString& value) {
        await(prefs().put(BoxKey(key), value));
    }
    std::shared_ptr<BiliKeyringSessionStore>
    openStore(std::shared_ptr<BiliCredentialStore> secrets) {
        return await(BiliKeyringSessionStore::open(std::move(secrets), prefs()));
    }

    // Declared first because boxes takes its path while being built; in reverse order, the folder
    // goes last.
    QTemporaryDir directory;
    BoxStore boxes;
    std::shared_ptr<Box> prefsBox;
};

} // namespace varnette::app::testing
