#pragma once

#include "app/common/toast_queue.h"

#include <QJSEngine>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// Shows the process's ToastQueue to QML as the singleton `ToastQueue`.
struct ToastQueueQml {
    Q_GADGET
    QML_FOREIGN(varnette::app::ToastQueue)
    QML_NAMED_ELEMENT(ToastQueue)
    QML_SINGLETON

public:
    static ToastQueue* create(QQmlEngine*, QJSEngine*) {
        ToastQueue* queue = ToastQueue::instance();
        QJSEngine::setObjectOwnership(queue, QJSEngine::CppOwnership);
        return queue;
    }
};

} // namespace varnette::app
