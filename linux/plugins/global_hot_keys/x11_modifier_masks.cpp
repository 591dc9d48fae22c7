#include "linux/plugins/global_hot_keys/x11_modifier_masks.h"

#include <X11/keysym.h>
#include <cstdlib>
#include <memory>

namespace varnette::host {

namespace {

struct FreeWithC {
    void operator()(void* pointer) const { std::free(pointer); }
};

// The bit of the first modifier row that holds a key code of `keysym`; 0 when none does.
quint16 modifierBitOf(const xcb_get_modifier_mapping_reply_t& mapping, xcb_key_symbols_t* symbols,
                      xcb_keysym_t keysym) {
    const std::unique_ptr<xcb_keycode_t, FreeWithC> codes(
        xcb_key_symbols_get_keycode(symbols, keysym));
    if (!codes) {
        return 0;
    }
    const xcb_keycode_t* rows =
        xcb_get_modifier_mapping_keycodes(const_cast<xcb_get_modifier_mapping_reply_t*>(&mapping));
    const int perModifier = mapping.keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t code = rows[modifier * perModifier + i];
            if (code == 0) {
                continue;
            }
            for (const xcb_keycode_t* c = codes.get(); *c != XCB_NO_SYMBOL; ++c) {
                if (*c == code) {
                    return quint16(1u << modifier);
                }
            }
        }
    }
    return 0;
}

} // namespace

X11ModifierMasks readModifierMasks(xcb_connection_t* connection, xcb_key_symbols_t* symbols) {
    X11ModifierMasks masks;
    const std::unique_ptr<xcb_get_modifier_mapping_reply_t, FreeWithC> mapping(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
    if (!mapping) {
        return masks;
    }
    if (const quint16 alt = modifierBitOf(*mapping, symbols, XK_Alt_L)) {
        masks.alt = alt;
    }
    if (const quint16 super = modifierBitOf(*mapping, symbols, XK_Super_L)) {
        masks.meta = super;
    }
    masks.numLock = modifierBitOf(*mapping, symbols, XK_Num_Lock);
    return masks;
}

std::optional<quint16> x11ModifierMask(const QList<app::HotKeyModifier>& modifiers,
                                       const X11ModifierMasks& masks) {
    quint16 mask = 0;
    for (const app::HotKeyModifier modifier : modifiers) {
        switch (modifier) {
        case app::HotKeyModifier::alt:
            mask |= masks.alt;
            break;
        case app::HotKeyModifier::capsLock:
            mask |= XCB_MOD_MASK_LOCK;
            break;
        case app::HotKeyModifier::control:
            mask |= XCB_MOD_MASK_CONTROL;
            break;
        case app::HotKeyModifier::meta:
            mask |= masks.meta;
            break;
        case app::HotKeyModifier::shift:
            mask |= XCB_MOD_MASK_SHIFT;
            break;
        case app::HotKeyModifier::fn:
            return std::nullopt;
        }
    }
    return mask;
}

QList<quint16> lockVariants(quint16 mask, const X11ModifierMasks& masks) {
    QList<quint16> variants{mask};
    const auto add = [&](quint16 extra) {
        const quint16 variant = mask | extra;
        if (!variants.contains(variant)) {
            variants.append(variant);
        }
    };
    add(XCB_MOD_MASK_LOCK);
    add(masks.numLock);
    add(XCB_MOD_MASK_LOCK | masks.numLock);
    return variants;
}

} // namespace varnette::host
