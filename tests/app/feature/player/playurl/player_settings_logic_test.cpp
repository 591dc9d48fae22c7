// The mixing flag of the player settings: read once, rebuilt only by invalidation.
#include "app/feature/player/logic/player_settings_logic.h"

#include "tests/app/feature/player/playurl/prefs_fixture.h"

using namespace varnette::app;
using namespace varnette::app::testing;

using PlayerSettingsLogicTest = PrefsContainerTest;

// A missing entry means that mixing is not allowed.
TEST_F(PlayerSettingsLogicTest, NothingStoredIsFalse) {
    EXPECT_FALSE(container->read(playerSettingsLogicProvider).state());
}

// The comparison is exact, so a different case, a leading space or "1" all read as false, and so
// does the empty text.
TEST_F(PlayerSettingsLogicTest, OnlyExactlyTrueIsTrue) {
    const struct {
        const char* text;
        bool allowed;
    } cases[] = {{"true", true},   {"True", false},  {"TRUE", false}, {"1", false},
                 {" true", false}, {"false", false}, {"", false}};
    for (const auto& c : cases) {
        // Each round overwrites the same key, and build() reads it directly, so no container state
        // carries over between the cases.
        storeText(settings_keys::allowMixWithOthers.name, QString::fromUtf8(c.text));
        EXPECT_EQ(PlayerSettingsLogic::build(settings()), c.allowed) << c.text;
    }
}

TEST_F(PlayerSettingsLogicTest, AnImportIsSeenAfterInvalidationWithoutRestart) {
    auto& before = container->read(playerSettingsLogicProvider);
    EXPECT_FALSE(before.state());
    storeText(settings_keys::allowMixWithOthers.name, QStringLiteral("true"));
    EXPECT_FALSE(before.state()) << "read once";
    // Without this the old state would stay: the write alone changes nothing for a logic already
    // built.
    container->invalidate(playerSettingsLogicProvider);
    EXPECT_TRUE(container->read(playerSettingsLogicProvider).state());
}
