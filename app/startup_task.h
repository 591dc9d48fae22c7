#pragma once

#include "platform/state/provider_container.h"

#include <qcoro/qcorotask.h>

namespace varnette::app {

// What a run brings back once the root view stands, in this order: the site session (cookie
// warm-up, then the account check), then the play queue, prepared paused.
//
// A failed session bootstrap (an offline start, the site unreachable) is logged and the queue
// is restored all the same: the saved queue does not depend on the network. A failed restore
// reaches the caller. The container must stay alive until the task ends or the session
// controller is disposed; the task stops when that happens mid-way (the application quit).
QCoro::Task<void> runStartupTask(state::ProviderContainer& container);

} // namespace varnette::app
