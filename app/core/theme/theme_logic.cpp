/*
 * Loads the stored theme mode and variant, turns them into valid values and writes changes back.
 * Stored text passes through themeModeFromText and checkedVariantId, so the state has a known
 * variant id whatever the settings contain. A setter spawns the write and then replaces the state
 * without awaiting it.
 */
#include "app/core/theme/theme_logic.h"
#include "app/core/settings/settings_keys.h"

#include "app/core/theme/theme_catalogue.h"
#include "platform/async/spawn.h"

namespace varnette::app {

namespace {

// Writes the short form; the longer "ThemeMode.dark" form is accepted only on reading.
QString storedText(ThemeMode mode) {
    switch (mode) {
    case ThemeMode::dark:
        return QStringLiteral("dark");
    case ThemeMode::light:
        return QStringLiteral("light");
    case ThemeMode::system:
        break;
    }
    return QStringLiteral("system");
}

} // namespace

// The base class is initialised before the member, so build reads `settings` before it is moved
// from.
ThemeLogic::ThemeLogic(AppSettingsStore settings)
    : Controller(build(settings))
    , m_settings(std::move(settings)) {}

ThemeUiModel ThemeLogic::build(const AppSettingsStore& settings) {
    const QString mode = settings.readString(settings_keys::themeMode);
    // The value under lightThemeVariant is the fallback for themeVariant.
    const QString variant = settings.readString(
        settings_keys::themeVariant.name, settings.readString(settings_keys::lightThemeVariant));
    return ThemeUiModel{themeModeFromText(mode), checkedVariantId(variant)};
}

ThemeMode ThemeLogic::themeModeFromText(const QString& text) {
    if (text == QLatin1String("dark") || text == QLatin1String("ThemeMode.dark")) {
        return ThemeMode::dark;
    }
    if (text == QLatin1String("light") || text == QLatin1String("ThemeMode.light")) {
        return ThemeMode::light;
    }
    return ThemeMode::system;
}

QString ThemeLogic::checkedVariantId(const QString& id) {
    return !id.isEmpty() && isKnownThemeVariantId(id) ? id : QString(kDefaultThemeVariantId);
}

void ThemeLogic::setThemeMode(ThemeMode mode) {
    async::spawn(m_settings.writeString(settings_keys::themeMode.name, storedText(mode)),
                 QStringLiteral("ThemeLogic.setThemeMode"));
    setState(state().copyWith(mode));
}

void ThemeLogic::setThemeVariant(const QString& id) {
    // The checked id is both stored and shown: an unknown id selects the default variant rather
    // than being ignored.
    const QString checked = checkedVariantId(id);
    async::spawn(m_settings.writeString(settings_keys::themeVariant.name, checked),
                 QStringLiteral("ThemeLogic.setThemeVariant"));
    setState(state().copyWith(std::nullopt, checked));
}

} // namespace varnette::app
