#pragma once

// Runs a task to its end on a nested event loop and gives its value; the one form every test
// uses, so test files that share a program share it too.
#include "platform/async/run_until_done.h"

#include <chrono>
#include <qcoro/qcorotask.h>
#include <utility>

namespace varnette::testing {

template <typename T>
T await(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return async::runUntilDone(std::move(task), limit);
}

} // namespace varnette::testing
