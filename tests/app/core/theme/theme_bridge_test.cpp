// The QML theme singleton: animated changes that end on the exact target, and the mode and
// system appearance it follows.
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_bridge.h"
#include "app/core/theme/theme_logic.h"

#include "platform/state/provider_container.h"
#include "tests/app/core/storage/box_test_support.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::state::ProviderContainer;
using varnette::state::ProviderOverride;

namespace {

// Drives the single ThemeBridge of the process, either directly with show() and use() or through
// stored settings that it follows in a provider container. Its dark flag and variant id give the
// target at once, while scheme() and data() give the colours on screen, which move there in steps
// while the event loop runs. Because the bridge and the application palette are shared by the
// tests, the fixture sets both to a known state before each test and detaches the bridge
// afterwards.
QPalette paletteWithWindow(const QColor& window) {
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    return palette;
}

// Waiting this way runs the event loop, without which the animation would not advance. It returns
// false if the animation is still running after 2000 ms, so callers assert on it before they
// compare the final theme.
bool animationEnds(const ThemeBridge& bridge) {
    return QTest::qWaitFor([&] { return !bridge.isAnimating(); }, 2000);
}

// Each test starts on a white palette with the light frostTeaWhite theme shown without animation,
// whatever an earlier test left on the shared bridge.
class ThemeBridgeTest : public BoxStoreTest {
protected:
    ThemeBridgeTest() {
        QGuiApplication::setPalette(paletteWithWindow(Qt::white));
        bridge().show(QStringLiteral("frostTeaWhite"), false);
    }
    ~ThemeBridgeTest() override {
        // The bridge lets go of the container before it is disposed, and the palette is reset
        // last, when no followed settings can react to it. The container is null in tests that
        // never follow.
        bridge().unfollow();
        if (container) {
            container->dispose();
        }
        QGuiApplication::setPalette(paletteWithWindow(Qt::white));
    }

    static ThemeBridge& bridge() { return ThemeBridge::instance(); }

    // Makes the settings come from the test's temporary store. The prefs box has to be open first,
    // because typedBox() looks it up in the store when the override runs.
    void followStoredSettings() {
        open(QStringLiteral("prefs"));
        container = std::make_unique<ProviderContainer>(
            std::vector<ProviderOverride>{appSettingsStoreProvider.overrideWith(
                [this](auto&) { return AppSettingsStore(store().typedBox<QString>("prefs")); })});
        bridge().follow(*container);
    }
    // Needs followStoredSettings() to have run, since it reads from the container made there.
    ThemeLogic& logic() { return container->read(themeLogicProvider); }

    std::unique_ptr<ProviderContainer> container;
};

} // namespace

TEST_F(ThemeBridgeTest, UseFlipsTheTargetAtOnceAndEndsOnTheExactTargetTheme) {
    // The spy is attached before the change so that it counts the steps from the first one on.
    QSignalSpy steps(&bridge(), &ThemeBridge::themeChanged);
    const AppThemeData before = bridge().data();

    bridge().use(QStringLiteral("skyBlue"), true);

    EXPECT_TRUE(bridge().dark());
    EXPECT_EQ(bridge().variantId(), "skyBlue");
    EXPECT_TRUE(bridge().isAnimating());
    // The target has changed, but the first colours drawn must still be the old ones.
    EXPECT_EQ(bridge().scheme().surface, before.colorScheme.surface) << "no jump at the start";
    ASSERT_TRUE(animationEnds(bridge()));
    // Compares the whole theme value, so a rounding remainder of the last step would fail here.
    EXPECT_EQ(bridge().data(), AppTheme::darkTheme(QStringLiteral("skyBlue")));
    EXPECT_GT(steps.count(), 1) << "the colours moved in steps, not in one jump";
}

TEST_F(ThemeBridgeTest, ATargetChangedMidwayContinuesFromTheColoursOnScreen) {
    const QColor start = AppTheme::lightTheme(QStringLiteral("frostTeaWhite")).colorScheme.surface;
    bridge().use(QStringLiteral("sunsetOrange"), true);
    // Midway: the colours have moved away from the start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bridge().scheme().surface != start; }, 5000));
    const QColor onScreen = bridge().scheme().surface;

    bridge().use(QStringLiteral("irisPurple"), false);

    // The new animation must start from the colour in between, neither from the first theme nor
    // from the dark sunsetOrange target it never reached.
    EXPECT_EQ(bridge().scheme().surface, onScreen);
    ASSERT_TRUE(animationEnds(bridge()));
    EXPECT_EQ(bridge().data(), AppTheme::lightTheme(QStringLiteral("irisPurple")));
}

TEST_F(ThemeBridgeTest, UsingTheShownThemeAgainStartsNoAnimation) {
    bridge().use(QStringLiteral("frostTeaWhite"), false);
    EXPECT_FALSE(bridge().isAnimating());
}

