// The theme and appearance controllers over a "prefs" box in a temporary folder.
#include "app/core/theme/appearance_setting_logic.h"
#include "app/core/theme/theme_logic.h"

#include "platform/state/provider_container.h"
#include "tests/app/core/storage/box_test_support.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::state::ProviderContainer;
using varnette::state::ProviderOverride;

namespace {

// Gives the controllers and the test one shared "prefs" box: a test writes text with `storeText`,
// lets a controller read it through the container, and checks what came back with `stored`.
class ThemeLogicTest : public BoxStoreTest {
protected:
    // The box is opened before the container exists, because the overridden provider reads it on
    // first use. The override calls `settings()` again whenever the provider is rebuilt.
    ThemeLogicTest() {
        open(QStringLiteral("prefs"));
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            appSettingsStoreProvider.overrideWith([this](auto&) { return settings(); })});
    }
    // A derived destructor runs before its base's, so the providers are disposed while the box
    // store they read from is still there.
    ~ThemeLogicTest() override { container->dispose(); }

    AppSettingsStore settings() { return AppSettingsStore(store().typedBox<QString>("prefs")); }
    void storeText(const QString& key, const QString& text) {
        await(settings().writeString(key, text));
    }
    // Reads the box directly instead of going through `AppSettingsStore`, so a wrong write cannot
    // be masked by the same class reading it back.
    std::optional<QString> stored(const QString& key) {
        return store().typedBox<QString>("prefs").get(key);
    }
    // The setters start their write without waiting for it.
    bool storedSoon(const QString& key, const QString& text) {
        // `qWaitFor` keeps the event loop running while it waits, which lets the pending write
        // finish. It returns false if the text has not arrived within 2000 ms.
        return QTest::qWaitFor([&] { return stored(key) == text; }, 2000);
    }
    // Builds a model from the box as it is now, without the container, so a test can change the
    // text repeatedly and needs no invalidation in between.
    ThemeUiModel built() { return ThemeLogic::build(settings()); }

    std::unique_ptr<ProviderContainer> container;
};

} // namespace

// The default variant is not the catalogue's fallback: nothing stored gives frostTeaWhite, while
// `themeDefinitionOf` answers an unknown id with classicGreen.
TEST_F(ThemeLogicTest, NothingStoredReadsSystemModeAndFrostTeaWhite) {
    const ThemeUiModel state = container->read(themeLogicProvider).state();
    EXPECT_EQ(state.themeMode, ThemeMode::system);
    EXPECT_EQ(state.themeVariantId, "frostTeaWhite");
}

TEST_F(ThemeLogicTest, ReadsTheStoredModeText) {
    const struct {
        const char* text;
        ThemeMode mode;
    } cases[] = {{"dark", ThemeMode::dark},
                 {"ThemeMode.dark", ThemeMode::dark},
                 {"light", ThemeMode::light},
                 {"ThemeMode.light", ThemeMode::light},
                 {"LIGHT", ThemeMode::system},
                 {"system", ThemeMode::system},
                 {"ThemeMode.system", ThemeMode::system},
                 {"", ThemeMode::system}};
    // Each round overwrites the same key. Both the bare word and the "ThemeMode." form are
    // accepted, the match is case-sensitive ("LIGHT" gives system), and text that matches neither
    // dark nor light reads as system.
    for (const auto& c : cases) {
        storeText(settings_keys::themeMode.name, QString::fromUtf8(c.text));
        EXPECT_EQ(built().themeMode, c.mode) << c.text;
    }
}

TEST_F(ThemeLogicTest, ReadsTheVariantThenTheOlderKeyThenTheDefault) {
    storeText(settings_keys::lightThemeVariant.name, "irisPurple");
    EXPECT_EQ(built().themeVariantId, "irisPurple");
    storeText(settings_keys::themeVariant.name, "skyBlue");
    EXPECT_EQ(built().themeVariantId, "skyBlue");
    // The older key still holds irisPurple here, yet the result is the default. The older key
    // counts when the newer one is absent, not when the newer one holds an unusable or empty id.
    for (const char* unusable : {"retiredTheme", ""}) {
        storeText(settings_keys::themeVariant.name, QString::fromUtf8(unusable));
        EXPECT_EQ(built().themeVariantId, "frostTeaWhite") << unusable;
    }
}

