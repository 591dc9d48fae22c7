/*
 * Queues text after trimming it: "  Saved " is queued as "Saved", and spaces alone queue nothing.
 */
#include "app/common/toast_util.h"

#include "app/common/toast_queue.h"

namespace varnette::app::ToastUtil {

void show(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return;
    }
    ToastQueue::instance()->enqueue(trimmed);
}

} // namespace varnette::app::ToastUtil
