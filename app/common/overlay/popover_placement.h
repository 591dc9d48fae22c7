#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace varnette::app {

// The top-left corner of a pop-over of `size`, centred above `anchor` with `gap` between
// them, moved as little as needed to stay inside `bounds` (all in the overlay's coordinates,
// whose origin is the top-left of `bounds`). A pop-over larger than the bounds keeps its
// top-left corner at the origin.
QPointF placeAboveAnchor(const QRectF& anchor, const QSizeF& size, qreal gap, const QSizeF& bounds);

} // namespace varnette::app
