#pragma once

#include "platform/color/color_scheme.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// The decisions of the player's controls, for their QML. Quality options come as the player
// bridge gives them (maps of id, label and selected); queue modes as their numbers (0
// sequence, 1 single repeat, 2 shuffle).
class PlayerControlRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString qualityBadgeLabel(const QVariantList& options) const;
    Q_INVOKABLE bool hasSelectedQuality(const QVariantList& options) const;
    Q_INVOKABLE bool isHiResBadge(const QString& label) const;
    // The badge's colour where no icon colour is in force.
    Q_INVOKABLE QColor badgeColor(const varnette::color::ColorScheme& scheme) const;

    Q_INVOKABLE QString queueModeIcon(int mode) const;
    // Previous: the entry settled (ready or failed) with another entry to go to; next: the
    // same, or single repeat.
    Q_INVOKABLE bool canSkipPrevious(bool settled, bool hasPrevious) const;
    Q_INVOKABLE bool canSkipNext(bool settled, int queueMode, bool hasPrevious) const;
    // The menu rows of the queue modes ({ value, label, icon, selected }), in menu order.
    Q_INVOKABLE QVariantList queueModeMenuItems(int currentMode) const;

    // The fraction at the nearest whole pixel of a track `pixels` wide: a position step that
    // moves the bar by less than a pixel leaves the value, and so what is drawn, as it was.
    Q_INVOKABLE double wholePixelFraction(double fraction, double pixels) const;
    // The fraction a progress bar `pixels` wide shows beside a time text of whole seconds: whole
    // pixels, one step at a time and never a pixel off, each step taken where the position's
    // second changes whenever that falls within the step's pixel, so that the bar and the text
    // change in one frame rather than two.
    Q_INVOKABLE double secondAlignedPixelFraction(double positionMs, double durationMs,
                                                  double pixels) const;

    Q_INVOKABLE double shownVolume(double volume) const;
    Q_INVOKABLE bool isMuted(double volume) const;
    Q_INVOKABLE QString volumeIcon(double volume) const;
    Q_INVOKABLE QString volumePercentText(double volume) const;

    // The fill of the play/pause button; the disabled fill defaults to the highest surface
    // container colour, else the surface colour.
    Q_INVOKABLE QColor playPauseBackground(const varnette::color::ColorScheme& scheme, bool enabled,
                                           const QColor& background,
                                           const QVariant& disabledBackground) const;
};

} // namespace varnette::app
