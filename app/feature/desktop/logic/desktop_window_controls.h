#pragma once

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace varnette::app {

// What the hot-key controller needs of the main window to show or hide it. The window
// manager of the host answers it; the composition root hands it over by overriding
// desktopWindowControlsProvider.
class DesktopWindowControls {
public:
    virtual ~DesktopWindowControls() = default;

    virtual QCoro::Task<bool> isVisible() = 0;
    virtual QCoro::Task<bool> isMinimized() = 0;
    virtual QCoro::Task<void> show() = 0;
    virtual QCoro::Task<void> hide() = 0;
    virtual QCoro::Task<void> restore() = 0;
    virtual QCoro::Task<void> focus() = 0;
};

// Reading it without the override is a programming error.
inline const state::Provider<DesktopWindowControls*> desktopWindowControlsProvider{
    "desktopWindowControlsProvider", [](state::ProviderRef&) -> DesktopWindowControls* {
        throw std::logic_error("the main window's controls were not handed to the container");
    }};

} // namespace varnette::app
