#pragma once

// The built program over the loopback play site with a signed-out session that holds the
// signing keys, and the MPRIS player's properties.
#include "app/core/bili/bili_keychain.h"
#include "app/core/bili/bili_session_store.h"
#include "tests/linux/loopback_play_site.h"
#include "tests/linux/signed_out_session.h"
#include "tests/linux/varnette_program_fixture.h"

#include <QDir>
#include <QString>
#include <exception>

namespace varnette::app::testing {

class SignedOutProgramTest : public VarnetteProgramTest {
protected:
    ~SignedOutProgramTest() override {
        // The program moved the cookie into the session's Secret Service; later programs on
        // this bus must not start with it.
        BiliKeychain keychain;
        for (const QLatin1String key : bili_session_keys::credentials) {
            try {
                awaitStore(keychain.remove(QString(key)));
            } catch (const std::exception&) {
                // Nothing stored under that key.
            }
        }
    }

    // A signed-out session that holds the signing keys: the play URL is signed.
    void saveSignedOutSession() {
        QDir().mkpath(storeFolder());
        BoxStore store(storeFolder());
        registerRecordAdapters(store.adapters());
        app::testing::saveSignedOutSession(store, QStringLiteral("buvid3=B3-TEST"));
        awaitStore(store.close());
    }

    QString playerProperty(const QString& name) {
        return mprisCall({QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                          QStringLiteral("string:org.mpris.MediaPlayer2.Player"),
                          QStringLiteral("string:") + name});
    }

    LoopbackPlaySite site;
};

} // namespace varnette::app::testing
