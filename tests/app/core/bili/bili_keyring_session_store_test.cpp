/*
 * Exercises the store that splits a session in two: credentials go to a credential store, the
 * other texts to the preferences box. The credential store is a fake whose entries can be
 * inspected and whose failures are switched by flags. Opening a second session store over the same
 * fake and box plays the part of a restart. Much of the code follows credentials that lie in the
 * preferences as plain text: they have to stay readable there until the credential store holds
 * them, and then leave the file. The rest pins what a failed read or write may change.
 */
#include "app/core/bili/bili_keyring_session_store.h"

#include "tests/app/core/bili/bili_store_support.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace varnette::app;
using namespace varnette::app::testing;
using namespace std::chrono_literals;

namespace {

class BiliSessionStoreTest : public PrefsBoxTest {
protected:
    // Stores opened in one test share this object, so a later one sees what an earlier one wrote.
    // With unavailable set writes fail; readsFail lets writes through and fails only the reads.
    std::shared_ptr<FakeCredentialStore> secrets = std::make_shared<FakeCredentialStore>();
};

} // namespace

TEST_F(BiliSessionStoreTest, SavesCredentialsApartFromTheOtherTexts) {
    const auto store = openStore(secrets);
    await(store->save(signedInSession()));

    EXPECT_EQ(secrets->entries.value(QStringLiteral("bili.cookie")), signedInSession().cookie);
    EXPECT_EQ(secrets->entries.value(QStringLiteral("bili.refresh_token")),
              QStringLiteral("SECRET_REFRESH"));
    EXPECT_EQ(prefs().get(BoxKey(QStringLiteral("bili.mid"))), QStringLiteral("42"));
    EXPECT_FALSE(prefs().containsKey(BoxKey(QStringLiteral("bili.sessdata"))));
    EXPECT_FALSE(prefsFileBytes().contains("SECRET"));
    EXPECT_EQ(openStore(secrets)->load(), signedInSession());
}

TEST_F(BiliSessionStoreTest, LoadsOptionalTextsAsEmptyAndABadMidAsAbsent) {
    const auto store = openStore(secrets);
    BiliSession session;
    session.cookie = QStringLiteral("buvid3=b");
    session.uname = QString();
    await(store->save(session));
    const auto loaded = store->load();
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->hasProfile());
    // Both texts come back empty, though the test set only uname; an empty text does not make a
    // profile.
    EXPECT_EQ(loaded->uname, QString());
    EXPECT_EQ(loaded->face, QString());
    EXPECT_EQ(loaded->mid, std::nullopt);

    // The same store sees each new value without being reopened. Text that is not a whole number
    // gives an absent mid, not 0 and not a failure.
    for (const QString& mid : {QStringLiteral("12x"), QStringLiteral("1.5"), QString()}) {
        putPlain(QStringLiteral("bili.mid"), mid);
        EXPECT_EQ(store->load()->mid, std::nullopt) << mid.toStdString();
    }
}

TEST_F(BiliSessionStoreTest, NoCookieTextMeansNoStoredSession) {
    // The cookie text decides whether a session exists; the sessdata entry beside it is not
    // enough.
    secrets->entries.insert(QStringLiteral("bili.cookie"), QString());
    secrets->entries.insert(QStringLiteral("bili.sessdata"), QStringLiteral("SECRET_S"));
    EXPECT_EQ(openStore(secrets)->load(), std::nullopt);
}

TEST_F(BiliSessionStoreTest, PlainCredentialsMoveOnlyOnceTheCredentialStoreHasThem) {
    putPlain(QStringLiteral("bili.cookie"), QStringLiteral("SESSDATA=SECRET_PLAIN"));
    putPlain(QStringLiteral("bili.sessdata"), QStringLiteral("SECRET_PLAIN"));
    putPlain(QStringLiteral("bili.dede_user_id"), QStringLiteral("42"));

    secrets->unavailable = true;
    // Opening has to succeed without the credential store, and must leave the plain texts alone,
    // as they are the only copy.
    const auto stuck = openStore(secrets);
    EXPECT_TRUE(prefs().containsKey(BoxKey(QStringLiteral("bili.cookie"))));
    const auto plainSession = stuck->load();
    ASSERT_TRUE(plainSession);
    EXPECT_EQ(plainSession->sessData, QStringLiteral("SECRET_PLAIN"));

    secrets->unavailable = false;
    const auto moved = openStore(secrets);
    // The move changes where the credentials live and nothing in the session itself.
    EXPECT_EQ(moved->load(), plainSession);
    EXPECT_EQ(secrets->entries.value(QStringLiteral("bili.sessdata")),
              QStringLiteral("SECRET_PLAIN"));
    EXPECT_FALSE(prefs().containsKey(BoxKey(QStringLiteral("bili.cookie"))));
    EXPECT_FALSE(prefs().containsKey(BoxKey(QStringLiteral("bili.sessdata"))));
    EXPECT_FALSE(prefsFileBytes().contains("SECRET")) << "compacted at once";
}

