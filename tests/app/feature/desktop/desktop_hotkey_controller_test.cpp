// The hot-key controller against a fake hot-key service and window, with the real settings
// and a player controller over the fake backend.
#include "app/core/host_plugins/plugin_names.h"
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/core/hotkeys/hotkey_settings_logic.h"
#include "app/feature/desktop/logic/desktop_hotkey_controller.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "platform/plugins/plugin_registry.h"
#include "tests/app/feature/desktop/fake_global_hot_keys.h"
#include "tests/app/feature/desktop/fake_window_controls.h"
#include "tests/app/feature/player/controller/player_controller_fixture.h"
#include "tests/support/log_capture.h"

#include <memory>

namespace varnette::app::testing {
namespace {

using varnette::testing::LogCapture;
using varnette::testing::loggedInThisBuild;

// The identifiers in the order of registration, which is what a test expects when no key is
// skipped or refused.
const QStringList allFour{"playPause", "previousTrack", "nextTrack", "toggleDesktop"};

class DesktopHotkeyControllerTest : public PlayerControllerTest {
protected:
    DesktopHotkeyControllerTest() {
        hotKeys = &registry.registerPlugin(plugin_names::globalHotKeys,
                                           std::make_unique<FakeGlobalHotKeys>());
        // The overrides return this fixture's own members, so the controller under test and the
        // assertions work on the same settings, window, registry and player.
        container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
            appSettingsStoreProvider.overrideWith([this](auto&) { return settings(); }),
            pluginRegistryProvider.overrideWith([this](auto&) { return &registry; }),
            desktopWindowControlsProvider.overrideWith([this](auto&) { return &window; }),
            playerControllerProvider.overrideWith([this](auto&) { return build(); })});
    }
    // The order matters: detaching still needs the service and the container, and the player's
    // asynchronous disposal has to finish before the container that provides it is disposed. A
    // test that detached by itself, or whose attach failed, skips the first step.
    ~DesktopHotkeyControllerTest() override {
        if (hotkeys.isAttached()) {
            await(hotkeys.detach());
        }
        await(container->read(playerControllerProvider).dispose());
        container->dispose();
    }

    HotkeySettingsLogic& bindings() { return container->read(hotkeySettingsLogicProvider); }
    PlayerController& player() { return container->read(playerControllerProvider); }
    // The action's enum value is the index into the default list, so the two have to keep the same
    // order.
    HotkeyBinding binding(HotkeyAction action) const {
        return defaultHotkeyBindings()[qsizetype(action)];
    }
    // What the controller believes is registered. The fake keeps its own list, and some tests
    // compare the two.
    QStringList registeredIdentifiers() const {
        QStringList identifiers;
        for (const HotKey& hotKey : hotkeys.registeredHotKeys()) {
            identifiers << hotKey.identifier;
        }
        return identifiers;
    }

    // Members are destroyed from last to first: the controller, then the container, then the
    // window and the registry that the container's overrides point to. Moving the container above
    // them would reverse that.
    plugins::PluginRegistry registry;
    // Borrowed: the registry owns the plugin, and this pointer lets a test script it and read its
    // calls.
    FakeGlobalHotKeys* hotKeys = nullptr;
    FakeWindowControls window;
    std::unique_ptr<state::ProviderContainer> container;
    DesktopHotkeyController hotkeys;
};

TEST_F(DesktopHotkeyControllerTest, AttachClearsTheApplicationsKeysThenRegistersEachBinding) {
    await(hotkeys.attach(*container));
    EXPECT_EQ(hotKeys->calls,
              QStringList({"unregisterAll", "register playPause", "register previousTrack",
                           "register nextTrack", "register toggleDesktop"}));
    EXPECT_EQ(registeredIdentifiers(), allFour);
    // Beyond the identifier, the whole key passed to the service has to equal the one its binding
    // converts to.
    EXPECT_EQ(hotKeys->registered.first(), *binding(HotkeyAction::playPause).toHotKey());
}

