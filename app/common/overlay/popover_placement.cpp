/*
 * Centres a pop-over above its anchor, then clamps each axis on its own.
 */
#include "app/common/overlay/popover_placement.h"

#include <algorithm>

namespace varnette::app {

namespace {

qreal clampInto(qreal position, qreal length, qreal available) {
    // The max comes last so that 0 wins: in 100, position 90 with length 30 gives 70, with length
    // 120 gives 0.
    return std::max<qreal>(0.0, std::min(position, available - length));
}

} // namespace

QPointF placeAboveAnchor(const QRectF& anchor, const QSizeF& size, qreal gap,
                         const QSizeF& bounds) {
    const qreal x = anchor.center().x() - size.width() / 2.0;
    const qreal y = anchor.top() - gap - size.height();
    return {clampInto(x, size.width(), bounds.width()),
            clampInto(y, size.height(), bounds.height())};
}

} // namespace varnette::app
