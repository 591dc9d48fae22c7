#pragma once

#include "platform/state/provider_container.h"

#include <qcoro/qcorotask.h>

namespace varnette::app {

// What a run brings back once the root view stands, in this order: the favourites ("我喜欢"
// is created on the first start), the site session (cookie warm-up, then the account check),
// the play queue, prepared paused, and then the hot keys.
//
// Each step's failure is logged and the later steps run all the same: an offline start (the
// session bootstrap fails) still restores the queue and starts the hot keys, and a store that
// refuses the favourites does not keep the session from loading. The container must stay
// alive until the task ends or the session controller is disposed; the task stops when that
// happens mid-way (the application quit).
QCoro::Task<void> runStartupTask(state::ProviderContainer& container);

// The last step: registers the global hot keys and hands their controller to the desktop
// lifecycle, which lets go of the keys at quit.
QCoro::Task<void> startHotkeys(state::ProviderContainer& container);

} // namespace varnette::app