TEST_F(ThemeBridgeTest, InterpolationRunsEveryColourLinearlyAndEndsExactly) {
    const AppThemeData from = AppTheme::lightTheme(QStringLiteral("classicGreen"));
    const AppThemeData to = AppTheme::darkTheme(QStringLiteral("blossomPink"));

    // At 1.0 the whole value must equal the target, not just the colours; at 0.0 a sample of
    // colours is compared with the start.
    EXPECT_EQ(lerpThemeData(from, to, 1.0), to);
    const AppThemeData start = lerpThemeData(from, to, 0.0);
    EXPECT_EQ(start.colorScheme.primary, from.colorScheme.primary);
    EXPECT_EQ(start.colorScheme.outlineVariant, from.colorScheme.outlineVariant);
    EXPECT_EQ(start.pageBackground, from.pageBackground);
    EXPECT_EQ(start.textTheme.labelSmall.color, from.textTheme.labelSmall.color);

    // The four channels move separately and alpha does not weight the others: red goes from 0 to
    // 200 and gives 100, green 50, blue 150, alpha 155. Weighted by alpha, red would be about 35.
    const QColor half = lerpColor(QColor(0, 100, 200, 255), QColor(200, 0, 100, 55), 0.5);
    EXPECT_EQ(half.red(), 100);
    EXPECT_EQ(half.green(), 50);
    EXPECT_EQ(half.blue(), 150);
    EXPECT_EQ(half.alpha(), 155);
}

TEST_F(ThemeBridgeTest, ADarkPaletteIsTheDarkAppearance) {
    // The decision rests on the window colour alone. The second case is a dark colour with a blue
    // tint, so it need not be a grey. The palettes are passed in directly and the application's
    // own stays untouched.
    const struct {
        QColor window;
        bool dark;
    } cases[] = {{QColor(0x20, 0x20, 0x20), true},
                 {QColor(0x35, 0x3a, 0x50), true},
                 {QColor(0xef, 0xef, 0xef), false},
                 {Qt::white, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(ThemeBridge::isDarkPalette(paletteWithWindow(c.window)), c.dark)
            << c.window.name().toStdString();
    }
}

TEST_F(ThemeBridgeTest, FollowShowsTheStoredChoiceAtOnceAndAnimatesLaterChoices) {
    followStoredSettings();
    // Nothing stored: system mode under a light appearance, the default variant.
    EXPECT_FALSE(bridge().isAnimating());
    EXPECT_EQ(bridge().data(), AppTheme::lightTheme(QStringLiteral("frostTeaWhite")));

    // The second call comes while the change to the new variant may still be animating. The checks
    // below follow without a turn of the event loop, so the bridge must have taken both choices
    // within the calls, and the animation must end on the two combined.
    logic().setThemeVariant(QStringLiteral("skyBlue"));
    logic().setThemeMode(ThemeMode::dark);

    EXPECT_TRUE(bridge().dark());
    EXPECT_TRUE(bridge().isAnimating());
    ASSERT_TRUE(animationEnds(bridge()));
    EXPECT_EQ(bridge().data(), AppTheme::darkTheme(QStringLiteral("skyBlue")));
}

TEST_F(ThemeBridgeTest, SystemModeFollowsTheSystemPaletteAndFixedModesIgnoreIt) {
    followStoredSettings();

    QGuiApplication::setPalette(paletteWithWindow(QColor(0x24, 0x24, 0x24)));
    // Checked right after setPalette(), so the bridge has to react before that call returns.
    EXPECT_TRUE(bridge().dark());
    ASSERT_TRUE(animationEnds(bridge()));
    EXPECT_EQ(bridge().data(), AppTheme::darkTheme(QStringLiteral("frostTeaWhite")));

    // The palette is still dark here, so the light result shows that a fixed mode overrides it.
    // The darker palette set next must not change that either.
    logic().setThemeMode(ThemeMode::light);
    EXPECT_FALSE(bridge().dark());
    QGuiApplication::setPalette(paletteWithWindow(QColor(0x10, 0x10, 0x10)));
    EXPECT_FALSE(bridge().dark());
    QGuiApplication::setPalette(paletteWithWindow(Qt::white));
    // The palette turned white while the mode was fixed. Back in system mode the bridge must go by
    // the palette as it is now, not by the dark one it followed earlier.
    logic().setThemeMode(ThemeMode::system);
    EXPECT_FALSE(bridge().dark());
}

TEST_F(ThemeBridgeTest, QmlGetsTheOneProcessInstanceWithoutOwningIt) {
    // create() must work with null engine pointers and return the existing instance. CppOwnership
    // keeps the QML engine from deleting an object that C++ code still uses.
    ThemeBridge* created = ThemeBridge::create(nullptr, nullptr);
    EXPECT_EQ(created, &bridge());
    EXPECT_EQ(QJSEngine::objectOwnership(created), QJSEngine::CppOwnership);
    EXPECT_EQ(bridge().fontFamily(), "VarnetteDesktopChinese");
}