TEST_F(BiliSessionStoreTest, PlainCredentialsMoveOnceTheCredentialStoreComesDuringTheRun) {
    struct Case {
        const char* name;
        bool missing; // else locked: writes work, reads fail
    };
    for (const Case c : {Case{"missing", true}, Case{"locked", false}}) {
        // A new fake for each case, so entries moved in the first case cannot satisfy the second.
        const auto keyring = std::make_shared<FakeCredentialStore>();
        putPlain(QStringLiteral("bili.cookie"), QStringLiteral("SESSDATA=SECRET_PLAIN"));
        putPlain(QStringLiteral("bili.sessdata"), QStringLiteral("SECRET_PLAIN"));
        keyring->unavailable = c.missing;
        keyring->readsFail = !c.missing;
        // The short interval makes the store try the move again well within the wait below.
        const auto store = await(BiliKeyringSessionStore::open(keyring, prefs(), 20ms));
        EXPECT_EQ(store->load()->sessData, QStringLiteral("SECRET_PLAIN")) << c.name;
        ASSERT_TRUE(prefs().containsKey(BoxKey(QStringLiteral("bili.sessdata")))) << c.name;

        keyring->unavailable = false;
        keyring->readsFail = false;
        // Waiting runs the event loop and calls nothing on the store, so the move has to happen by
        // itself.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !prefs().containsKey(BoxKey(QStringLiteral("bili.sessdata"))); }, 5000))
            << c.name;
        // The plain copy is gone by now, so the keyring must already hold the value; deleting
        // first could lose it.
        EXPECT_EQ(keyring->entries.value(QStringLiteral("bili.sessdata")),
                  QStringLiteral("SECRET_PLAIN"))
            << c.name;
        EXPECT_EQ(store->load()->sessData, QStringLiteral("SECRET_PLAIN")) << c.name;
        EXPECT_FALSE(prefsFileBytes().contains("SECRET")) << c.name;
    }
}

TEST_F(BiliSessionStoreTest, ASaveDeletesThePlainCopiesItReplaces) {
    putPlain(QStringLiteral("bili.sessdata"), QStringLiteral("SECRET_PLAIN"));
    // With reads failing, opening leaves the plain copy in place, so the save is what has to
    // delete it.
    secrets->readsFail = true;
    const auto store = openStore(secrets);
    await(store->save(signedInSession()));
    EXPECT_FALSE(prefs().containsKey(BoxKey(QStringLiteral("bili.sessdata"))));
    EXPECT_FALSE(prefsFileBytes().contains("SECRET_PLAIN"));
}

TEST_F(BiliSessionStoreTest, ClearDeletesEverythingAndAFailedWriteFailsTheSave) {
    const auto store = openStore(secrets);
    await(store->save(signedInSession()));
    await(store->clear());
    EXPECT_TRUE(secrets->entries.isEmpty());
    // Covers the texts that are no credentials too, such as mid and uname.
    EXPECT_EQ(prefs().length(), 0);
    EXPECT_EQ(store->load(), std::nullopt);

    await(store->save(signedInSession()));
    secrets->unavailable = true;
    // clearAuth() takes the sign-in out of the session, so a half-done save would show below as a
    // missing dede_user_id.
    EXPECT_THROW(await(store->save(signedInSession().clearAuth())), BiliCredentialStoreException);
    EXPECT_EQ(prefs().get(BoxKey(QStringLiteral("bili.dede_user_id"))), QStringLiteral("42"))
        << "\"prefs\" waits for the credential store";
    EXPECT_EQ(prefs().get(BoxKey(QStringLiteral("bili.uname"))), QStringLiteral("听众"));
    secrets->unavailable = false;
    EXPECT_EQ(openStore(secrets)->load(), signedInSession());
}

TEST_F(BiliSessionStoreTest, AStoreThatCouldNotBeReadKeepsItsSessionUntilANewSignIn) {
    await(openStore(secrets)->save(signedInSession()));
    // Sets an older plain token beside the one the credential store already has.
    putPlain(QStringLiteral("bili.refresh_token"), QStringLiteral("SECRET_OLD_PLAIN"));
    secrets->readsFail = true;
    const auto unread = openStore(secrets);
    // The stored cookie cannot be read and there is no plain one, so no session loads; it still
    // exists, though.
    EXPECT_EQ(unread->load(), std::nullopt);

    BiliSession warmup;
    warmup.cookie = QStringLiteral("buvid3=W");
    warmup.buvid3 = QStringLiteral("W");
    // This session carries no sign-in, so the save must not write over credentials that could not
    // be read.
    await(unread->save(warmup));
    secrets->readsFail = false;
    EXPECT_EQ(openStore(secrets)->load(), signedInSession())
        << "neither the cookies of a warm-up nor an old plain copy replace it";

    secrets->readsFail = true;
    BiliSession signIn = signedInSession();
    signIn.cookie = QStringLiteral("SESSDATA=SECRET_NEW");
    signIn.uname = QStringLiteral("新账号");
    // Here the session has a sign-in of its own, which may replace the old entries even though
    // they were never read.
    await(openStore(secrets)->save(signIn));
    secrets->readsFail = false;
    EXPECT_EQ(openStore(secrets)->load(), signIn);
}
