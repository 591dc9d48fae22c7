#pragma once

#include <qcoro/qcorotask.h>

namespace varnette::app {

// The entry of the application library. The host calls it once its application object
// exists; it completes when the root view is running.
QCoro::Task<void> main();

} // namespace varnette::app
