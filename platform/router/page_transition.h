#pragma once

#include <QEasingCurve>
#include <QPointF>
#include <QString>
#include <chrono>

namespace varnette::router {

// How a page comes in and goes out, as data the QML renderer plays. Entering runs a progress
// from 0 to 1 and leaving runs it back: the page is moved by (1 - progress) times enterOffset
// (in page widths and heights) and, when it fades, its opacity follows the progress.
class PageTransition {
    Q_GADGET
    Q_PROPERTY(int enterDuration READ enterDurationMs)
    Q_PROPERTY(int exitDuration READ exitDurationMs)
    // QEasingCurve::Type values, which are those of QML's Easing.
    Q_PROPERTY(int enterEasing READ enterEasingType)
    Q_PROPERTY(int exitEasing READ exitEasingType)
    Q_PROPERTY(QPointF enterOffset MEMBER enterOffset)
    Q_PROPERTY(bool fades MEMBER fades)
public:
    std::chrono::milliseconds enterDuration{250};
    std::chrono::milliseconds exitDuration{200};
    QEasingCurve::Type enterEasing = QEasingCurve::OutCubic;
    QEasingCurve::Type exitEasing = QEasingCurve::InCubic;
    QPointF enterOffset{0.0, 0.05};
    bool fades = true;

    // The transition of every page that declares none: a short fade with a slight rise.
    static PageTransition standard() { return {}; }
    // Slides in from one page height below and back down, opaque all the way.
    static PageTransition slideFromBelow(std::chrono::milliseconds enter,
                                         std::chrono::milliseconds exit);

    int enterDurationMs() const { return static_cast<int>(enterDuration.count()); }
    int exitDurationMs() const { return static_cast<int>(exitDuration.count()); }
    int enterEasingType() const { return enterEasing; }
    int exitEasingType() const { return exitEasing; }

    QString toString() const;
    friend bool operator==(const PageTransition&, const PageTransition&) = default;
};

} // namespace varnette::router
