/*
 * Holds the looks of app bars, cards and bottom sheets as plain values that QML can read. The
 * defaults give the shape and flatness; the colors without a default stay invalid until a theme is
 * built and fills them in.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QString>

namespace varnette::app {

// App bars: transparent, flat even with content under them, no tint.
struct AppBarStyle {
    // The macro leaves private access behind it, hence the `public:` before the fields.
    Q_GADGET
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor CONSTANT)
    Q_PROPERTY(QColor foregroundColor MEMBER foregroundColor CONSTANT)
    Q_PROPERTY(double elevation MEMBER elevation CONSTANT)
    Q_PROPERTY(double scrolledUnderElevation MEMBER scrolledUnderElevation CONSTANT)
    Q_PROPERTY(QColor surfaceTintColor MEMBER surfaceTintColor CONSTANT)

public:
    QColor backgroundColor = Qt::transparent;
    // Invalid until the theme sets it to the color of text on a surface.
    QColor foregroundColor;
    double elevation = 0;
    double scrolledUnderElevation = 0;
    QColor surfaceTintColor = Qt::transparent;

    QString toString() const;
    // Compares every field, so a new field counts without a change here.
    friend bool operator==(const AppBarStyle&, const AppBarStyle&) = default;
};

struct CardStyle {
    Q_GADGET
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(double elevation MEMBER elevation CONSTANT)
    Q_PROPERTY(double radius MEMBER radius CONSTANT)

public:
    // Shares its value with the bottom sheet's background in a built theme.
    QColor color;
    double elevation = 0;
    // Every corner.
    double radius = 24;

    QString toString() const;
    friend bool operator==(const CardStyle&, const CardStyle&) = default;
};

struct BottomSheetStyle {
    Q_GADGET
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor CONSTANT)
    Q_PROPERTY(QColor surfaceTintColor MEMBER surfaceTintColor CONSTANT)
    Q_PROPERTY(double topRadius MEMBER topRadius CONSTANT)
    Q_PROPERTY(double bottomRadius MEMBER bottomRadius CONSTANT)

public:
    QColor backgroundColor;
    QColor surfaceTintColor = Qt::transparent;
    // Only the top corners are rounded by default; the bottom ones stay square.
    double topRadius = 28;
    double bottomRadius = 0;

    QString toString() const;
    friend bool operator==(const BottomSheetStyle&, const BottomSheetStyle&) = default;
};

} // namespace varnette::app
