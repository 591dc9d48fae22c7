#include "linux/plugins/package_info/build_package_info.h"

#include "package_info_values.h"

namespace varnette::host {

BuildPackageInfo::~BuildPackageInfo() = default;

app::PackageInfo BuildPackageInfo::packageInfo() const {
    return {QStringLiteral(VARNETTE_PACKAGE_VERSION),
            QStringLiteral(VARNETTE_PACKAGE_BUILD_NUMBER)};
}

} // namespace varnette::host
