/*
 * Keeps a pop-over's open flag in step with its entry in the shared Popovers: opening pushes the
 * controller, closing or destroying it removes it. Repeated calls in the same state do nothing, so
 * each opening is matched by one removal.
 */
#include "app/common/overlay/anchored_popover_controller.h"

#include "app/common/overlay/overlay_defaults.h"
#include "app/common/overlay/popover_placement.h"
#include "app/common/overlay/popovers.h"

namespace varnette::app {

AnchoredPopoverController::AnchoredPopoverController(QObject* parent)
    : QObject(parent)
    , m_animated(OverlayDefaults::anchoredPopoverAnimated()) {}

AnchoredPopoverController::~AnchoredPopoverController() {
    // Popovers was given a plain pointer to this object, so an open pop-over has to take it back
    // before it dies.
    if (m_opened) {
        Popovers::instance()->remove(this);
    }
}

void AnchoredPopoverController::setAnimated(bool animated) {
    if (animated == m_animated) {
        return;
    }
    m_animated = animated;
    Q_EMIT animatedChanged();
}

int AnchoredPopoverController::entryDuration() const {
    return m_animated ? kPopoverEntryDurationMs : 0;
}

void AnchoredPopoverController::open() {
    if (m_opened) {
        return;
    }
    // The signal comes last, so its listeners find both the flag and Popovers already updated.
    m_opened = true;
    Popovers::instance()->push(this);
    Q_EMIT openedChanged();
}

void AnchoredPopoverController::close() {
    if (!m_opened) {
        return;
    }
    m_opened = false;
    Popovers::instance()->remove(this);
    Q_EMIT openedChanged();
}

QPointF AnchoredPopoverController::place(const QRectF& anchor, const QSizeF& size, qreal gap,
                                         const QSizeF& bounds) const {
    return placeAboveAnchor(anchor, size, gap, bounds);
}

} // namespace varnette::app
