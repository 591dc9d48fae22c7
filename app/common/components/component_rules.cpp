/*
 * Gives QML one object to ask for the shared components' colours, sizes and image sources. Its
 * methods turn loosely typed QML values into optionals, colours and enum values, then hand them to
 * plain functions that hold the rules. The object has no state of its own, so results follow from
 * the arguments passed.
 */
#include "app/common/components/component_rules.h"

#include "app/common/components/attach_menu_colors.h"
#include "app/common/components/bottom_height_helper.h"
#include "app/common/components/cached_image_rules.h"
#include "app/common/components/icon_button_colors.h"

#include <QQmlComponent>
#include <QtGlobal>
#include <cstddef>

namespace varnette::app {

namespace {

// Undefined arrives as an invalid variant and null as a null one. An empty string is neither, so
// it counts as present.
bool isAbsent(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

std::optional<QString> optionalText(const QVariant& value) {
    if (isAbsent(value)) {
        return std::nullopt;
    }
    return value.toString();
}

} // namespace

IconKind iconKindOf(const QVariant& icon) {
    // Narrower than isAbsent: a typed but null object pointer is not an empty slot and falls
    // through to invalid.
    if (!icon.isValid() || icon.metaType() == QMetaType::fromType<std::nullptr_t>()) {
        return IconKind::none;
    }
    if (icon.metaType() == QMetaType::fromType<QString>()) {
        // An empty name is an error; a slot meant to stay empty passes null or undefined.
        return icon.toString().isEmpty() ? IconKind::invalid : IconKind::name;
    }
    if (icon.metaType() == QMetaType::fromType<int>() ||
        icon.metaType() == QMetaType::fromType<double>()) {
        bool ok = false;
        const double code = icon.toDouble(&ok);
        // A glyph code must be a positive whole number: 57415.0 is a glyph, while 0, -1 and 12.5
        // are invalid.
        return ok && code > 0 && code == static_cast<int>(code) ? IconKind::glyph
                                                                : IconKind::invalid;
    }
    if (qobject_cast<QQmlComponent*>(icon.value<QObject*>())) {
        return IconKind::component;
    }
    return IconKind::invalid;
}

int ComponentRules::iconKind(const QVariant& icon) const {
    const IconKind kind = iconKindOf(icon);
    if (kind == IconKind::invalid) {
        qWarning("Invalid argument (icon): %s", qPrintable(icon.toString()));
    }
    // The number is read in QML as a Kind, so IconKind and Kind must list their values in the same
    // order, from invalid at 0 to none at 4.
    return static_cast<int>(kind);
}

QColor ComponentRules::barIconButtonColor(const color::ColorScheme& scheme, bool enabled,
                                          bool selected, bool hovered,
                                          const QVariant& selectedColor) const {
    std::optional<QColor> selected_;
    if (!isAbsent(selectedColor)) {
        // A value that cannot be converted is still passed on, as an invalid QColor and not as an
        // absent one.
        selected_ = selectedColor.value<QColor>();
    }
    return app::barIconButtonColor(scheme, enabled, selected, hovered, selected_);
}

QColor ComponentRules::badgedIconButtonColor(const color::ColorScheme& scheme, bool enabled,
                                             bool hovered) const {
    return app::badgedIconButtonColor(scheme, enabled, hovered);
}

bool ComponentRules::badgeShown(bool enabled, const QVariant& badgeText) const {
    // Absent text goes on as no text at all, distinct from an empty string.
    return app::badgeShown(enabled, optionalText(badgeText));
}

QPointF ComponentRules::badgeOffset(const QString& badgeText) const {
    return app::badgeOffset(badgeText);
}

QString ComponentRules::imageAddress(const QVariant& address) const {
    return trimmedImageAddress(optionalText(address));
}

QString ComponentRules::cachedImageSource(const QVariant& address, bool cover, double width,
                                          double height, double cornerRadius,
                                          double devicePixelRatio) const {
    // The box and the pixel ratio enter the source only through the rounding; without one, an
    // address has the same source at every size.
    return cachedImageSourceOf(imageAddress(address), cover,
                               imageRoundingFor(width, height, cornerRadius, devicePixelRatio));
}

QSize ComponentRules::imageDecodeSize(double width, double height, double devicePixelRatio) const {
    const cache::ImageSize size = imageCacheSize(width, height, devicePixelRatio);
    // A width of 200 at ratio 2 gives 400, and one of 0 stays 0.
    return {size.maxWidth.value_or(0), size.maxHeight.value_or(0)};
}

QColor ComponentRules::menuRowColor(const color::ColorScheme& scheme, bool selected) const {
    return attachMenuRowColor(scheme, selected);
}

QColor ComponentRules::menuRowBackground(const color::ColorScheme& scheme, bool hovered) const {
    return attachMenuRowBackground(scheme, hovered);
}

QColor ComponentRules::menuDividerColor(const color::ColorScheme& scheme) const {
    return attachMenuDividerColor(scheme);
}

QColor ComponentRules::searchBarColor(const color::ColorScheme& scheme) const {
    return scheme.surfaceContainerLowest.isValid() ? scheme.surfaceContainerLowest : scheme.surface;
}

QColor ComponentRules::withOpacity(const QColor& color, double opacity) const {
    return app::withOpacity(color, opacity);
}

double ComponentRules::bottomPageSpacerHeight(const QString& type, double windowWidth,
                                              double bottomInset) const {
    // The text is mapped first, so a misspelt type gets the spacing of a tab page.
    return app::bottomPageSpacerHeight(bottomPageSpacerTypeFromText(type), windowWidth,
                                       bottomInset);
}

QString cachedImageSourceOf(const QString& address, bool cover,
                            const std::optional<ImageRounding>& rounding) {
    // A blank address gives no source, so a QML Image loads nothing and the provider is not asked
    // for an empty id.
    if (address.trimmed().isEmpty()) {
        return {};
    }
    // Encoded whole, so no part of the address is read as part of the image source.
    return QStringLiteral("image://cached/") + (cover ? kCoverImageIdPrefix : QString()) +
           (rounding ? imageRoundingMark(*rounding) : QString()) +
           QString::fromLatin1(address.trimmed().toUtf8().toBase64(QByteArray::Base64UrlEncoding |
                                                                   QByteArray::OmitTrailingEquals));
}

} // namespace varnette::app
