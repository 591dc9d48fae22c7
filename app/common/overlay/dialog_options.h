#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QMarginsF>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

namespace varnette::app {

// How a dialog of the overlay shows: where it sits, what its backdrop does and how it comes
// and goes. The defaults make a modal dialog: centred, on a dimming backdrop that takes every
// click and dismisses the dialog when clicked, fading in and out.
struct DialogOptions {
    Q_GADGET
    Q_PROPERTY(int alignment READ alignmentValue)
    Q_PROPERTY(qreal paddingLeft READ paddingLeft)
    Q_PROPERTY(qreal paddingTop READ paddingTop)
    Q_PROPERTY(qreal paddingRight READ paddingRight)
    Q_PROPERTY(qreal paddingBottom READ paddingBottom)
    Q_PROPERTY(QColor backdropColor MEMBER backdropColor)
    Q_PROPERTY(bool blocksClicks MEMBER blocksClicks)
    Q_PROPERTY(bool dismissOnBackdropClick MEMBER dismissOnBackdropClick)
    Q_PROPERTY(QPointF entryOffset MEMBER entryOffset)
    Q_PROPERTY(bool fades MEMBER fades)
    Q_PROPERTY(int entryDuration MEMBER entryDurationMs)
    Q_PROPERTY(int exitDuration MEMBER exitDurationMs)
    Q_PROPERTY(int entryEasing READ entryEasingValue)
    Q_PROPERTY(int exitEasing READ exitEasingValue)

public:
    static constexpr int kDefaultEntryDurationMs = 200;
    static constexpr int kDefaultExitDurationMs = 150;

    // Within the overlay less the padding; a missing direction centres in it.
    Qt::Alignment alignment = Qt::AlignCenter;
    QMarginsF padding;
    QColor backdropColor = QColor(0, 0, 0, 138);
    // A backdrop that does not block lets every click through to what lies below it.
    bool blocksClicks = true;
    bool dismissOnBackdropClick = true;
    // Where the dialog enters from, in its own size: (1, 0) starts one width to the right.
    QPointF entryOffset;
    bool fades = true;
    int entryDurationMs = kDefaultEntryDurationMs;
    int exitDurationMs = kDefaultExitDurationMs;
    QEasingCurve::Type entryEasing = QEasingCurve::OutCubic;
    QEasingCurve::Type exitEasing = QEasingCurve::InCubic;

    // The options QML gives as an object: "alignment", "padding" ({left, top, right, bottom}),
    // "backdropColor", "blocksClicks", "dismissOnBackdropClick", "entryOffset", "fades",
    // "entryDuration", "exitDuration", "entryEasing", "exitEasing"; a missing key keeps the
    // default. Keys it does not know are returned in `unknown`.
    static DialogOptions fromVariantMap(const QVariantMap& map, QStringList* unknown = nullptr);

    // The top-left corner of a dialog of `size` in an overlay of `bounds`. A dialog larger than
    // the room inside the padding starts at the padding's leading edge.
    Q_INVOKABLE QPointF place(const QSizeF& size, const QSizeF& bounds) const;

    int alignmentValue() const { return static_cast<int>(alignment); }
    qreal paddingLeft() const { return padding.left(); }
    qreal paddingTop() const { return padding.top(); }
    qreal paddingRight() const { return padding.right(); }
    qreal paddingBottom() const { return padding.bottom(); }
    int entryEasingValue() const { return static_cast<int>(entryEasing); }
    int exitEasingValue() const { return static_cast<int>(exitEasing); }

    QString toString() const;
    friend bool operator==(const DialogOptions&, const DialogOptions&) = default;
};

} // namespace varnette::app
