#include "app/common/unsaved_change_notice.h"

#include "app/common/app_logger.h"
#include "app/common/toast_queue.h"
#include "app/common/toast_util.h"

#include <utility>

namespace varnette::app {

void tellUnsavedChange(const QString& what, std::exception_ptr error) {
    static const AppLogger logger(QStringLiteral("Store"));
    logger.w(what + QStringLiteral(" was not saved"), error);
    const QString text = what + QStringLiteral("未能保存");
    const ToastQueueState& toasts = ToastQueue::instance()->state();
    if (toasts.current == text || toasts.pending.contains(text)) {
        return;
    }
    ToastUtil::show(text);
}

UnsavedChangeGuard::UnsavedChangeGuard(QString what, std::function<void()> restore)
    : m_what(std::move(what))
    , m_restore(std::move(restore))
    , m_failuresBefore(std::uncaught_exceptions()) {}

// A coroutine's locals are destroyed while its failure unwinds, before the caller sees it:
// a failure in flight is one more uncaught exception than at the start.
UnsavedChangeGuard::~UnsavedChangeGuard() {
    if (std::uncaught_exceptions() <= m_failuresBefore) {
        return;
    }
    try {
        if (m_restore) {
            m_restore();
        }
        tellUnsavedChange(m_what);
    } catch (...) {
        // Nothing may leave a destructor during unwinding; the failure itself goes on.
    }
}

} // namespace varnette::app
