/*
 * Translates the application's physical keys, given as USB HID usages, to the X keysyms that the
 * hot key plug-in looks up on the current keyboard. The table is built on the first lookup and
 * only read afterwards. Keys are named by their US layout symbol.
 */
#include "linux/plugins/global_hot_keys/x11_key_symbols.h"

#include "app/core/hotkeys/physical_keys.h"

#include <QHash>
#include <X11/XF86keysym.h>
#include <X11/keysym.h>

namespace varnette::host {

namespace {

QHash<qint64, quint32> buildKeysymTable() {
    using app::hidUsage;
    using app::kHidConsumerPage;
    using app::kHidKeyboardPage;
    QHash<qint64, quint32> table;
    const auto key = [&](qint64 usage, quint32 keysym) {
        // The table's key combines page and usage, because the same usage number means different
        // keys on different pages.
        table.insert(hidUsage(kHidKeyboardPage, usage), keysym);
    };
    // Letters run in the same order in both sets: 0x04 is a, and 0x04 + 25 = 0x1D is z.
    for (int i = 0; i < 26; ++i) {
        key(0x04 + i, XK_a + i);
    }
    // 1 to 9 take 0x1E to 0x26. HID places 0 after 9, while XK_0 comes before XK_1, so 0 needs its
    // own line.
    for (int i = 0; i < 9; ++i) {
        key(0x1E + i, XK_1 + i);
    }
    key(0x27, XK_0);
    const struct {
        qint64 usage;
        quint32 keysym;
    } named[] = {{0x28, XK_Return},      {0x29, XK_Escape},      {0x2A, XK_BackSpace},
                 {0x2B, XK_Tab},         {0x2C, XK_space},       {0x2D, XK_minus},
                 {0x2E, XK_equal},       {0x2F, XK_bracketleft}, {0x30, XK_bracketright},
                 {0x31, XK_backslash},   {0x33, XK_semicolon},   {0x34, XK_apostrophe},
                 {0x35, XK_grave},       {0x36, XK_comma},       {0x37, XK_period},
                 {0x38, XK_slash},       {0x39, XK_Caps_Lock},   {0x46, XK_Print},
                 {0x47, XK_Scroll_Lock}, {0x48, XK_Pause},       {0x49, XK_Insert},
                 {0x4A, XK_Home},        {0x4B, XK_Prior},       {0x4C, XK_Delete},
                 {0x4D, XK_End},         {0x4E, XK_Next},        {0x4F, XK_Right},
                 {0x50, XK_Left},        {0x51, XK_Down},        {0x52, XK_Up},
                 {0x53, XK_Num_Lock},    {0x54, XK_KP_Divide},   {0x55, XK_KP_Multiply},
                 {0x56, XK_KP_Subtract}, {0x57, XK_KP_Add},      {0x58, XK_KP_Enter},
                 {0x62, XK_KP_0},        {0x63, XK_KP_Decimal},  {0x64, XK_less},
                 {0x65, XK_Menu},        {0x67, XK_KP_Equal},    {0xE0, XK_Control_L},
                 {0xE1, XK_Shift_L},     {0xE2, XK_Alt_L},       {0xE3, XK_Super_L},
                 {0xE4, XK_Control_R},   {0xE5, XK_Shift_R},     {0xE6, XK_Alt_R},
                 {0xE7, XK_Super_R}};
    for (const auto& entry : named) {
        key(entry.usage, entry.keysym);
    }
    // Keypad 1 to 9 take 0x59 to 0x61; keypad 0 follows at 0x62 and is in the list above.
    for (int i = 0; i < 9; ++i) {
        key(0x59 + i, XK_KP_1 + i);
    }
    // F1 to F12 take 0x3A to 0x45.
    for (int i = 0; i < 12; ++i) {
        key(0x3A + i, XK_F1 + i);
    }
    // The function keys go on after a gap: F13 to F24 take 0x68 to 0x73.
    for (int i = 0; i < 12; ++i) {
        key(0x68 + i, XK_F13 + i);
    }
    // These belong to the consumer page. 0xE2 is mute here but left Alt on the keyboard page, so
    // inserting them through key() would overwrite that entry.
    const struct {
        qint64 usage;
        quint32 keysym;
    } media[] = {{0xB5, XF86XK_AudioNext},       {0xB6, XF86XK_AudioPrev},
                 {0xB7, XF86XK_AudioStop},       {0xCD, XF86XK_AudioPlay},
                 {0xE2, XF86XK_AudioMute},       {0xE9, XF86XK_AudioRaiseVolume},
                 {0xEA, XF86XK_AudioLowerVolume}};
    for (const auto& entry : media) {
        table.insert(hidUsage(kHidConsumerPage, entry.usage), entry.keysym);
    }
    return table;
}

} // namespace

// Returns nothing for a usage outside the table; registerNow then finds no key code and refuses
// the hot key.
std::optional<quint32> keysymForPhysicalKey(qint64 usage) {
    static const QHash<qint64, quint32> table = buildKeysymTable();
    const auto found = table.constFind(usage);
    if (found == table.cend()) {
        return std::nullopt;
    }
    return *found;
}

} // namespace varnette::host
