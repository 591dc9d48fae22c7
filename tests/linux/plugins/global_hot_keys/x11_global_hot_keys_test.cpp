// The X11 hot-key plug-in on the test display: real grabs, presses from xdotool, and a second
// X client that holds a key.
#include "app/core/hotkeys/hotkey_binding.h"
#include "app/core/hotkeys/physical_keys.h"
#include "linux/plugins/global_hot_keys/x11_global_hot_keys_plugin.h"
#include "linux/plugins/global_hot_keys/x11_key_symbols.h"
#include "platform/async/run_until_done.h"
#include "tests/linux/plugins/global_hot_keys/x11_test_client.h"
#include "tests/support/qt_printers.h"

#include <QSignalSpy>
#include <X11/keysym.h>
#include <gtest/gtest.h>

using namespace varnette::app;
using varnette::async::runUntilDone;
using varnette::host::keysymForPhysicalKey;
using varnette::host::X11GlobalHotKeysPlugin;
using varnette::host::testing::X11TestClient;

namespace {

constexpr quint16 kControlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

HotKey controlAlt(const QString& identifier, qint64 keyUsage) {
    return {.identifier = identifier,
            .physicalKey = hidUsage(kHidKeyboardPage, keyUsage),
            .modifiers = {HotKeyModifier::control, HotKeyModifier::alt}};
}

const HotKey playPause = *defaultHotkeyBindings()[0].toHotKey();     // control+alt+Space
const HotKey toggleDesktop = *defaultHotkeyBindings()[3].toHotKey(); // control+alt+B

class X11GlobalHotKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(qgetenv("DISPLAY").isEmpty())
            << "no X display: run the tests under xvfb-run (scripts/test does)";
        ASSERT_TRUE(other.connected());
        ASSERT_TRUE(plugin.available());
        ASSERT_TRUE(other.setLock("Num_Lock", false));
        ASSERT_TRUE(other.setLock("Caps_Lock", false));
    }
    void TearDown() override {
        EXPECT_TRUE(other.setLock("Num_Lock", false));
        EXPECT_TRUE(other.setLock("Caps_Lock", false));
    }

    // Presses `combination` and waits for the plug-in to report `count` presses in all.
    bool pressAndWait(const char* combination, int count) {
        return X11TestClient::press(combination) &&
               QTest::qWaitFor([&] { return pressed.count() >= count; }, 5000);
    }
    QStringList pressedIdentifiers() const {
        QStringList identifiers;
        for (const QList<QVariant>& arguments : pressed) {
            identifiers << arguments.first().toString();
        }
        return identifiers;
    }

    // First: it keeps the display up for the plug-in's connection.
    X11TestClient other;
    X11GlobalHotKeysPlugin plugin{QStringLiteral("xcb"), qgetenv("DISPLAY")};
    QSignalSpy pressed{&plugin, &GlobalHotKeysPlugin::hotKeyPressed};
};

} // namespace

TEST_F(X11GlobalHotKeysTest, AHotKeyWorksWhateverTheLockKeysState) {
    runUntilDone(plugin.registerHotKey(playPause));

    ASSERT_TRUE(pressAndWait("ctrl+alt+space", 1));
    ASSERT_TRUE(other.setLock("Num_Lock", true));
    ASSERT_TRUE(pressAndWait("ctrl+alt+space", 2));
    ASSERT_TRUE(other.setLock("Caps_Lock", true));
    ASSERT_TRUE(pressAndWait("ctrl+alt+space", 3));
    ASSERT_TRUE(other.setLock("Num_Lock", false));
    ASSERT_TRUE(pressAndWait("ctrl+alt+space", 4));
    EXPECT_EQ(pressedIdentifiers(), QStringList(4, "playPause"));
}

TEST_F(X11GlobalHotKeysTest, EachKeyReportsItsOwnIdentifierAndOnlyItsExactModifiers) {
    runUntilDone(plugin.registerHotKey(toggleDesktop));
    // Not control+alt: with it a function key switches the virtual terminal and reaches no
    // client.
    runUntilDone(
        plugin.registerHotKey({.identifier = "nextTrack",
                               .physicalKey = hidUsage(kHidKeyboardPage, 0x42), // F9
                               .modifiers = {HotKeyModifier::control, HotKeyModifier::shift}}));
    // Each press that must not count is followed by one that must: had the first counted, the
    // order shows it. The presses that don't count reach whatever window has the focus, so
    // they use keys that no window of the other tests acts on.
    ASSERT_TRUE(X11TestClient::press("ctrl+F9"));
    ASSERT_TRUE(X11TestClient::press("ctrl+shift+super+F9"));
    ASSERT_TRUE(pressAndWait("ctrl+alt+b", 1));
    ASSERT_TRUE(pressAndWait("ctrl+shift+F9", 2));
    EXPECT_EQ(pressedIdentifiers(), QStringList({"toggleDesktop", "nextTrack"}));

    runUntilDone(plugin.unregisterHotKey(toggleDesktop));
    ASSERT_TRUE(X11TestClient::press("ctrl+alt+b"));
    ASSERT_TRUE(pressAndWait("ctrl+shift+F9", 3));
    EXPECT_EQ(pressedIdentifiers(), QStringList({"toggleDesktop", "nextTrack", "nextTrack"}));
}

