/*
 * Forwards QML's call to ToastUtil::show(), which does the trimming.
 */
#include "app/common/overlay/toast_util_qml.h"

#include "app/common/toast_util.h"

namespace varnette::app {

void ToastUtilQml::show(const QString& text) {
    ToastUtil::show(text);
}

} // namespace varnette::app
