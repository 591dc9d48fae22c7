#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

namespace varnette::async {

// Starts a task that nobody awaits. QCoro drops the exception of such a task
// silently, so every exception is caught here and written to the log under `what`.
void spawn(QCoro::Task<void> task, QString what);

} // namespace varnette::async
