/*
 * Each close request opens its own X connection, looks up two atoms by name, sends one client
 * message and waits for the server's answer before disconnecting.
 */
#include "tests/linux/x11_window_close.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <xcb/xcb.h>

namespace varnette::app::testing {

namespace {

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name) {
    // With 0 the server creates a name it lacks, so only a failed request ends as XCB_ATOM_NONE.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

} // namespace

bool requestWindowClose(std::uint32_t window) {
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    // xcb_connect returns a non-null connection even when it fails, and that one must be
    // disconnected too.
    if (xcb_connection_has_error(connection.get()) != 0) {
        return false;
    }
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof(event));
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(connection.get(), "WM_PROTOCOLS");
    event.data.data32[0] = atom(connection.get(), "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // An empty event mask addresses the client that created the window.
    const xcb_void_cookie_t sent =
        xcb_send_event_checked(connection.get(), 0, window, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&event));
    // The check also flushes the request; no error means the server accepted the message, not that
    // the window has closed.
    const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
        xcb_request_check(connection.get(), sent), &std::free);
    return !error;
}

} // namespace varnette::app::testing
