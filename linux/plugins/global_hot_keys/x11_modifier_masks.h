#pragma once

#include "app/core/host_plugins/hot_key.h"

#include <QList>
#include <QtGlobal>
#include <optional>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace varnette::host {

// Which of the eight X modifier bits carry Alt, Super (the meta modifier) and NumLock on
// this server; the others (Shift, Lock, Control) are fixed by the protocol.
struct X11ModifierMasks {
    quint16 alt = XCB_MOD_MASK_1;
    quint16 meta = XCB_MOD_MASK_4;
    // 0 when no modifier carries NumLock.
    quint16 numLock = XCB_MOD_MASK_2;

    friend bool operator==(const X11ModifierMasks&, const X11ModifierMasks&) = default;
};

// Read from the server's modifier mapping; a modifier whose key is on no bit keeps the usual
// bit (NumLock: none).
X11ModifierMasks readModifierMasks(xcb_connection_t* connection, xcb_key_symbols_t* symbols);

// The X modifier bits of `modifiers`; none when one has no X form (fn, which the keyboard
// handles itself and X never sees).
std::optional<quint16> x11ModifierMask(const QList<app::HotKeyModifier>& modifiers,
                                       const X11ModifierMasks& masks);

// The modifier states a grab of `mask` must also cover so that a hot key works whatever the
// lock keys' state: NumLock and CapsLock on or off, CapsLock only when the key does not
// require it. `mask` itself first.
QList<quint16> lockVariants(quint16 mask, const X11ModifierMasks& masks);

} // namespace varnette::host
