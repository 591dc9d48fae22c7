#pragma once

#include <qcoro/qcorotask.h>

namespace varnette::host {

// Asks the instance of the program that runs already to show its window: MPRIS Raise on its
// media session's bus name. Answers whether it did, within a few seconds; false without a
// session bus or when no other instance answers.
QCoro::Task<bool> raiseRunningInstance();

} // namespace varnette::host
