/*
 * Fills a table of libmpv functions through the dynamic loader. openMpvApi opens the library,
 * checks its version before resolving the bulk of the functions, and throws when a step fails.
 * mpvApi runs that once with the fixed library name and keeps either the table or the error text
 * for later callers.
 */
#include "platform/audio/mpv_api.h"

#include "platform/audio/audio_errors.h"

#include <dlfcn.h>
#include <optional>

namespace varnette::audio {

namespace {

// Function is deduced from the table's field, so the cast takes the type declared in the libmpv
// header; dlsym itself looks up the name alone.
template <typename Function>
void resolve(void* library, const char* libraryName, const char* symbol, Function& target) {
    void* address = dlsym(library, symbol);
    if (!address) {
        throw AudioBackendUnavailableError(
            QStringLiteral("%1 lacks the function %2")
                .arg(QLatin1String(libraryName), QLatin1String(symbol)));
    }
    target = reinterpret_cast<Function>(address);
}

QString versionText(unsigned long version) {
    // The major version sits above the low 16 bits: 0x20001 reads as "2.1".
    return QStringLiteral("%1.%2").arg(version >> 16).arg(version & 0xffff);
}

} // namespace

MpvApi openMpvApi(const char* libraryName) {
    // RTLD_NOW binds the library's functions here, so an unresolved one fails this call and not a
    // later one during playback.
    void* library = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        throw AudioBackendUnavailableError(
            QStringLiteral("the audio back end libmpv cannot be loaded (install libmpv2): %1")
                .arg(QString::fromLocal8Bit(dlerror())));
    }
    MpvApi api;
    resolve(library, libraryName, "mpv_client_api_version", api.client_api_version);
    const auto version = api.client_api_version();
    // Only the major halves are compared: built against 2.1, a library with 2.5 passes and one
    // with 1.109 does not.
    if ((version >> 16) != (MPV_CLIENT_API_VERSION >> 16)) {
        dlclose(library);
        throw AudioBackendUnavailableError(
            QStringLiteral("%1 has the client API %2; this program needs %3.x")
                .arg(QLatin1String(libraryName), versionText(version))
                .arg(MPV_CLIENT_API_VERSION >> 16));
    }
    resolve(library, libraryName, "mpv_error_string", api.error_string);
    resolve(library, libraryName, "mpv_free_node_contents", api.free_node_contents);
    resolve(library, libraryName, "mpv_create", api.create);
    resolve(library, libraryName, "mpv_initialize", api.initialize);
    resolve(library, libraryName, "mpv_terminate_destroy", api.terminate_destroy);
    resolve(library, libraryName, "mpv_set_option_string", api.set_option_string);
    resolve(library, libraryName, "mpv_set_wakeup_callback", api.set_wakeup_callback);
    resolve(library, libraryName, "mpv_wait_event", api.wait_event);
    resolve(library, libraryName, "mpv_observe_property", api.observe_property);
    resolve(library, libraryName, "mpv_command_node_async", api.command_node_async);
    resolve(library, libraryName, "mpv_set_property_async", api.set_property_async);
    resolve(library, libraryName, "mpv_get_property_async", api.get_property_async);
    return api;
}

const MpvApi& mpvApi() {
    // Tried once: a missing library does not appear during a run.
    static const auto loaded = []() -> std::pair<std::optional<MpvApi>, QString> {
        // The error is kept as a value because a static whose initialiser throws stays
        // uninitialised, and the next call would load again.
        try {
            return {openMpvApi(mpvLibraryName), {}};
        } catch (const AudioBackendUnavailableError& error) {
            return {std::nullopt, error.message()};
        }
    }();
    if (!loaded.first) {
        throw AudioBackendUnavailableError(loaded.second);
    }
    return *loaded.first;
}

} // namespace varnette::audio
