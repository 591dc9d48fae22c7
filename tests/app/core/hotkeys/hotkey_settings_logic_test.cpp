// The hot-key settings over a "prefs" box in a temporary folder.
#include "app/core/hotkeys/hotkey_settings_logic.h"
#include "app/core/storage/box_errors.h"
#include "platform/state/provider_container.h"
#include "tests/app/core/hotkeys/hotkey_printers.h"
#include "tests/app/core/storage/box_test_support.h"

#include <QSignalSpy>
#include <memory>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::state::ProviderContainer;
using varnette::state::ProviderOverride;

namespace {

// The exact text expected in the box, down to key order and spacing. As it is spelled out and not
// built with storedText(), it also catches a change in the stored form itself.
const char* const kStoredDefaults =
    R"([{"action":"playPause","keyCode":458796,"modifiers":["control","alt"],"enabled":true},)"
    R"({"action":"previousTrack","keyCode":458832,"modifiers":["control","alt"],"enabled":true},)"
    R"({"action":"nextTrack","keyCode":458831,"modifiers":["control","alt"],"enabled":true},)"
    R"({"action":"toggleDesktop","keyCode":458757,"modifiers":["control","alt"],"enabled":true}])";

// Ties the logic to a box on disk: the container's settings provider is overridden to hand out the
// fixture's box, and stored() looks into that box directly, past the logic under test.
class HotkeySettingsLogicTest : public BoxStoreTest {
protected:
    HotkeySettingsLogicTest() {
        // Like a full disk once `failing` is set.
        reopenStore([this](QFile& file, qint64 offset, QByteArrayView bytes) -> qint64 {
            // The flag is read at each write, so a test can let the setup succeed and make only
            // later writes fail. A result of -1 reports the write as failed.
            return failing ? -1 : writeAtOffset(file, offset, bytes);
        });
        // Opened after the store was reopened with the hook above, so that this box writes through
        // it.
        open(QStringLiteral("prefs"));
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            appSettingsStoreProvider.overrideWith([this](auto&) { return settings(); })});
    }
    // The container goes while the store of the base class still exists, since the logic in it
    // works on a box of that store.
    ~HotkeySettingsLogicTest() override { container->dispose(); }

    AppSettingsStore settings() { return AppSettingsStore(store().typedBox<QString>("prefs")); }
    void storeText(const QString& text) { await(settings().writeString(kHotkeyBindingsKey, text)); }
    // Called without a default, so a key that was never written comes back as nullopt and a test
    // can tell "nothing stored" from any text.
    std::optional<QString> stored() {
        return store().typedBox<QString>("prefs").get(QString(kHotkeyBindingsKey));
    }
    HotkeySettingsLogic& logic() { return container->read(hotkeySettingsLogicProvider); }

    // Uses "shift" where the defaults use control and alt, so a binding made here differs from the
    // default of its action even with the same key.
    static HotkeyBinding binding(HotkeyAction action, qint64 keyCode, bool enabled = true) {
        return {.action = action, .keyCode = keyCode, .modifiers = {"shift"}, .enabled = enabled};
    }

    bool failing = false;
    std::unique_ptr<ProviderContainer> container;
};

} // namespace

TEST_F(HotkeySettingsLogicTest, NothingStoredIsTheDefaultsAndStaysUnstored) {
    EXPECT_EQ(logic().state(), defaultHotkeyBindings());
    // Reading the state must not write the defaults back: the box stays without the key until
    // something is changed.
    EXPECT_EQ(stored(), std::nullopt);
    storeText("");
    EXPECT_EQ(HotkeySettingsLogic::readBindings(settings()), defaultHotkeyBindings());
}

TEST_F(HotkeySettingsLogicTest, AStoredListIsNormalisedToOneBindingPerActionInOrder) {
    // In the first case one entry is stored, without a flag, so it is enabled and the other three
    // actions are filled in from the defaults. In the second, 7 and "x" are skipped as no objects,
    // and of the two nextTrack entries the later one, 458770, wins.
    QList<HotkeyBinding> onlyPlayPause = defaultHotkeyBindings();
    onlyPlayPause[0] = binding(HotkeyAction::playPause, 458792);
    QList<HotkeyBinding> laterNextTrackWins = defaultHotkeyBindings();
    laterNextTrackWins[2] = binding(HotkeyAction::nextTrack, 458770, false);
    const struct {
        const char* text;
        QList<HotkeyBinding> state;
    } cases[] = {
        {R"([{"action":"playPause","keyCode":458792,"modifiers":["shift"]}])", onlyPlayPause},
        {R"([{"action":"nextTrack","keyCode":1,"modifiers":[]},7,"x",)"
         R"({"action":"nextTrack","keyCode":458770,"modifiers":["shift"],"enabled":false}])",
         laterNextTrackWins},
        {R"([])", defaultHotkeyBindings()},
    };
    for (const auto& c : cases) {
        storeText(QString::fromUtf8(c.text));
        EXPECT_EQ(HotkeySettingsLogic::readBindings(settings()), c.state) << c.text;
    }
}

