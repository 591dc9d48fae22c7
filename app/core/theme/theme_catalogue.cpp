/*
 * Holds the fixed list of themes and looks entries up by id. The list is built once, on the first
 * call, and the lookups scan that same list, so references to its entries stay valid for the run.
 * Its first entry is also the fallback of themeDefinitionOf, so a new order changes what unknown
 * ids resolve to. Callers that must tell a match from the fallback ask isKnownThemeVariantId.
 */
#include "app/core/theme/theme_catalogue.h"

#include <algorithm>
#include <optional>

namespace varnette::app {

namespace {

// Colours are 0xAARRGGBB and fromRgba keeps the alpha byte, so each value needs its leading FF to
// be opaque: 0x0031C27C would be fully transparent.
ThemeDefinition entry(const char* id, const char* label, const char* description, QRgb seed,
                      std::optional<QRgb> primary, QRgb lightBackground, QRgb lightSurface,
                      QRgb darkBackground, QRgb darkSurface) {
    ThemeDefinition definition;
    definition.id = QString::fromUtf8(id);
    definition.label = QString::fromUtf8(label);
    definition.description = QString::fromUtf8(description);
    definition.seedColor = QColor::fromRgba(seed);
    if (primary) {
        definition.primaryColor = QColor::fromRgba(*primary);
    }
    definition.lightBackground = QColor::fromRgba(lightBackground);
    definition.lightSurface = QColor::fromRgba(lightSurface);
    definition.darkBackground = QColor::fromRgba(darkBackground);
    definition.darkSurface = QColor::fromRgba(darkSurface);
    return definition;
}

constexpr QRgb kWhite = 0xFFFFFFFF;

} // namespace

const QList<ThemeDefinition>& themeDefinitions() {
    // The ids are what the settings store. After a rename, a stored old id is unknown, and
    // ThemeLogic replaces it with the default variant.
    static const QList<ThemeDefinition> catalogue{
        entry("classicGreen", "经典绿", "默认", 0xFF31C27C, std::nullopt, 0xFFF4F7FB, kWhite,
              0xFF09120F, 0xFF13211D),
        entry("frostTeaWhite", "霜茶白", "白色打底的低饱和浅色主题", 0xFFF6F6F6, 0xFF00B364, kWhite,
              kWhite, 0xFF101010, 0xFF1C1C1C),
        entry("skyBlue", "海盐蓝", "更清爽通透的浅色蓝调", 0xFF3B82F6, std::nullopt, 0xFFF3F7FE,
              0xFFFCFDFF, 0xFF08111F, 0xFF101D33),
        entry("irisPurple", "鸢尾紫", "柔和克制的浅色紫调", 0xFF7C6CF2, std::nullopt, 0xFFF7F5FE,
              0xFFFFFCFF, 0xFF120D1E, 0xFF211932),
        entry("blossomPink", "花雾粉", "轻盈明快的浅色粉调", 0xFFF1CADC, std::nullopt, 0xFFFFF5F9,
              kWhite, 0xFF1D0E16, 0xFF2E1924),
        entry("sunsetOrange", "日落橙", "更有活力的暖色浅色主题", 0xFFFF8A3D, std::nullopt,
              0xFFFFF6F0, kWhite, 0xFF1E1008, 0xFF2F1B10),
    };
    return catalogue;
}

const ThemeDefinition& themeDefinitionOf(const QString& id) {
    const auto& catalogue = themeDefinitions();
    const auto found = std::find_if(catalogue.begin(), catalogue.end(),
                                    [&](const ThemeDefinition& d) { return d.id == id; });
    // Ids match case-sensitively, so "skyblue" gives classicGreen, not skyBlue. The list must not
    // be empty, since first() needs an entry.
    return found != catalogue.end() ? *found : catalogue.first();
}

bool isKnownThemeVariantId(const QString& id) {
    const auto& catalogue = themeDefinitions();
    return std::any_of(catalogue.begin(), catalogue.end(),
                       [&](const ThemeDefinition& d) { return d.id == id; });
}

} // namespace varnette::app
