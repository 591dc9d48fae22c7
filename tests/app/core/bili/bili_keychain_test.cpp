// Against a real Secret Service: the gnome-keyring-daemon of the keyring fixture.
#include "app/core/bili/bili_keychain.h"

#include "tests/app/core/bili/bili_store_support.h"

#include <QUuid>
#include <gtest/gtest.h>

using namespace varnette::app;
using namespace varnette::app::testing;

namespace {

// Each test under a service name of its own, so no entry of another test or run interferes.
class BiliKeychainTest : public PrefsBoxTest {
protected:
    // Builds a new object on each call, so a value read through a second one must have come from
    // the service and not from memory of the first.
    std::shared_ptr<BiliKeychain> keychain() const {
        return std::make_shared<BiliKeychain>(service);
    }

    // Set once per fixture object, and gtest builds one for each test, so the keychains of one
    // test share their entries.
    const QString service = QStringLiteral("varnette-test-") + QUuid::createUuid().toString();
};

} // namespace

TEST_F(BiliKeychainTest, EntriesRoundTripAndDeletingAMissingOneSucceeds) {
    const auto store = keychain();
    EXPECT_EQ(await(store->read(QStringLiteral("bili.cookie"))), std::nullopt);
    await(store->write(QStringLiteral("bili.cookie"), QStringLiteral("SECRET=中文; a=1")));
    await(store->write(QStringLiteral("bili.cookie"), QStringLiteral("SECRET=2")));
    EXPECT_EQ(await(keychain()->read(QStringLiteral("bili.cookie"))), QStringLiteral("SECRET=2"));
    await(store->remove(QStringLiteral("bili.cookie")));
    // The entry is already gone here; this second removal must still finish without an exception.
    await(store->remove(QStringLiteral("bili.cookie")));
    EXPECT_EQ(await(store->read(QStringLiteral("bili.cookie"))), std::nullopt);
}

TEST_F(BiliKeychainTest, SessionRoundTripsThroughTheKeyringAndClears) {
    await(openStore(keychain())->save(signedInSession()));
    // SECRET marks the credential texts, so one search of the raw file finds any that leaked.
    EXPECT_FALSE(prefsFileBytes().contains("SECRET"));

    const auto reopened = openStore(keychain());
    EXPECT_EQ(reopened->load(), signedInSession());

    await(reopened->clear());
    EXPECT_EQ(await(keychain()->read(QStringLiteral("bili.sessdata"))), std::nullopt);
    EXPECT_EQ(openStore(keychain())->load(), std::nullopt);
}

TEST_F(BiliKeychainTest, PlainCredentialsMoveIntoTheKeyringAndLeaveNoBytesInPrefs) {
    putPlain(QStringLiteral("bili.cookie"), QStringLiteral("SESSDATA=SECRET_PLAIN_COOKIE"));
    putPlain(QStringLiteral("bili.sessdata"), QStringLiteral("SECRET_PLAIN_SESS"));
    putPlain(QStringLiteral("bili.dede_user_id"), QStringLiteral("42"));
    // Without this guard the later check for absent bytes could pass because the text had never
    // reached the file.
    ASSERT_TRUE(prefsFileBytes().contains("SECRET_PLAIN_SESS"));

    // Opening the store does the whole move; no save is called before the checks below.
    const auto store = openStore(keychain());

    const auto session = store->load();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->cookie, QStringLiteral("SESSDATA=SECRET_PLAIN_COOKIE"));
    EXPECT_EQ(session->sessData, QStringLiteral("SECRET_PLAIN_SESS"));
    EXPECT_EQ(session->dedeUserId, QStringLiteral("42"));
    EXPECT_EQ(await(keychain()->read(QStringLiteral("bili.sessdata"))),
              QStringLiteral("SECRET_PLAIN_SESS"));
    EXPECT_FALSE(prefs().containsKey(BoxKey(QStringLiteral("bili.sessdata"))));
    // Looks at the bytes as well as the key, since a deleted key alone does not prove that its old
    // text has left the file.
    EXPECT_FALSE(prefsFileBytes().contains("SECRET"));
    EXPECT_EQ(openStore(keychain())->load(), session);
    // Leaves no test credentials behind in the keyring.
    await(store->clear());
}
