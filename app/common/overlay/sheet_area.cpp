/*
 * Passes the parent on to QQuickItem; the constructor sets nothing else.
 */
#include "app/common/overlay/sheet_area.h"

namespace varnette::app {

SheetArea::SheetArea(QQuickItem* parent)
    : QQuickItem(parent) {}

} // namespace varnette::app
