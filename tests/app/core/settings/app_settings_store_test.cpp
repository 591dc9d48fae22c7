// The text forms of the settings in "prefs".
#include "app/record_adapters.h"
#include "tests/app/core/storage/box_test_support.h"

#include "app/core/settings/app_settings_store.h"
#include "app/core/settings/app_settings_store_provider.h"
#include "platform/state/provider_container.h"

#include <cmath>

using namespace varnette::app;
using namespace varnette::app::testing;

namespace {

// The constructor opens the box first, because AppSettingsStore is built on the typed box of
// "prefs" that the base fixture's store hands out. storeText and stored go to that box directly,
// past the settings object, so a test can check the stored text and the parsed value apart from
// each other.
class AppSettingsStoreTest : public BoxStoreTest {
protected:
    AppSettingsStoreTest() {
        open("prefs");
        m_settings = std::make_unique<AppSettingsStore>(store().typedBox<QString>("prefs"));
    }
    void storeText(const char* key, const char* text) {
        await(store().typedBox<QString>("prefs").put(key, QString::fromUtf8(text)));
    }
    std::optional<QString> stored(const char* key) {
        return store().typedBox<QString>("prefs").get(key);
    }
    AppSettingsStore& settings() { return *m_settings; }

private:
    std::unique_ptr<AppSettingsStore> m_settings;
};

} // namespace

TEST_F(AppSettingsStoreTest, FlagsAreTrueOnlyForExactlyTrue) {
    // The fallback passed below is true, so a false for "TRUE", "1" or the empty text shows that a
    // stored text is judged by itself and the fallback is not used for it.
    const struct {
        const char* text;
        bool expected;
    } cases[] = {{"true", true}, {"TRUE", false}, {"True", false}, {"1", false},
                 {"yes", false}, {"", false},     {"false", false}};
    for (const auto& c : cases) {
        storeText("flag", c.text);
        EXPECT_EQ(settings().readBool("flag", true), c.expected) << c.text;
    }
    EXPECT_TRUE(settings().readBool("absent", true));
    EXPECT_FALSE(settings().readBool("absent", false));
}

TEST_F(AppSettingsStoreTest, NumbersReadBackOrFallBack) {
    // Blanks around a number are accepted. Text that isn't a finite number, such as "abc", "nan"
    // or "inf", gives the fallback 1.0.
    const struct {
        const char* text;
        double expected;
    } cases[] = {{"0.25", 0.25}, {"1.0", 1.0}, {" 0.5 ", 0.5}, {"1e-3", 0.001}, {"abc", 1.0},
                 {"", 1.0},      {"NaN", 1.0}, {"nan", 1.0},   {"inf", 1.0},    {"-Infinity", 1.0}};
    for (const auto& c : cases) {
        storeText("player.volume", c.text);
        EXPECT_EQ(settings().readDouble("player.volume", 1.0), c.expected) << c.text;
    }
    EXPECT_EQ(settings().readDouble("absent", 0.75), 0.75);
}

TEST_F(AppSettingsStoreTest, NumbersAreWrittenInTheirShortestText) {
    // A whole number keeps its ".0", and 0.1 + 0.2 needs 17 digits because "0.3" would read back
    // as a different double.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1, "1.0"}, {0.3, "0.3"}, {0.5, "0.5"}, {0.1 + 0.2, "0.30000000000000004"}, {0, "0.0"}};
    for (const auto& c : cases) {
        await(settings().writeDouble("player.volume", c.value));
        EXPECT_EQ(stored("player.volume"), QString::fromUtf8(c.text));
        // No case holds -1, so an equal result was parsed from the text and isn't the fallback.
        EXPECT_EQ(settings().readDouble("player.volume", -1), c.value);
    }
}

TEST_F(AppSettingsStoreTest, AStoredEmptyTextIsNotTheFallback) {
    EXPECT_EQ(settings().readString("themeMode", "system"), "system");
    await(settings().writeString("themeMode", ""));
    EXPECT_EQ(settings().readString("themeMode", "system"), "");
    await(settings().writeString("themeMode", "dark"));
    reopenStore(); // the value is in the file
    open("prefs");
    // m_settings was built before the reopen, so a new settings object is made on the reopened
    // box.
    EXPECT_EQ(AppSettingsStore(store().typedBox<QString>("prefs")).readString("themeMode", ""),
              "dark");
}

TEST(AppSettingsStoreProvider, WorksOnTheOpenPrefsBoxOfTheLocalStore) {
    QTemporaryDir directory;
    await(initLocalStore(directory.path(), registerRecordAdapters));
    {
        // The first container is gone before the second is made, so the value has to come through
        // the local store.
        varnette::state::ProviderContainer container;
        await(container.read(appSettingsStoreProvider).writeDouble("player.volume", 0.5));
    }
    varnette::state::ProviderContainer later;
    EXPECT_EQ(later.read(appSettingsStoreProvider).readDouble("player.volume", 1), 0.5);
    EXPECT_EQ(localStore().typedBox<QString>("prefs").get("player.volume"), QStringLiteral("0.5"));
    await(closeLocalStore());
}
