/*
 * Turns key presses anywhere on the X display into hotKeyPressed signals. The constructor opens
 * the connection and leaves m_x null, with a reason, when it cannot; the other methods test m_x
 * first. registerNow grabs a combination and records it in grabs, which grabOfPress searches when
 * readEvents takes a press from the connection. Calls that wait for the server can pull key events
 * into xcb's own queue, where the socket notifier does not see them, so registering and
 * unregistering end by scheduling a read.
 */
#include "linux/plugins/global_hot_keys/x11_global_hot_keys_plugin.h"

#include "app/common/app_logger.h"
#include "linux/plugins/global_hot_keys/x11_key_symbols.h"
#include "linux/plugins/global_hot_keys/x11_modifier_masks.h"

#include <QGuiApplication>
#include <QList>
#include <QMetaObject>
#include <QSocketNotifier>
#include <QStringList>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace varnette::host {

namespace {

// X protocol error code of a grab that another client holds.
constexpr quint8 kX11BadAccess = 10;

// xcb allocates replies, errors and events with malloc, so they need free() rather than delete.
struct FreeXcbReply {
    void operator()(void* pointer) const { std::free(pointer); }
};

const app::AppLogger& globalHotKeysLogger() {
    static const app::AppLogger logger(QStringLiteral("GlobalHotKeys"));
    return logger;
}

} // namespace

// One registered hot key: its key codes (a keysym may sit on several keys), its modifier bits
// and the lock variants grabbed with them (kept, as a new keyboard mapping may move NumLock).
struct X11Grab {
    app::HotKey hotKey;
    QList<xcb_keycode_t> keycodes;
    quint16 modifiers = 0;
    QList<quint16> variants;
};

// The state of one working connection. It exists only when the connection succeeded, so a non-null
// m_x also means that symbols, masks and notifier have been set up.
struct X11GlobalHotKeysPlugin::X11 {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    xcb_key_symbols_t* symbols = nullptr;
    X11ModifierMasks masks;
    std::unique_ptr<QSocketNotifier> notifier;
    QList<X11Grab> grabs;

    ~X11() {
        // The notifier goes first because it watches the connection's file descriptor, which
        // xcb_disconnect closes. The key symbols were allocated for this connection and are freed
        // before it too.
        notifier.reset();
        if (symbols) {
            xcb_key_symbols_free(symbols);
        }
        if (connection) {
            xcb_disconnect(connection);
        }
    }

    // Releases every pair of key code and lock variant that registerNow asked for. It uses the
    // variants stored in the grab, not the current masks, since the server knows the grab by the
    // modifiers it was made with.
    void ungrab(const X11Grab& grab) {
        for (const xcb_keycode_t code : grab.keycodes) {
            for (const quint16 variant : grab.variants) {
                xcb_ungrab_key(connection, code, root, variant);
            }
        }
        // A round trip: once it returns the server has released the keys, so another program
        // can take them at once.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    // Which grab a key press belongs to: its key code, and its modifiers once the lock bits
    // the grab was taken with either way are set aside.
    const X11Grab* grabOfPress(xcb_keycode_t code, quint16 state) const {
        for (const X11Grab& grab : grabs) {
            quint16 ignored = masks.numLock;
            if (!(grab.modifiers & XCB_MOD_MASK_LOCK)) {
                ignored |= XCB_MOD_MASK_LOCK;
            }
            // The mask 0xFF drops the mouse button bits above the eight modifiers. With NumLock on
            // 0x10, Ctrl+Alt (0x0C) pressed with both locks on arrives as 0x1E; clearing 0x12
            // gives 0x0C again, which matches. An extra Shift (0x01) stays in and does not match.
            if (grab.keycodes.contains(code) && (state & 0xFF & ~ignored) == grab.modifiers) {
                return &grab;
            }
        }
        return nullptr;
    }
};

X11GlobalHotKeysPlugin::X11GlobalHotKeysPlugin(QObject* parent)
    : X11GlobalHotKeysPlugin(QGuiApplication::platformName(), qgetenv("DISPLAY"), parent) {}

X11GlobalHotKeysPlugin::X11GlobalHotKeysPlugin(const QString& platformName,
                                               const QByteArray& displayName, QObject* parent)
    : GlobalHotKeysPlugin(parent) {
    if (platformName.startsWith(QLatin1String("wayland"))) {
        m_unavailableReason = QStringLiteral("a Wayland session has no global key grabs");
    } else if (displayName.isEmpty()) {
        m_unavailableReason = QStringLiteral("there is no X display (DISPLAY is not set)");
    } else {
        auto x = std::make_unique<X11>();
        int screenNumber = 0;
        x->connection = xcb_connect(displayName.constData(), &screenNumber);
        // xcb_connect returns a connection object even on failure, so the error has to be asked
        // for. On that path x still owns the object and disconnects it when it goes out of scope.
        const xcb_setup_t* setup =
            xcb_connection_has_error(x->connection) ? nullptr : xcb_get_setup(x->connection);
        xcb_screen_iterator_t screens =
            setup ? xcb_setup_roots_iterator(setup) : xcb_screen_iterator_t{nullptr, 0, 0};
        // xcb_connect reports the screen named in the display string: ":0.1" gives 1, so one step
        // leads to the second screen. A number beyond the last screen ends with rem at 0 and
        // counts as a failed connection.
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
            xcb_screen_next(&screens);
        }
        if (!setup || screens.rem <= 0) {
            m_unavailableReason = QStringLiteral("cannot connect to the X display ") +
                                  QString::fromLocal8Bit(displayName);
        } else {
            x->root = screens.data->root;
            x->symbols = xcb_key_symbols_alloc(x->connection);
            x->masks = readModifierMasks(x->connection, x->symbols);
            x->notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(x->connection),
                                                            QSocketNotifier::Read);
            connect(x->notifier.get(), &QSocketNotifier::activated, this, [this] { readEvents(); });
            m_x = std::move(x);
        }
    }
    if (!m_unavailableReason.isEmpty()) {
        globalHotKeysLogger().i(QStringLiteral("Global hot keys are unavailable: ") +
                                m_unavailableReason);
    }
}

