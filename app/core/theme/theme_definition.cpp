/*
 * Gives a theme definition its text form and hands its optional primary colour to QML, where an
 * empty QVariant reads as undefined.
 */
#include "app/core/theme/theme_definition.h"

namespace varnette::app {

namespace {

// Alpha comes first and the padding keeps leading zeros: opaque green is 0xFF31C27C, transparent
// black 0x00000000.
QString colorText(const QColor& color) {
    return QStringLiteral("0x") +
           QString::number(color.rgba(), 16).rightJustified(8, QLatin1Char('0')).toUpper();
}

} // namespace

// One arg call fills all places in a single pass, so a "%1" inside a label is not replaced.
QString ThemeDefinition::toString() const {
    return QStringLiteral("ThemeDefinition(id: %1, label: %2, description: %3, seedColor: %4, "
                          "primaryColor: %5, lightBackground: %6, lightSurface: %7, "
                          "darkBackground: %8, darkSurface: %9)")
        .arg(id, label, description, colorText(seedColor),
             primaryColor ? colorText(*primaryColor) : QStringLiteral("null"),
             colorText(lightBackground), colorText(lightSurface), colorText(darkBackground),
             colorText(darkSurface));
}

QVariant ThemeDefinition::primaryColorForQml() const {
    return primaryColor ? QVariant::fromValue(*primaryColor) : QVariant();
}

} // namespace varnette::app
