/*
 * Writes the version and build number as one line, both unchanged.
 */
#include "app/core/host_plugins/package_info_plugin.h"

namespace varnette::app {

QString PackageInfo::toString() const {
    return QStringLiteral("PackageInfo(version: %1, buildNumber: %2)").arg(version, buildNumber);
}

} // namespace varnette::app