TEST_F(X11GlobalHotKeysTest, AKeyAnotherClientHoldsIsRefusedAndLeavesNoGrabBehind) {
    ASSERT_EQ(other.grab(XK_b, kControlAlt), 0);
    try {
        runUntilDone(plugin.registerHotKey(toggleDesktop));
        ADD_FAILURE() << "the held key was registered";
    } catch (const GlobalHotKeyError& error) {
        EXPECT_EQ(error.message(), "control+alt+KeyB is already taken by another program");
    }
    // The lock variants the plug-in did get were given back, so the other client can take them.
    EXPECT_EQ(other.grab(XK_b, kControlAlt | other.masks().numLock), 0);
    EXPECT_EQ(other.grab(XK_b, kControlAlt | XCB_MOD_MASK_LOCK), 0);

    other.ungrab(XK_b, kControlAlt);
    other.ungrab(XK_b, kControlAlt | other.masks().numLock);
    other.ungrab(XK_b, kControlAlt | XCB_MOD_MASK_LOCK);
    runUntilDone(plugin.registerHotKey(toggleDesktop));
    ASSERT_TRUE(pressAndWait("ctrl+alt+b", 1));
    // And now the plug-in holds it against the other client.
    EXPECT_EQ(other.grab(XK_b, kControlAlt), 10); // BadAccess
}

TEST_F(X11GlobalHotKeysTest, UnregisterAllGivesBackEveryGrab) {
    runUntilDone(plugin.registerHotKey(playPause));
    runUntilDone(plugin.registerHotKey(toggleDesktop));
    runUntilDone(plugin.unregisterAll());
    for (const xcb_keysym_t keysym : {xcb_keysym_t(XK_space), xcb_keysym_t(XK_b)}) {
        EXPECT_EQ(other.grab(keysym, kControlAlt), 0) << keysym;
        other.ungrab(keysym, kControlAlt);
    }
    // Registering again after a clear works as the first time.
    runUntilDone(plugin.registerHotKey(playPause));
    ASSERT_TRUE(pressAndWait("ctrl+alt+space", 1));
}

TEST_F(X11GlobalHotKeysTest, RefusesWhatWouldBeAmbiguousOrCannotBeGrabbed) {
    runUntilDone(plugin.registerHotKey(playPause));
    const struct {
        HotKey hotKey;
        const char* message;
    } cases[] = {
        {controlAlt("playPause", 0x05), "A hot key named playPause is registered already"},
        {controlAlt("nextTrack", 0x2C), "control+alt+Space is registered already for playPause"},
        {{.identifier = "fnKey",
          .physicalKey = hidUsage(kHidKeyboardPage, 0x05),
          .modifiers = {HotKeyModifier::fn}},
         "fn+KeyB: X11 cannot grab the fn modifier"},
    };
    for (const auto& c : cases) {
        try {
            runUntilDone(plugin.registerHotKey(c.hotKey));
            ADD_FAILURE() << c.message;
        } catch (const GlobalHotKeyError& error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
    // The first registration is untouched by the refusals.
    ASSERT_TRUE(pressAndWait("ctrl+alt+space", 1));
}

TEST(X11GlobalHotKeysSessionTest, WaylandOrNoDisplayMeansUnavailable) {
    const struct {
        const char* platform;
        QByteArray display;
        const char* reason;
    } cases[] = {
        {"wayland", qgetenv("DISPLAY"), "a Wayland session has no global key grabs"},
        {"wayland-egl", qgetenv("DISPLAY"), "a Wayland session has no global key grabs"},
        {"xcb", "", "there is no X display (DISPLAY is not set)"},
        {"xcb", ":4077", "cannot connect to the X display :4077"},
    };
    for (const auto& c : cases) {
        X11GlobalHotKeysPlugin plugin(QString::fromLatin1(c.platform), c.display);
        EXPECT_FALSE(plugin.available()) << c.platform;
        try {
            runUntilDone(plugin.registerHotKey(playPause));
            ADD_FAILURE() << c.reason;
        } catch (const GlobalHotKeyError& error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("Global hot keys are unavailable: ") + c.reason);
        }
        runUntilDone(plugin.unregisterAll());
    }
}

TEST(X11KeySymbolsTest, EveryKnownPhysicalKeyHasAnXKeysym) {
    for (const qint64 usage : knownPhysicalKeys()) {
        EXPECT_TRUE(keysymForPhysicalKey(usage)) << physicalKeyName(usage)->toStdString();
    }
    EXPECT_EQ(keysymForPhysicalKey(hidUsage(kHidKeyboardPage, 0x2C)), XK_space);
    EXPECT_EQ(keysymForPhysicalKey(hidUsage(kHidKeyboardPage, 0x04)), XK_a);
    EXPECT_EQ(keysymForPhysicalKey(0x70000), std::nullopt);
}
