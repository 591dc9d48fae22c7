#pragma once

#include "app/common/components/image_rounding.h"
#include "platform/color/color_scheme.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnette::app {

// What an icon slot holds: a Material Icons ligature name, one of our glyph code points, a
// component to build, or nothing (undefined or null: the slot stays empty).
enum class IconKind { invalid, name, glyph, component, none };
IconKind iconKindOf(const QVariant& icon);

// The decisions of the shared components, for their QML. QML passes `Theme.scheme`, so a
// binding that calls these follows a theme change. Absent values come as undefined or null.
class ComponentRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Kind { InvalidIcon, NameIcon, GlyphIcon, ComponentIcon, NoIcon };
    Q_ENUM(Kind)

    using QObject::QObject;

    // An invalid icon is logged as an argument error naming `icon`; an absent one is no error.
    Q_INVOKABLE int iconKind(const QVariant& icon) const;

    Q_INVOKABLE QColor barIconButtonColor(const varnette::color::ColorScheme& scheme, bool enabled,
                                          bool selected, bool hovered,
                                          const QVariant& selectedColor) const;
    Q_INVOKABLE QColor badgedIconButtonColor(const varnette::color::ColorScheme& scheme,
                                             bool enabled, bool hovered) const;
    Q_INVOKABLE bool badgeShown(bool enabled, const QVariant& badgeText) const;
    Q_INVOKABLE QPointF badgeOffset(const QString& badgeText) const;

    Q_INVOKABLE QString imageAddress(const QVariant& address) const;
    // The image source for an address: the "cached" provider's, "" for a blank address. With
    // `cover` the image is decoded to cover its box (a cropping fill mode), else to fit in it.
    // With a corner radius and a box of `width` by `height`, the provider rounds the picture.
    Q_INVOKABLE QString cachedImageSource(const QVariant& address, bool cover = false,
                                          double width = 0, double height = 0,
                                          double cornerRadius = 0,
                                          double devicePixelRatio = 1) const;
    // The decode size; 0 for a side without one (Qt's "not given").
    Q_INVOKABLE QSize imageDecodeSize(double width, double height, double devicePixelRatio) const;

    Q_INVOKABLE QColor menuRowColor(const varnette::color::ColorScheme& scheme,
                                    bool selected) const;
    Q_INVOKABLE QColor menuRowBackground(const varnette::color::ColorScheme& scheme,
                                         bool hovered) const;
    Q_INVOKABLE QColor menuDividerColor(const varnette::color::ColorScheme& scheme) const;
    Q_INVOKABLE QColor searchBarColor(const varnette::color::ColorScheme& scheme) const;

    Q_INVOKABLE QColor withOpacity(const QColor& color, double opacity) const;

    // "tab" or "overlay".
    Q_INVOKABLE double bottomPageSpacerHeight(const QString& type, double windowWidth,
                                              double bottomInset) const;
};

// The "cached" provider's address for an image address; "" for a blank one.
QString cachedImageSourceOf(const QString& address, bool cover = false,
                            const std::optional<ImageRounding>& rounding = std::nullopt);

} // namespace varnette::app
