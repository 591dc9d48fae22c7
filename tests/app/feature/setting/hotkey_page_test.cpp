// The hot-key page: recorded presses, saving, switching off, and a combination that another
// program holds.
#include "app/core/host_plugins/plugin_names.h"
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/core/hotkeys/hotkey_settings_logic.h"
#include "app/core/hotkeys/physical_keys.h"
#include "app/feature/setting/domain/hotkey_recording.h"
#include "app/feature/setting/ui/hotkey_page_bridge.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"
#include "tests/app/feature/desktop/fake_global_hot_keys.h"
#include "tests/app/feature/setting/transfer_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace varnette::app::testing {
namespace {

// Key presses are first checked as plain translations to physical keys, then through the page over
// a real settings store and a fake hot-key service. Saving follows one path: openSheet picks a
// row, recordKey holds the new combination, and saveRecorded tries it with the service before
// storing it. The fake can refuse that trial or hold it open, which gives the failure and closing
// cases. The tests read the stored bindings past the page, so they see what was saved and not what
// is displayed.
TEST(HotkeyRecordingTest, PressesBecomePhysicalKeysWithTheirModifiers) {
    const auto b = hotKeyFromKeyPress(Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->physicalKey, hidUsage(kHidKeyboardPage, 0x05));
    EXPECT_EQ(b->modifiers, (QList<HotKeyModifier>{HotKeyModifier::control, HotKeyModifier::alt}));
    EXPECT_EQ(hotKeyFromKeyPress(Qt::Key_Space, 0)->physicalKey, hidUsage(kHidKeyboardPage, 0x2C));
    EXPECT_EQ(hotKeyFromKeyPress(Qt::Key_F12, 0)->physicalKey, hidUsage(kHidKeyboardPage, 0x45));
    EXPECT_EQ(hotKeyFromKeyPress(Qt::Key_Left, 0)->physicalKey, hidUsage(kHidKeyboardPage, 0x50));
    // The digit 0 comes after 9 among the HID usages, so a mapping that counts upwards from 0
    // would be wrong here.
    EXPECT_EQ(hotKeyFromKeyPress(Qt::Key_0, 0)->physicalKey, hidUsage(kHidKeyboardPage, 0x27));
    // A modifier alone is no combination yet.
    EXPECT_FALSE(hotKeyFromKeyPress(Qt::Key_Control, Qt::ControlModifier));
    EXPECT_FALSE(hotKeyFromKeyPress(Qt::Key_unknown, 0));
}

class HotkeyPageTest : public TransferStoreTest {
protected:
    // The page is attached last because it needs the finished container, whose overrides lead it
    // to the test's store and to the registry with the fake.
    HotkeyPageTest() {
        // The registry owns the fake; hotKeys merely points to it so that tests can script its
        // answers.
        hotKeys = &registry.registerPlugin(plugin_names::globalHotKeys,
                                           std::make_unique<FakeGlobalHotKeys>());
        container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
            appSettingsStoreProvider.overrideWith([this](auto&) { return settings(); }),
            pluginRegistryProvider.overrideWith([this](auto&) { return &registry; })});
        page.attach(*container);
    }
    // Runs before the members are destroyed, so the sheet closes while the container and the
    // registry still exist.
    ~HotkeyPageTest() override { page.closeSheet(); }

    QList<HotkeyBinding> stored() { return container->read(hotkeySettingsLogicProvider).state(); }

    // The order matters: members are destroyed in reverse, so the page goes first, then the
    // container, and the registry with the fake last.
    plugins::PluginRegistry registry;
    FakeGlobalHotKeys* hotKeys = nullptr;
    std::unique_ptr<state::ProviderContainer> container;
    HotkeyPageBridge page;
};

TEST_F(HotkeyPageTest, ARecordedCombinationIsSavedAndShown) {
    page.openSheet(2);
    // With nothing recorded yet, the sheet starts from the combination the binding has now.
    EXPECT_EQ(page.pendingKeys(), (QStringList{"Ctrl", "Alt", "→"}));
    EXPECT_TRUE(page.recordKey(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier));
    await(page.saveRecorded());
    const HotkeyBinding next = stored()[2];
    EXPECT_EQ(next.keyCode, hidUsage(kHidKeyboardPage, 0x11));
    EXPECT_EQ(next.modifiers, (QStringList{"control", "shift"}));
    EXPECT_EQ(page.rows()[2].value<HotkeyRow>().keys, (QStringList{"Ctrl", "Shift", "N"}));
    // The trial registration was taken back.
    EXPECT_TRUE(hotKeys->registered.isEmpty());
}

TEST_F(HotkeyPageTest, ASwitchedOffBindingKeepsItsKeyAndNeedsANewRecording) {
    page.openSheet(0);
    page.disable();
    // disable() hands back nothing to await, so the event loop gets a turn to carry the change
    // through before the store is read.
    QCoreApplication::processEvents();
    const HotkeyBinding off = stored()[0];
    EXPECT_FALSE(off.enabled);
    EXPECT_EQ(off.keyCode, defaultHotkeyBindings()[0].keyCode);
    EXPECT_FALSE(page.rows()[0].value<HotkeyRow>().enabled);
    page.openSheet(0);
    // The key code is still stored, but the sheet does not offer it: switching the binding on
    // again takes a fresh press.
    EXPECT_TRUE(page.pendingKeys().isEmpty());
    await(page.saveRecorded()); // "请先按下一个快捷键": nothing stored
    EXPECT_FALSE(stored()[0].enabled);
}

TEST_F(HotkeyPageTest, ACombinationAnotherProgramHoldsIsReportedAndNotStored) {
    // This is the id under which the page registers its trial, so the refusal meets the trial and
    // no other registration.
    hotKeys->refused.insert(QStringLiteral("hotkeySettingsProbe"));
    const QList<HotkeyBinding> before = stored();
    page.openSheet(1);
    page.recordKey(Qt::Key_P, Qt::ControlModifier);
    await(page.saveRecorded());
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(page.editing(), 1) << "the sheet stays open to choose another";
}

TEST_F(HotkeyPageTest, APageClosedWhileTheServiceTriesTheCombinationStoresNothing) {
    hotKeys->held.insert(QStringLiteral("hotkeySettingsProbe"));
    const QList<HotkeyBinding> before = stored();
    // Created on the heap so that the test can destroy it in the middle of a save.
    auto* closing = new HotkeyPageBridge;
    closing->attach(*container);
    closing->openSheet(1);
    closing->recordKey(Qt::Key_P, Qt::ControlModifier);
    bool finished = false;
    // The task and the flag are parameters and not captures: the lambda object is a temporary,
    // while parameters live on in the coroutine's frame after it suspends.
    async::spawn(
        [](QCoro::Task<void> save, bool& done) -> QCoro::Task<void> {
            co_await std::move(save);
            done = true;
        }(closing->saveRecorded(), finished),
        "save while the page closes");
    // Makes sure the trial is under way. Otherwise the page would be deleted before the moment
    // this test is about.
    ASSERT_TRUE(hotKeys->calls.contains(QStringLiteral("register hotkeySettingsProbe")));
    // Deleting before the release is the point: the save resumes when its page is already gone.
    delete closing;
    hotKeys->release();
    QElapsedTimer clock;
    clock.start();
    // The limit of five seconds turns a save that never resumes into a failed check instead of a
    // hanging test.
    while (!finished && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(stored(), before);
}

} // namespace
} // namespace varnette::app::testing