TEST_F(ThemeLogicTest, SetThemeModeShowsAtOnceAndStoresItsText) {
    auto& logic = container->read(themeLogicProvider);
    QSignalSpy changed(&logic, &ThemeLogic::stateChanged);
    const struct {
        ThemeMode mode;
        const char* text;
    } cases[] = {
        {ThemeMode::dark, "dark"}, {ThemeMode::light, "light"}, {ThemeMode::system, "system"}};
    // The state is checked straight after the setter, before the wait for the write. The model
    // starts in system mode, so dark, light and system each differ from the mode before, which
    // gives the three signals counted below.
    for (const auto& c : cases) {
        logic.setThemeMode(c.mode);
        EXPECT_EQ(logic.state().themeMode, c.mode) << c.text;
        EXPECT_TRUE(storedSoon(settings_keys::themeMode.name, QString::fromUtf8(c.text))) << c.text;
    }
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(logic.state().themeVariantId, "frostTeaWhite");
}

TEST_F(ThemeLogicTest, SetThemeVariantStoresTheCheckedId) {
    auto& logic = container->read(themeLogicProvider);
    const struct {
        const char* id;
        const char* shown;
    } cases[] = {{"sunsetOrange", "sunsetOrange"},
                 {"", "frostTeaWhite"},
                 {"skyBlue", "skyBlue"},
                 {"retiredTheme", "frostTeaWhite"}};
    // The id is checked before it is stored, so "" and "retiredTheme" leave frostTeaWhite in the
    // box and not the text that was passed. Valid and unusable ids alternate, so a value left from
    // the previous round cannot satisfy the check.
    for (const auto& c : cases) {
        logic.setThemeVariant(QString::fromUtf8(c.id));
        EXPECT_EQ(logic.state().themeVariantId, c.shown) << c.id;
        EXPECT_TRUE(storedSoon(settings_keys::themeVariant.name, QString::fromUtf8(c.shown)))
            << c.id;
    }
    EXPECT_EQ(logic.state().themeMode, ThemeMode::system);
}

TEST_F(ThemeLogicTest, ANewSettingsStoreBuildsItAgain) {
    storeText(settings_keys::themeMode.name, "dark");
    // The subscription is kept for the whole test, so the controller is watched while the box
    // changes underneath it.
    auto following = container->watch(themeLogicProvider);
    EXPECT_EQ(container->read(themeLogicProvider).state().themeMode, ThemeMode::dark);
    // What an import does: write behind the controller, then renew the store.
    storeText(settings_keys::themeMode.name, "light");
    storeText(settings_keys::themeVariant.name, "blossomPink");
    // A write to the box does not reach a controller that is already built; it still shows dark.
    EXPECT_EQ(container->read(themeLogicProvider).state().themeMode, ThemeMode::dark);
    // Renewing the settings store is enough to rebuild the theme controller, because that
    // controller depends on it.
    container->invalidate(appSettingsStoreProvider);
    const ThemeUiModel state = container->read(themeLogicProvider).state();
    EXPECT_EQ(state.themeMode, ThemeMode::light);
    EXPECT_EQ(state.themeVariantId, "blossomPink");
}

TEST_F(ThemeLogicTest, GlassBarIsOnUnlessStoredOtherwise) {
    EXPECT_TRUE(container->read(appearanceSettingLogicProvider).state());
    storeText(settings_keys::useGlassBar.name, "false");
    // The first change is picked up by invalidating the controller itself, the second by
    // invalidating the store it depends on; both routes must read the box again.
    container->invalidate(appearanceSettingLogicProvider);
    EXPECT_FALSE(container->read(appearanceSettingLogicProvider).state());
    storeText(settings_keys::useGlassBar.name, "true");
    container->invalidate(appSettingsStoreProvider);
    EXPECT_TRUE(container->read(appearanceSettingLogicProvider).state());
}

TEST(ThemeUiModel, CopyWithKeepsWhatIsNotGiven) {
    const ThemeUiModel model{ThemeMode::dark, "skyBlue"};
    EXPECT_EQ(model.copyWith(), model);
    // The extra parentheses keep the commas inside the braces from being taken as macro argument
    // separators.
    EXPECT_EQ(model.copyWith(ThemeMode::light), (ThemeUiModel{ThemeMode::light, "skyBlue"}));
    EXPECT_EQ(model.copyWith(std::nullopt, QString("irisPurple")),
              (ThemeUiModel{ThemeMode::dark, "irisPurple"}));
    EXPECT_EQ(model.toString(), "ThemeUiModel(themeMode: ThemeMode.dark, themeVariantId: skyBlue)");
}
