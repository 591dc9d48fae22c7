// Hot-key bindings: the stored JSON form, the text forms and the system hot key of a binding.
#include "app/core/hotkeys/hotkey_binding.h"
#include "app/core/hotkeys/physical_keys.h"
#include "platform/json/json_errors.h"
#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"
#include "tests/app/core/hotkeys/hotkey_printers.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace varnette::app;
namespace json = varnette::json;

namespace {

// Turns a JSON literal into the object that fromJson() takes. The text has to be valid JSON with
// an object at the top, so that a failure in a test comes from fromJson() and not from here.
json::Object bindingObject(const char* text) {
    return json::parse(QByteArrayView(text)).asObject();
}

} // namespace

TEST(HotkeyBindingTest, DefaultsAreControlAltOnSpaceLeftRightAndB) {
    const QList<HotkeyBinding> defaults = defaultHotkeyBindings();
    ASSERT_EQ(defaults.size(), 4);
    // The order counts as well as the content: the settings keep one binding per action in this
    // same order.
    const struct {
        HotkeyAction action;
        qint64 keyCode;
    } expected[] = {{HotkeyAction::playPause, 458796},
                    {HotkeyAction::previousTrack, 458832},
                    {HotkeyAction::nextTrack, 458831},
                    {HotkeyAction::toggleDesktop, 458757}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(defaults[i].action, expected[i].action) << i;
        EXPECT_EQ(defaults[i].keyCode, expected[i].keyCode) << i;
        EXPECT_EQ(defaults[i].modifiers, QStringList({"control", "alt"})) << i;
        EXPECT_TRUE(defaults[i].enabled) << i;
    }
}

TEST(HotkeyBindingTest, JsonKeepsItsKeyOrderAndReadsBack) {
    // The flag is false, the opposite of what a missing flag reads as, so leaving it out of the
    // JSON would break the round trip. The modifiers keep the order they were given in.
    const HotkeyBinding binding{.action = HotkeyAction::nextTrack,
                                .keyCode = 458831,
                                .modifiers = {"meta", "shift"},
                                .enabled = false};
    EXPECT_EQ(
        json::writeCompact(json::Value(binding.toJson())),
        R"({"action":"nextTrack","keyCode":458831,"modifiers":["meta","shift"],"enabled":false})");
    EXPECT_EQ(HotkeyBinding::fromJson(binding.toJson()), binding);
}

TEST(HotkeyBindingTest, FromJsonIsLenientOnlyWhereTheFormAllows) {
    // A missing flag means enabled, and so does a null one below. The fraction of the key code is
    // cut off, not rounded: 458796.9 becomes 458796 and not 458797.
    const HotkeyBinding noEnabled = HotkeyBinding::fromJson(
        bindingObject(R"({"action":"playPause","keyCode":458796.9,"modifiers":[]})"));
    EXPECT_TRUE(noEnabled.enabled);
    EXPECT_EQ(noEnabled.keyCode, 458796);
    EXPECT_TRUE(
        HotkeyBinding::fromJson(
            bindingObject(R"({"action":"playPause","keyCode":1,"modifiers":[],"enabled":null})"))
            .enabled);

    // An action that is missing, null, unknown or in the wrong case is an invalid argument. These
    // are kept apart from the wrong JSON types further down, which raise json::TypeError.
    for (const char* text :
         {R"({"keyCode":1,"modifiers":[]})", R"({"action":null,"keyCode":1,"modifiers":[]})",
          R"({"action":"PlayPause","keyCode":1,"modifiers":[]})",
          R"({"action":"volumeUp","keyCode":1,"modifiers":[]})"}) {
        EXPECT_THROW(HotkeyBinding::fromJson(bindingObject(text)), std::invalid_argument) << text;
    }
    try {
        // The object has no key code or modifiers either, yet the error speaks of the action: it
        // is checked first, and the message lists the names that would be accepted.
        HotkeyBinding::fromJson(bindingObject(R"({"action":"volumeUp"})"));
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Unsupported hotkey action: volumeUp (supported: playPause, "
                                   "previousTrack, nextTrack, toggleDesktop)");
    }

    // Here the action is valid and another field is at fault. A key code may not be text, absent
    // or too large for 64 bits like 1e300, one bad modifier spoils the list, and the flag may be
    // null but not a text.
    for (const char* text : {
             R"({"action":"playPause","keyCode":"458796","modifiers":[]})",
             R"({"action":"playPause","modifiers":[]})",
             R"({"action":"playPause","keyCode":1e300,"modifiers":[]})",
             R"({"action":"playPause","keyCode":1,"modifiers":"control"})",
             R"({"action":"playPause","keyCode":1,"modifiers":["control",1]})",
             R"({"action":"playPause","keyCode":1,"modifiers":[],"enabled":"true"})",
         }) {
        EXPECT_THROW(HotkeyBinding::fromJson(bindingObject(text)), json::TypeError) << text;
    }
}