X11GlobalHotKeysPlugin::~X11GlobalHotKeysPlugin() {
    // The notifier and the connection are still alive here; they end with m_x, after this body.
    if (m_x) {
        for (const X11Grab& grab : std::as_const(m_x->grabs)) {
            m_x->ungrab(grab);
        }
    }
}

bool X11GlobalHotKeysPlugin::available() const {
    return m_x != nullptr;
}

QCoro::Task<void> X11GlobalHotKeysPlugin::registerHotKey(app::HotKey hotKey) {
    // A GlobalHotKeyError thrown here is kept in the task and reaches the caller when it awaits
    // the task.
    registerNow(hotKey);
    co_return;
}

// Checks everything that can be checked locally, then asks the server for the grabs and waits for
// its answers. The hot key joins grabs only at the very end, so a throw at any step leaves the
// list as it was.
void X11GlobalHotKeysPlugin::registerNow(const app::HotKey& hotKey) {
    const QString combination = hotKey.combinationText();
    if (!m_x) {
        throw app::GlobalHotKeyError(QStringLiteral("Global hot keys are unavailable: ") +
                                     m_unavailableReason);
    }
    if (xcb_connection_has_error(m_x->connection)) {
        throw app::GlobalHotKeyError(QStringLiteral("The connection to the X display is lost"));
    }
    for (const X11Grab& grab : std::as_const(m_x->grabs)) {
        if (grab.hotKey.identifier == hotKey.identifier) {
            throw app::GlobalHotKeyError(QStringLiteral("A hot key named ") + hotKey.identifier +
                                         QStringLiteral(" is registered already"));
        }
    }
    const std::optional<quint32> keysym = keysymForPhysicalKey(hotKey.physicalKey);
    const std::optional<quint16> modifiers = x11ModifierMask(hotKey.modifiers, m_x->masks);
    if (!modifiers) {
        throw app::GlobalHotKeyError(combination +
                                     QStringLiteral(": X11 cannot grab the fn modifier"));
    }
    X11Grab grab{.hotKey = hotKey,
                 .keycodes = {},
                 .modifiers = *modifiers,
                 .variants = lockVariants(*modifiers, m_x->masks)};
    if (keysym) {
        const std::unique_ptr<xcb_keycode_t, FreeXcbReply> codes(
            xcb_key_symbols_get_keycode(m_x->symbols, *keysym));
        // The array ends with XCB_NO_SYMBOL and is null when no key carries the keysym. Each code
        // is kept once, so the same grab is not requested twice.
        for (const xcb_keycode_t* code = codes.get(); code && *code != XCB_NO_SYMBOL; ++code) {
            if (!grab.keycodes.contains(*code)) {
                grab.keycodes.append(*code);
            }
        }
    }
    // Also reached when the physical key has no keysym in the table.
    if (grab.keycodes.isEmpty()) {
        throw app::GlobalHotKeyError(combination +
                                     QStringLiteral(": no key of this keyboard is that key"));
    }
    // Two grabs of ours on one combination would be one X grab: unregistering either would
    // silently take the other's away.
    for (const X11Grab& other : std::as_const(m_x->grabs)) {
        for (const xcb_keycode_t code : grab.keycodes) {
            if (other.modifiers == grab.modifiers && other.keycodes.contains(code)) {
                throw app::GlobalHotKeyError(combination +
                                             QStringLiteral(" is registered already for ") +
                                             other.hotKey.identifier);
            }
        }
    }

    // All requests are sent before the first answer is awaited, which saves a round trip for each
    // grab. One key code with four lock variants makes four requests.
    QList<xcb_void_cookie_t> cookies;
    for (const xcb_keycode_t code : grab.keycodes) {
        for (const quint16 variant : grab.variants) {
            cookies.append(xcb_grab_key_checked(m_x->connection, 1, m_x->root, variant, code,
                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        }
    }
    std::optional<quint8> failure;
    // Every cookie is checked even after a failure, so that no answer is left behind in xcb; the
    // first error is the one reported.
    for (const xcb_void_cookie_t cookie : cookies) {
        const std::unique_ptr<xcb_generic_error_t, FreeXcbReply> error(
            xcb_request_check(m_x->connection, cookie));
        if (error && !failure) {
            failure = error->error_code;
        }
    }
    // The checks may have read key events into xcb's queue, which the socket no longer
    // announces.
    readEventsSoon();
    // Some variants may have been granted before another was refused. The whole set is given back,
    // or those keys would stay grabbed with no entry in grabs to release them.
    if (failure) {
        // Ungrabbing releases only grabs of this connection, never the other client's.
        m_x->ungrab(grab);
        if (*failure == kX11BadAccess) {
            throw app::GlobalHotKeyError(combination +
                                         QStringLiteral(" is already taken by another program"));
        }
        throw app::GlobalHotKeyError(combination +
                                     QStringLiteral(": X11 refused the grab (error ") +
                                     QString::number(*failure) + QStringLiteral(")"));
    }
    m_x->grabs.append(grab);
}

QCoro::Task<void> X11GlobalHotKeysPlugin::unregisterHotKey(app::HotKey hotKey) {
    if (m_x) {
        for (qsizetype i = 0; i < m_x->grabs.size(); ++i) {
            // Only the identifier counts, not the combination; an unknown one is ignored without
            // an error.
            if (m_x->grabs.at(i).hotKey.identifier == hotKey.identifier) {
                // takeAt removes the entry before the server is asked, so a press still in the
                // queue no longer finds this hot key.
                m_x->ungrab(m_x->grabs.takeAt(i));
                readEventsSoon();
                break;
            }
        }
    }
    co_return;
}

QCoro::Task<void> X11GlobalHotKeysPlugin::unregisterAll() {
    if (m_x) {
        for (const X11Grab& grab : std::exchange(m_x->grabs, {})) {
            m_x->ungrab(grab);
        }
        readEventsSoon();
    }
    co_return;
}

// Queued, so receivers of hotKeyPressed do not run inside the register or unregister call. Qt
// drops the call if the plug-in is destroyed first.
void X11GlobalHotKeysPlugin::readEventsSoon() {
    QMetaObject::invokeMethod(
        this, [this] { readEvents(); }, Qt::QueuedConnection);
}

void X11GlobalHotKeysPlugin::readEvents() {
    if (!m_x) {
        return;
    }
    QStringList pressed;
    // Drains the queue without blocking; the notifier reports new bytes on the socket, not events
    // that xcb has already read.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_x->connection)) {
        const std::unique_ptr<xcb_generic_event_t, FreeXcbReply> owned(event);
        // The top bit only marks events sent by another client, so it is cleared before the types
        // are compared.
        const quint8 type = event->response_type & 0x7F;
        if (type == XCB_KEY_PRESS) {
            const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
            if (const X11Grab* grab = m_x->grabOfPress(press->detail, press->state)) {
                // The identifier is copied because a receiver may change grabs, which would leave
                // a pointer into the list dangling.
                pressed.append(grab->hotKey.identifier);
            }
        } else if (type == XCB_MAPPING_NOTIFY) {
            xcb_refresh_keyboard_mapping(m_x->symbols,
                                         reinterpret_cast<xcb_mapping_notify_event_t*>(event));
            // NumLock may sit on another modifier bit now, and grabOfPress has to ignore the new
            // one.
            m_x->masks = readModifierMasks(m_x->connection, m_x->symbols);
        }
    }
    // A closed socket stays readable, so an enabled notifier would fire without end. The isEnabled
    // test also keeps the warning to a single entry.
    if (xcb_connection_has_error(m_x->connection) && m_x->notifier->isEnabled()) {
        m_x->notifier->setEnabled(false);
        globalHotKeysLogger().w(QStringLiteral("The connection to the X display is lost"));
    }
    // Last: a receiver may register or unregister keys.
    for (const QString& identifier : std::as_const(pressed)) {
        Q_EMIT hotKeyPressed(identifier);
    }
}

} // namespace varnette::host