TEST_F(HotkeySettingsLogicTest, AnUnreadableStoredValueIsTheDefaultsAndIsNotRewritten) {
    // Entries that are no objects are skipped, but an object that cannot be read discards the
    // whole list: the valid playPause entry beside the unknown "mute" is lost too. A value that is
    // no list, or broken JSON, gives the defaults as well.
    for (const char* text : {
             R"(458796)",
             R"({"action":"playPause","keyCode":458792,"modifiers":[]})",
             R"([{"action":"playPause","keyCode":458792,"modifiers":[]})",
             R"(not json)",
             R"([{"action":"playPause","keyCode":458792,"modifiers":[]},)"
             R"({"action":"mute","keyCode":1,"modifiers":[]}])",
             R"([{"action":"playPause","keyCode":1e300,"modifiers":[]}])",
         }) {
        storeText(QString::fromUtf8(text));
        EXPECT_EQ(HotkeySettingsLogic::readBindings(settings()), defaultHotkeyBindings()) << text;
    }
    // The logic is read here for the first time in this test, so its starting state comes from
    // this text. The box must still hold "42" afterwards.
    storeText("42");
    EXPECT_EQ(logic().state(), defaultHotkeyBindings());
    EXPECT_EQ(stored(), "42");
}

TEST_F(HotkeySettingsLogicTest, SetBindingReplacesItsActionAndStoresTheWholeList) {
    // The subscription is held to the end of the test, so that the logic and its changed state are
    // not let go between the calls to logic().
    auto following = container->watch(hotkeySettingsLogicProvider);
    QSignalSpy changed(&logic(), &HotkeySettingsLogic::stateChanged);
    // A disabled binding on a key of no known key is stored all the same.
    const HotkeyBinding disabled = binding(HotkeyAction::previousTrack, 0x70000, false);
    await(logic().setBinding(disabled));

    QList<HotkeyBinding> expected = defaultHotkeyBindings();
    expected[1] = disabled;
    EXPECT_EQ(logic().state(), expected);
    // One change gives one signal, so the write that follows the new state must not announce it
    // again.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(stored(), HotkeySettingsLogic::storedText(expected));
    // The code 0x70000 gives no hot key, but reading keeps it: the list is not filtered by whether
    // a key is known.
    EXPECT_EQ(HotkeySettingsLogic::readBindings(settings()), expected);
}

TEST_F(HotkeySettingsLogicTest, ResetDefaultsWritesThemEvenWhenTheyAreTheState) {
    // The state already equals the defaults at this point, so skipping the write as "no change"
    // would leave the box without the key.
    await(logic().resetDefaults());
    EXPECT_EQ(stored(), QString::fromUtf8(kStoredDefaults));

    auto following = container->watch(hotkeySettingsLogicProvider);
    // Moves one action off its default first, so the second reset has to change both the state and
    // the stored text.
    await(logic().setBinding(binding(HotkeyAction::toggleDesktop, 458758)));
    await(logic().resetDefaults());
    EXPECT_EQ(logic().state(), defaultHotkeyBindings());
    EXPECT_EQ(stored(), QString::fromUtf8(kStoredDefaults));
}

TEST_F(HotkeySettingsLogicTest, AFailedWriteFailsTheChangeWhichTheStateAlreadyShows) {
    auto following = container->watch(hotkeySettingsLogicProvider);
    // Set only now, after the fixture has opened the box, so the write made by setBinding() is the
    // one that fails.
    failing = true;
    const HotkeyBinding changed = binding(HotkeyAction::playPause, 458792);
    EXPECT_THROW(await(logic().setBinding(changed)), BoxFileError);
    // The state changes before the write and is not taken back when the write fails, so the screen
    // and the box differ until a later write succeeds.
    EXPECT_EQ(logic().state().first(), changed);
    EXPECT_EQ(stored(), std::nullopt);
}
