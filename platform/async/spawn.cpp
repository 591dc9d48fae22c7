#include "platform/async/spawn.h"

#include <QLoggingCategory>
#include <exception>

namespace varnette::async {

Q_LOGGING_CATEGORY(lcAsync, "varnette.async")

namespace {

QCoro::Task<void> runGuarded(QCoro::Task<void> task, QString what) {
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        qCWarning(lcAsync).noquote() << "unawaited task" << what << "failed:" << error.what();
    } catch (...) {
        qCWarning(lcAsync).noquote()
            << "unawaited task" << what << "failed with a non-standard exception";
    }
}

} // namespace

void spawn(QCoro::Task<void> task, QString what) {
    // A QCoro task starts eagerly and its frame outlives the Task object until it completes.
    runGuarded(std::move(task), std::move(what));
}

} // namespace varnette::async
