#pragma once

#include <qcoro/qcorotask.h>

namespace varnette::app {

// What the desktop lifecycle needs of the global hot-key controller: to let go of its keys at
// quit.
class DesktopHotkeyHandle {
public:
    virtual ~DesktopHotkeyHandle() = default;
    virtual QCoro::Task<void> detach() = 0;
};

} // namespace varnette::app
