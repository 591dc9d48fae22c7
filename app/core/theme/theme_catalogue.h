#pragma once

#include "app/core/theme/theme_definition.h"

#include <QLatin1String>
#include <QList>
#include <QString>

namespace varnette::app {

// What an empty or unknown stored variant becomes.
inline constexpr QLatin1String kDefaultThemeVariantId("frostTeaWhite");

// The six themes, in the order the settings screen shows them.
const QList<ThemeDefinition>& themeDefinitions();

// The entry with that id; the first entry ("classicGreen") for any other id.
const ThemeDefinition& themeDefinitionOf(const QString& id);

bool isKnownThemeVariantId(const QString& id);

} // namespace varnette::app
