#pragma once

// A second X client for the hot-key tests: it grabs keys itself, reads the lock keys' state
// and presses keys through xdotool.
#include "linux/plugins/global_hot_keys/x11_modifier_masks.h"

#include <QProcess>
#include <QStringList>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace varnette::host::testing {

class X11TestClient {
public:
    // Xvfb resets itself when its last client leaves and refuses connections meanwhile, so
    // the first connection of a test process tries again for a while. Once it holds, the
    // server stays up for every other connection of the test.
    X11TestClient() {
        const bool connected = QTest::qWaitFor(
            [&] {
                if (m_connection) {
                    xcb_disconnect(m_connection);
                }
                m_connection = xcb_connect(nullptr, nullptr);
                return !xcb_connection_has_error(m_connection);
            },
            10000);
        if (!connected) {
            return;
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_symbols = xcb_key_symbols_alloc(m_connection);
        m_masks = readModifierMasks(m_connection, m_symbols);
    }
    ~X11TestClient() {
        if (m_symbols) {
            xcb_key_symbols_free(m_symbols);
        }
        xcb_disconnect(m_connection);
    }
    X11TestClient(const X11TestClient&) = delete;
    X11TestClient& operator=(const X11TestClient&) = delete;

    bool connected() const { return m_symbols != nullptr; }
    const X11ModifierMasks& masks() const { return m_masks; }

    // Grabs the key of `keysym` with exactly `modifiers`; answers the X error code, 0 when the
    // grab was taken.
    int grab(xcb_keysym_t keysym, quint16 modifiers) {
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(m_connection, 1, m_root, modifiers, keycodeOf(keysym),
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_generic_error_t* error = xcb_request_check(m_connection, cookie);
        const int code = error ? error->error_code : 0;
        std::free(error);
        return code;
    }
    void ungrab(xcb_keysym_t keysym, quint16 modifiers) {
        // Checked, so the key is free for the next client when this returns.
        std::free(
            xcb_request_check(m_connection, xcb_ungrab_key_checked(m_connection, keycodeOf(keysym),
                                                                   m_root, modifiers)));
    }

    // The server's current modifier state, locks included.
    quint16 modifierState() {
        xcb_query_pointer_reply_t* reply =
            xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr);
        const quint16 state = reply ? reply->mask : 0;
        std::free(reply);
        return state;
    }
    bool numLockOn() { return m_masks.numLock && (modifierState() & m_masks.numLock); }
    bool capsLockOn() { return modifierState() & XCB_MOD_MASK_LOCK; }

    // Toggles a lock key until it shows `on`, within a time limit.
    bool setLock(const char* key, bool on) {
        const auto isOn = [&] {
            return QByteArray(key) == "Num_Lock" ? numLockOn() : capsLockOn();
        };
        if (isOn() != on && !press(key)) {
            return false;
        }
        return QTest::qWaitFor([&] { return isOn() == on; }, 5000);
    }

    // `xdotool key` with one combination, e.g. "ctrl+alt+space".
    static bool press(const char* combination) {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"),
                      {QStringLiteral("key"), QString::fromLatin1(combination)});
        const bool finished =
            QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 10000);
        EXPECT_TRUE(finished) << combination;
        EXPECT_EQ(xdotool.exitCode(), 0)
            << combination << ": " << xdotool.readAllStandardError().toStdString();
        return finished && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
    }

private:
    xcb_keycode_t keycodeOf(xcb_keysym_t keysym) {
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_symbols, keysym);
        const xcb_keycode_t code = codes ? codes[0] : 0;
        std::free(codes);
        return code;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_key_symbols_t* m_symbols = nullptr;
    X11ModifierMasks m_masks;
};

} // namespace varnette::host::testing