TEST_F(DesktopHotkeyControllerTest, ARefusedKeyIsLoggedAndTheOthersAreRegistered) {
    LogCapture log;
    hotKeys->refused.insert("nextTrack");
    await(hotkeys.attach(*container));
    EXPECT_EQ(registeredIdentifiers(),
              QStringList({"playPause", "previousTrack", "toggleDesktop"}));
    // The second line carries the text of the fake's exception, so this also checks that the
    // service's reason reaches the log. The refusal costs one key and doesn't stop toggleDesktop,
    // which comes after it.
    EXPECT_EQ(log.appLines(),
              loggedInThisBuild({"[DesktopHotkeyController] Register hotkey failed: nextTrack\n"
                                 "error: control+alt+ArrowRight is already taken by another "
                                 "program"},
                                QtWarningMsg));

    // Its key reports nothing: only registered keys act.
    hotKeys->press("nextTrack");
    EXPECT_EQ(player().state().currentQueueIndex, std::nullopt);
}

TEST_F(DesktopHotkeyControllerTest, DisabledAndUnknownKeysAreSkippedWithoutALogLine) {
    // The bindings are written straight to the store before attaching, so the controller meets
    // them as saved settings. An argument of std::nullopt leaves that field of the copy alone: the
    // first copy only turns playPause off, and the second only gives previousTrack a key code that
    // has no known key.
    await(settings().writeString(
        kHotkeyBindingsKey,
        HotkeySettingsLogic::storedText(
            {binding(HotkeyAction::playPause)
                 .copyWith(std::nullopt, std::nullopt, std::nullopt, false),
             binding(HotkeyAction::previousTrack).copyWith(std::nullopt, qint64(0x7FFFF))})));
    LogCapture log;
    await(hotkeys.attach(*container));
    EXPECT_EQ(registeredIdentifiers(), QStringList({"nextTrack", "toggleDesktop"}));
    // A refusal by the service is logged, but these two never reach the service, so the log has to
    // stay empty.
    EXPECT_TRUE(log.appLines().isEmpty()) << log.appLines().join('\n').toStdString();
}

TEST_F(DesktopHotkeyControllerTest, AFailedClearFailsAttachAndRegistersNothing) {
    hotKeys->failUnregisterAll = true;
    // The error passes through attach to its caller, before the first key is registered.
    EXPECT_THROW(await(hotkeys.attach(*container)), GlobalHotKeyError);
    EXPECT_EQ(hotKeys->calls, QStringList({"unregisterAll"}));
    EXPECT_FALSE(hotkeys.isAttached());
    // A change of the bindings after the failed attach must not reach the service: the call list
    // still holds just the one failed clear.
    await(bindings().resetDefaults());
    EXPECT_EQ(hotKeys->calls, QStringList({"unregisterAll"}));
}

TEST_F(DesktopHotkeyControllerTest, ADisabledBindingReRegistersTheOtherThree) {
    await(hotkeys.attach(*container));
    // Forgetting the calls made by attach leaves only those of the re-registration to count.
    hotKeys->calls.clear();
    await(bindings().setBinding(binding(HotkeyAction::previousTrack)
                                    .copyWith(std::nullopt, std::nullopt, std::nullopt, false)));
    // Changing one binding renews the whole set: four keys are unregistered and the three enabled
    // ones registered, which makes seven calls. They follow the settings change asynchronously,
    // hence the wait.
    EXPECT_TRUE(waitFor([&] { return hotKeys->calls.size() == 7; }));
    EXPECT_EQ(hotKeys->calls,
              QStringList({"unregister playPause", "unregister previousTrack",
                           "unregister nextTrack", "unregister toggleDesktop", "register playPause",
                           "register nextTrack", "register toggleDesktop"}));
    EXPECT_EQ(registeredIdentifiers(), QStringList({"playPause", "nextTrack", "toggleDesktop"}));
}

