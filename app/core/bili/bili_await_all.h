#pragma once

#include <exception>
#include <qcoro/qcorotask.h>
#include <vector>

namespace varnette::app {

// Waits for every task (already started, QCoro tasks start at once) and then rethrows the
// first failure, so a failed write never leaves the others running unseen.
inline QCoro::Task<void> awaitAll(std::vector<QCoro::Task<void>> tasks) {
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            co_await std::move(task);
        } catch (...) {
            if (!first) {
                first = std::current_exception();
            }
        }
    }
    if (first) {
        std::rethrow_exception(first);
    }
}

} // namespace varnette::app
