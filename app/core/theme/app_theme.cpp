/*
 * Assembles a theme from a catalogue entry: a color scheme grown from the seed color, then the
 * surfaces and text colored to match. The light and dark entry points differ only in the
 * brightness they pass on.
 */
#include "app/core/theme/app_theme.h"

#include "app/core/theme/theme_catalogue.h"

namespace varnette::app {

AppThemeData AppTheme::lightTheme(const QString& variantId) {
    return themeFor(variantId, Brightness::light);
}

AppThemeData AppTheme::darkTheme(const QString& variantId) {
    return themeFor(variantId, Brightness::dark);
}

AppThemeData AppTheme::themeFor(const QString& variantId, Brightness brightness) {
    const ThemeDefinition& definition = themeDefinitionOf(variantId);
    const bool dark = brightness == Brightness::dark;

    AppThemeData theme;
    theme.colorScheme = color::fromSeed(definition.seedColor.rgba(), dark);
    // Must follow fromSeed, which sets the whole scheme. Only `primary` is replaced; the other
    // roles stay derived from the seed.
    if (definition.primaryColor) {
        theme.colorScheme.primary = *definition.primaryColor;
    }
    const QColor surface = dark ? definition.darkSurface : definition.lightSurface;
    theme.pageBackground = dark ? definition.darkBackground : definition.lightBackground;
    // App bar and text share onSurface, so titles and body text match.
    theme.appBar.foregroundColor = theme.colorScheme.onSurface;
    theme.card.color = surface;
    theme.bottomSheet.backgroundColor = surface;
    theme.textTheme = AppTextTheme::build(theme.colorScheme.onSurface);
    return theme;
}

} // namespace varnette::app