TEST_F(DesktopHotkeyControllerTest, ChangesDuringARegistrationEndWithOnlyTheLatestListOnce) {
    await(hotkeys.attach(*container));
    // The hold stops the first re-registration halfway: playPause is registered with its new key,
    // previousTrack is waiting, and the remaining keys haven't been tried.
    hotKeys->held.insert("previousTrack");
    // The first change waits on the service; two more arrive meanwhile.
    await(bindings().setBinding(
        binding(HotkeyAction::playPause).copyWith(std::nullopt, qint64(0x70004))));
    await(bindings().setBinding(binding(HotkeyAction::nextTrack)
                                    .copyWith(std::nullopt, std::nullopt, std::nullopt, false)));
    const HotkeyBinding latest =
        binding(HotkeyAction::toggleDesktop).copyWith(std::nullopt, qint64(0x70006));
    await(bindings().setBinding(latest));
    // Releasing also empties the held set, so the registrations that follow for the later changes
    // don't stop at previousTrack again.
    hotKeys->release();

    // The list is compared as a whole, so a key registered twice or left over from an earlier pass
    // fails the test. All three changes have to show: nextTrack is gone, and the other two changed
    // keys are checked below.
    EXPECT_TRUE(waitFor([&] {
        return hotKeys->registeredIdentifiers() ==
               QStringList({"playPause", "previousTrack", "toggleDesktop"});
    })) << hotKeys->calls.join(", ").toStdString();
    EXPECT_EQ(hotKeys->registered.last(), *latest.toHotKey());
    EXPECT_EQ(hotKeys->registered.first().physicalKey, 0x70004);
    // The controller's record has to match the service's, or a later detach would miss keys.
    EXPECT_EQ(hotkeys.registeredHotKeys(), hotKeys->registered);
}

TEST_F(DesktopHotkeyControllerTest, PressesReachThePlayer) {
    // With two videos and a start at index 0, the track keys can move to 1 and back to 0 without
    // reaching past either end.
    await(player().setQueue({video("A", 1), video("B", 2)}, 0, std::nullopt, false));
    await(hotkeys.attach(*container));

    hotKeys->press("playPause");
    // Each press is handled asynchronously, so its effect is awaited before the next one is sent.
    // Otherwise the second playPause could meet a player that hasn't started yet.
    EXPECT_TRUE(waitFor([&] { return player().state().isPlaying; }));
    hotKeys->press("nextTrack");
    EXPECT_TRUE(waitFor([&] { return player().state().currentQueueIndex == 1; }));
    hotKeys->press("previousTrack");
    EXPECT_TRUE(waitFor([&] { return player().state().currentQueueIndex == 0; }));
    hotKeys->press("playPause");
    EXPECT_TRUE(waitFor([&] { return !player().state().isPlaying; }));
}

TEST_F(DesktopHotkeyControllerTest, TheToggleKeyHidesAVisibleWindowAndBringsBackAHiddenOne) {
    await(hotkeys.attach(*container));
    hotKeys->press("toggleDesktop");
    EXPECT_TRUE(waitFor([&] { return !window.visible; }));
    EXPECT_EQ(window.calls, QStringList({"hide"}));

    // The window is now hidden by the first press and marked as minimized too, so it has to be
    // shown, restored and focused in that order.
    window.minimized = true;
    window.calls.clear();
    hotKeys->press("toggleDesktop");
    EXPECT_TRUE(waitFor([&] { return window.calls.size() == 3; }));
    EXPECT_EQ(window.calls, QStringList({"show", "restore", "focus"}));

    // The previous press cleared the minimized flag, so this time no restore is expected between
    // show and focus.
    window.visible = false;
    window.calls.clear();
    hotKeys->press("toggleDesktop");
    EXPECT_TRUE(waitFor([&] { return window.calls.size() == 2; }));
    EXPECT_EQ(window.calls, QStringList({"show", "focus"}));
}

TEST_F(DesktopHotkeyControllerTest, DetachUnregistersEveryKeyAndLaterPressesDoNothing) {
    LogCapture log;
    await(hotkeys.attach(*container));
    // One failing key must not end the loop: the two after it are still unregistered, and the
    // controller forgets all four.
    hotKeys->failingUnregister.insert("previousTrack");
    hotKeys->calls.clear();
    await(hotkeys.detach());

    EXPECT_EQ(hotKeys->calls, QStringList({"unregister playPause", "unregister previousTrack",
                                           "unregister nextTrack", "unregister toggleDesktop"}));
    EXPECT_TRUE(hotkeys.registeredHotKeys().isEmpty());
    EXPECT_EQ(log.appLines(),
              loggedInThisBuild({"[DesktopHotkeyController] Unregister hotkey failed\nerror: gone"},
                                QtWarningMsg));

    // The fake emits a press whether or not the key is registered, so this tests that the
    // controller has stopped listening. The reset does the same for changes of the bindings.
    hotKeys->press("toggleDesktop");
    await(bindings().resetDefaults());
    // Pending work gets its chance to run before the test asserts that nothing happened. The count
    // of 4 is that of the detach alone.
    runDueEvents();
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_EQ(hotKeys->calls.size(), 4);
}

} // namespace
} // namespace varnette::app::testing
