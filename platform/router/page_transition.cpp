/*
 * Builds the transition of a page that slides without fading, and writes transitions as one line
 * of text with durations in milliseconds and easings as numbers.
 */
#include "platform/router/page_transition.h"

namespace varnette::router {

PageTransition PageTransition::slideFromBelow(std::chrono::milliseconds enter,
                                              std::chrono::milliseconds exit) {
    // Starts from the member defaults, so the easings stay OutCubic on enter and InCubic on exit.
    PageTransition transition;
    transition.enterDuration = enter;
    transition.exitDuration = exit;
    transition.enterOffset = QPointF(0.0, 1.0);
    transition.fades = false;
    return transition;
}

QString PageTransition::toString() const {
    return QStringLiteral("PageTransition(enter=%1ms easing %2, exit=%3ms easing %4, "
                          "offset=(%5, %6), fades=%7)")
        .arg(enterDurationMs())
        .arg(enterEasingType())
        .arg(exitDurationMs())
        .arg(exitEasingType())
        .arg(enterOffset.x())
        .arg(enterOffset.y())
        .arg(fades ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace varnette::router
