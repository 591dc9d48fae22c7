/*
 * Turns a Qt key press into a hot key. The Qt key is mapped to a keyboard usage by ranges and a
 * table, checked against the known physical keys, and then joined with the held modifiers.
 */
#include "app/feature/setting/domain/hotkey_recording.h"

#include "app/core/hotkeys/physical_keys.h"

#include <Qt>
#include <utility>

namespace varnette::app {

namespace {

// Qt keys and their keyboard-page usages.
constexpr std::pair<int, int> kRecordedKeys[] = {
    {Qt::Key_Return, 0x28},       {Qt::Key_Enter, 0x28},     {Qt::Key_Escape, 0x29},
    {Qt::Key_Backspace, 0x2A},    {Qt::Key_Tab, 0x2B},       {Qt::Key_Space, 0x2C},
    {Qt::Key_Minus, 0x2D},        {Qt::Key_Equal, 0x2E},     {Qt::Key_BracketLeft, 0x2F},
    {Qt::Key_BracketRight, 0x30}, {Qt::Key_Backslash, 0x31}, {Qt::Key_Semicolon, 0x33},
    {Qt::Key_Apostrophe, 0x34},   {Qt::Key_QuoteLeft, 0x35}, {Qt::Key_Comma, 0x36},
    {Qt::Key_Period, 0x37},       {Qt::Key_Slash, 0x38},     {Qt::Key_Insert, 0x49},
    {Qt::Key_Home, 0x4A},         {Qt::Key_PageUp, 0x4B},    {Qt::Key_Delete, 0x4C},
    {Qt::Key_End, 0x4D},          {Qt::Key_PageDown, 0x4E},  {Qt::Key_Right, 0x4F},
    {Qt::Key_Left, 0x50},         {Qt::Key_Down, 0x51},      {Qt::Key_Up, 0x52},
};

// Letters run in the same order on both sides, so an offset is enough: C is 0x04 + 2 = 0x06.
std::optional<qint64> recordedUsage(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return hidUsage(kHidKeyboardPage, 0x04 + (key - Qt::Key_A));
    }
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        return hidUsage(kHidKeyboardPage, 0x1E + (key - Qt::Key_1));
    }
    // Zero needs its own case: its usage follows that of 9 (0x26), while in Qt it comes before 1.
    if (key == Qt::Key_0) {
        return hidUsage(kHidKeyboardPage, 0x27);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        return hidUsage(kHidKeyboardPage, 0x3A + (key - Qt::Key_F1));
    }
    // Return and the keypad's Enter share 0x28, so they record as the same key.
    for (const auto& [qtKey, usage] : kRecordedKeys) {
        if (qtKey == key) {
            return hidUsage(kHidKeyboardPage, usage);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<HotKey> hotKeyFromKeyPress(int qtKey, int qtModifiers) {
    const auto usage = recordedUsage(qtKey);
    // A mapped key must also be one that isKnownPhysicalKey accepts.
    if (!usage || !isKnownPhysicalKey(*usage)) {
        return std::nullopt;
    }
    HotKey hotKey;
    hotKey.physicalKey = *usage;
    // Modifiers are added in a fixed order, whatever order they were pressed in, so one
    // combination gives one list. With none held the list stays empty and the key is still
    // returned.
    if (qtModifiers & Qt::ControlModifier) {
        hotKey.modifiers.append(HotKeyModifier::control);
    }
    if (qtModifiers & Qt::AltModifier) {
        hotKey.modifiers.append(HotKeyModifier::alt);
    }
    if (qtModifiers & Qt::ShiftModifier) {
        hotKey.modifiers.append(HotKeyModifier::shift);
    }
    if (qtModifiers & Qt::MetaModifier) {
        hotKey.modifiers.append(HotKeyModifier::meta);
    }
    return hotKey;
}

} // namespace varnette::app
