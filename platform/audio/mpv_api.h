#pragma once

#include <mpv/client.h>

namespace varnette::audio {

// The libmpv functions the player calls, resolved from the library at run time: the program
// starts (and shows why) on a machine without libmpv instead of failing to load.
struct MpvApi {
    decltype(&mpv_client_api_version) client_api_version = nullptr;
    decltype(&mpv_error_string) error_string = nullptr;
    decltype(&mpv_free_node_contents) free_node_contents = nullptr;
    decltype(&mpv_create) create = nullptr;
    decltype(&mpv_initialize) initialize = nullptr;
    decltype(&mpv_terminate_destroy) terminate_destroy = nullptr;
    decltype(&mpv_set_option_string) set_option_string = nullptr;
    decltype(&mpv_set_wakeup_callback) set_wakeup_callback = nullptr;
    decltype(&mpv_wait_event) wait_event = nullptr;
    decltype(&mpv_observe_property) observe_property = nullptr;
    decltype(&mpv_command_node_async) command_node_async = nullptr;
    decltype(&mpv_set_property_async) set_property_async = nullptr;
    decltype(&mpv_get_property_async) get_property_async = nullptr;
};

inline constexpr const char* mpvLibraryName = "libmpv.so.2";

// Opens the library and resolves every function; checks that its client API has the major
// version of the headers we were built with. Throws AudioBackendUnavailableError with the
// reason. The library stays loaded for the rest of the process (its threads may outlive a
// player by a moment, and unloading buys nothing).
MpvApi openMpvApi(const char* libraryName);

// libmpv.so.2, opened once per process; later calls answer the same table or throw the same
// error again.
const MpvApi& mpvApi();

} // namespace varnette::audio
