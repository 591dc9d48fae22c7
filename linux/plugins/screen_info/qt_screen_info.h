#pragma once

#include "app/core/host_plugins/screen_info_plugin.h"

namespace varnette::host {

// The screens Qt knows now, with their available areas.
class QtScreenInfo : public app::ScreenInfoPlugin {
public:
    using app::ScreenInfoPlugin::ScreenInfoPlugin;
    ~QtScreenInfo() override;

    QList<app::ScreenInfo> screens() const override;
};

} // namespace varnette::host
