/*
 * Holds the conversion, placement and text form of dialog options. fromVariantMap() starts from
 * the defaults and overwrites what the map names, replacing non-finite numbers and negative
 * durations on the way. place() then turns alignment and padding into a top left corner, treating
 * each axis separately through one helper.
 */
#include "app/common/overlay/dialog_options.h"

#include <QMetaEnum>
#include <algorithm>
#include <cmath>

namespace varnette::app {

namespace {

qreal finiteOrZero(const QVariant& value) {
    // A value that is not a number converts to 0 as well, so NaN and infinity end up the same as
    // unusable input.
    const qreal number = value.toReal();
    return std::isfinite(number) ? number : 0.0;
}

int durationFrom(const QVariant& value) {
    // Text that is not a number also gives 0 and not the default duration.
    return std::max(0, value.toInt());
}

QEasingCurve::Type easingFrom(const QVariant& value, QEasingCurve::Type fallback) {
    // Something that is not a number converts to 0, which is Linear; the fallback is used only for
    // numbers outside the range.
    const int type = value.toInt();
    // QEasingCurve::Custom needs a function that an option cannot carry.
    return type >= QEasingCurve::Linear && type < QEasingCurve::Custom
               ? static_cast<QEasingCurve::Type>(type)
               : fallback;
}

// Places an extent along one axis. With a start of 10, a room of 380 and an extent of 100, leading
// gives 10, trailing gives 290 and neither flag gives the centre, 150. If both flags are set,
// leading wins.
qreal placeAlong(Qt::Alignment alignment, Qt::AlignmentFlag leading, Qt::AlignmentFlag trailing,
                 qreal start, qreal room, qreal extent) {
    // Content that does not fit starts at the leading padding whatever the alignment, so its
    // beginning stays in view and the excess runs over the far side.
    if (extent >= room) {
        return start;
    }
    if (alignment & leading) {
        return start;
    }
    if (alignment & trailing) {
        return start + room - extent;
    }
    return start + (room - extent) / 2;
}

} // namespace

DialogOptions DialogOptions::fromVariantMap(const QVariantMap& map, QStringList* unknown) {
    DialogOptions options;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QString& key = it.key();
        const QVariant& value = it.value();
        if (key == QLatin1String("alignment")) {
            options.alignment = Qt::Alignment(value.toInt());
        } else if (key == QLatin1String("padding")) {
            // All four sides are replaced together: a map with only top 8 sets the others to 0 and
            // does not keep their defaults.
            const QVariantMap sides = value.toMap();
            options.padding = QMarginsF(finiteOrZero(sides.value(QStringLiteral("left"))),
                                        finiteOrZero(sides.value(QStringLiteral("top"))),
                                        finiteOrZero(sides.value(QStringLiteral("right"))),
                                        finiteOrZero(sides.value(QStringLiteral("bottom"))));
        } else if (key == QLatin1String("backdropColor")) {
            options.backdropColor = value.value<QColor>();
        } else if (key == QLatin1String("blocksClicks")) {
            options.blocksClicks = value.toBool();
        } else if (key == QLatin1String("dismissOnBackdropClick")) {
            options.dismissOnBackdropClick = value.toBool();
        } else if (key == QLatin1String("entryOffset")) {
            const QPointF offset = value.toPointF();
            // One bad coordinate discards both, so the offset never keeps half of a direction.
            options.entryOffset =
                std::isfinite(offset.x()) && std::isfinite(offset.y()) ? offset : QPointF();
        } else if (key == QLatin1String("fades")) {
            options.fades = value.toBool();
        } else if (key == QLatin1String("entryDuration")) {
            options.entryDurationMs = durationFrom(value);
        } else if (key == QLatin1String("exitDuration")) {
            options.exitDurationMs = durationFrom(value);
        } else if (key == QLatin1String("entryEasing")) {
            // The current value serves as the fallback, so an easing out of range leaves the
            // default in place.
            options.entryEasing = easingFrom(value, options.entryEasing);
        } else if (key == QLatin1String("exitEasing")) {
            options.exitEasing = easingFrom(value, options.exitEasing);
        } else if (unknown) {
            // Unknown keys do not stop the reading. They are collected in key order, as
            // QVariantMap is sorted, and ignored when the caller passes no list.
            unknown->append(key);
        }
    }
    return options;
}

QPointF DialogOptions::place(const QSizeF& size, const QSizeF& bounds) const {
    // Padding wider than the bounds would make the room negative; at 0 the content simply starts
    // at the left padding.
    const qreal roomWidth = std::max<qreal>(0.0, bounds.width() - padding.left() - padding.right());
    const qreal roomHeight =
        std::max<qreal>(0.0, bounds.height() - padding.top() - padding.bottom());
    // In bounds of 1000 by 800 with a top padding of 40 and a right padding of 20, a top right
    // dialog of 300 by 700 has a room of 980 by 760 and goes to x 680, y 40.
    return {placeAlong(alignment, Qt::AlignLeft, Qt::AlignRight, padding.left(), roomWidth,
                       size.width()),
            placeAlong(alignment, Qt::AlignTop, Qt::AlignBottom, padding.top(), roomHeight,
                       size.height())};
}

QString DialogOptions::toString() const {
    const QMetaEnum easings = QMetaEnum::fromType<QEasingCurve::Type>();
    // Each arg() fills the lowest numbered marker still left, so the calls below have to keep the
    // order of the markers.
    return QStringLiteral("DialogOptions(alignment: 0x%1, padding: (%2, %3, %4, %5), "
                          "backdropColor: %6, blocksClicks: %7, dismissOnBackdropClick: %8, "
                          "entryOffset: (%9, %10), fades: %11, entry: %12 ms %13, "
                          "exit: %14 ms %15)")
        .arg(QString::number(alignmentValue(), 16))
        .arg(padding.left())
        .arg(padding.top())
        .arg(padding.right())
        .arg(padding.bottom())
        .arg(backdropColor.name(QColor::HexArgb))
        .arg(blocksClicks ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(dismissOnBackdropClick ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(entryOffset.x())
        .arg(entryOffset.y())
        .arg(fades ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(entryDurationMs)
        .arg(QLatin1String(easings.valueToKey(entryEasing)))
        .arg(exitDurationMs)
        .arg(QLatin1String(easings.valueToKey(exitEasing)));
}

} // namespace varnette::app
