// With no Secret Service at all: the session bus address points where nothing listens, set
// before anything in the process opens a D-Bus connection (a real bus could start a keyring
// daemon by activation).
#include "app/core/bili/bili_keychain.h"

#include "tests/app/core/bili/bili_store_support.h"

#include <gtest/gtest.h>

using namespace varnette::app;
using namespace varnette::app::testing;

namespace {

class NoSessionBus : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/varnette-no-bus");
    }
};

const auto* const noSessionBus = ::testing::AddGlobalTestEnvironment(new NoSessionBus);

class BiliKeychainUnavailableTest : public PrefsBoxTest {};

} // namespace

TEST_F(BiliKeychainUnavailableTest, SavingFailsWithAClearErrorAndNothingFallsBackToPlainText) {
    const QString message =
        failureOf<BiliCredentialStoreException>(std::make_shared<BiliKeychain>()->write(
            QStringLiteral("bili.cookie"), QStringLiteral("SECRET")));
    EXPECT_TRUE(message.startsWith(QStringLiteral(
        "Could not save \"bili.cookie\" in the system credential store (Secret Service): ")))
        << message.toStdString();

    const auto store = openStore(std::make_shared<BiliKeychain>());
    EXPECT_THROW(await(store->save(signedInSession())), BiliCredentialStoreException);
    EXPECT_FALSE(prefsFileBytes().contains("SECRET"));
}

TEST_F(BiliKeychainUnavailableTest, PlainCredentialsStayWhereTheyAreAndStillLoad) {
    putPlain(QStringLiteral("bili.cookie"), QStringLiteral("SESSDATA=SECRET_PLAIN"));
    const auto store = openStore(std::make_shared<BiliKeychain>());
    EXPECT_EQ(prefs().get(BoxKey(QStringLiteral("bili.cookie"))),
              QStringLiteral("SESSDATA=SECRET_PLAIN"));
    ASSERT_TRUE(store->load());
    EXPECT_EQ(store->load()->cookie, QStringLiteral("SESSDATA=SECRET_PLAIN"));
}
