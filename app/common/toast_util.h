#pragma once

#include <QString>

namespace varnette::app::ToastUtil {

// Shows the trimmed text as a toast of the overlay (after any toast already showing);
// an empty text shows nothing.
void show(const QString& text);

} // namespace varnette::app::ToastUtil
