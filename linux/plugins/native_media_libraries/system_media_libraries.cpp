#include "linux/plugins/native_media_libraries/system_media_libraries.h"

namespace varnette::host {

SystemMediaLibraries::~SystemMediaLibraries() = default;

} // namespace varnette::host