TEST(HotkeyBindingTest, TextForms) {
    EXPECT_EQ(toString(HotkeyAction::toggleDesktop), "HotkeyAction.toggleDesktop");
    EXPECT_EQ(defaultHotkeyBindings().first().toString(),
              "HotkeyBinding(action: HotkeyAction.playPause, keyCode: 458796, modifiers: "
              "[control, alt], enabled: true)");
    EXPECT_EQ(defaultHotkeyBindings().first().toHotKey()->combinationText(), "control+alt+Space");
}

TEST(HotkeyBindingTest, ToHotKeyNamesTheActionAndDropsUnknownModifiers) {
    // "hyper" is no known modifier and "Control" fails on its capital letter, as names are matched
    // exactly. Both are dropped without an error, and the other two keep their order.
    const HotkeyBinding binding{.action = HotkeyAction::toggleDesktop,
                                .keyCode = 458757,
                                .modifiers = {"shift", "hyper", "meta", "Control"}};
    EXPECT_EQ(binding.toHotKey(),
              (HotKey{.identifier = "toggleDesktop",
                      .physicalKey = 458757,
                      .modifiers = {HotKeyModifier::shift, HotKeyModifier::meta}}));
}

TEST(HotkeyBindingTest, NoHotKeyForADisabledBindingOrAnUnknownKey) {
    const HotkeyBinding space = defaultHotkeyBindings().first();
    // In copyWith() a nullopt leaves the field as it is, so only the fourth argument, the enabled
    // flag, changes here.
    EXPECT_EQ(space.copyWith(std::nullopt, std::nullopt, std::nullopt, false).toHotKey(),
              std::nullopt);
    // The space binding's code 458796 is 0x7002C. So 0x2C is the same usage without its page and
    // 0x9002C the same on another page, while 0x70000 and 0x700FF lie on the right page but name
    // no known key.
    for (const qint64 unknown :
         {qint64(0), qint64(-1), qint64(0x70000), qint64(0x700FF), qint64(0x2C), qint64(0x9002C)}) {
        EXPECT_EQ(space.copyWith(std::nullopt, unknown).toHotKey(), std::nullopt) << unknown;
    }
    // Keys are not limited to the page of the default bindings: a known usage on the consumer page
    // gives a hot key too.
    EXPECT_TRUE(space.copyWith(std::nullopt, hidUsage(kHidConsumerPage, 0xCD)).toHotKey());
}

TEST(HotkeyBindingTest, FromHotKeyIsTheEnabledBindingOfTheRecordedKey) {
    // The identifier is one that no action has, to show that the action comes from the argument
    // and the recorded identifier is ignored.
    const HotKey recorded{.identifier = "whatever",
                          .physicalKey = 458792,
                          .modifiers = {HotKeyModifier::meta, HotKeyModifier::capsLock}};
    const HotkeyBinding binding = HotkeyBinding::fromHotKey(HotkeyAction::nextTrack, recorded);
    EXPECT_EQ(binding, (HotkeyBinding{.action = HotkeyAction::nextTrack,
                                      .keyCode = 458792,
                                      .modifiers = {"meta", "capsLock"},
                                      .enabled = true}));
    // Modifier names written by fromHotKey() must be ones that toHotKey() reads, or a recorded
    // combination would lose keys on its way through the settings.
    EXPECT_EQ(binding.toHotKey()->modifiers, recorded.modifiers);
}
