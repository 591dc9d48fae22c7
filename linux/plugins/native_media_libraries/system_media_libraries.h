#pragma once

#include "app/core/host_plugins/native_media_libraries_plugin.h"

namespace varnette::host {

// Nothing to place: libmpv and the libraries it needs come from the system's packages, and the
// audio engine loads libmpv at run time.
class SystemMediaLibraries : public app::NativeMediaLibrariesPlugin {
public:
    using app::NativeMediaLibrariesPlugin::NativeMediaLibrariesPlugin;
    ~SystemMediaLibraries() override;
};

} // namespace varnette::host
