#pragma once

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace varnette::async {

// What a worker thread made, or its failure, raised again on the awaiting thread with its own
// type (QtConcurrent would turn it into QUnhandledException).
template <typename T>
struct WorkerResult {
    std::optional<T> value;
    std::exception_ptr failure;

    T take() {
        if (failure) {
            std::rethrow_exception(failure);
        }
        return std::move(*value);
    }
};

// Runs `work` on the pool. Await the future under a name: g++ 12 destroys the captures of a
// temporary in an awaited call twice.
template <typename Work>
QFuture<WorkerResult<std::invoke_result_t<Work&>>> startOnWorker(QThreadPool* pool, Work work) {
    using Result = std::invoke_result_t<Work&>;
    return QtConcurrent::run(pool, [work = std::move(work)]() mutable {
        WorkerResult<Result> done;
        try {
            done.value.emplace(work());
        } catch (...) {
            done.failure = std::current_exception();
        }
        return done;
    });
}

} // namespace varnette::async
