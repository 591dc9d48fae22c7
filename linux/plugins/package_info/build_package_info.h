#pragma once

#include "app/core/host_plugins/package_info_plugin.h"

namespace varnette::host {

// The project's version from CMake and the build number fixed when the build was configured
// (the number of commits of the checkout, "0" outside a checkout).
class BuildPackageInfo : public app::PackageInfoPlugin {
public:
    using app::PackageInfoPlugin::PackageInfoPlugin;
    ~BuildPackageInfo() override;

    app::PackageInfo packageInfo() const override;
};

} // namespace varnette::host
