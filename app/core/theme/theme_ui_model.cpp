/*
 * Copies the theme choice with some fields replaced, and gives the model and its mode their text
 * forms.
 */
#include "app/core/theme/theme_ui_model.h"

#include <QMetaEnum>

namespace varnette::app {

ThemeUiModel ThemeUiModel::copyWith(std::optional<ThemeMode> mode,
                                    std::optional<QString> variantId) const {
    ThemeUiModel copy = *this;
    if (mode) {
        copy.themeMode = *mode;
    }
    if (variantId) {
        copy.themeVariantId = std::move(*variantId);
    }
    return copy;
}

QString ThemeUiModel::toString() const {
    // The qualifier is needed because the member toString hides the free function here.
    return QStringLiteral("ThemeUiModel(themeMode: %1, themeVariantId: %2)")
        .arg(app::toString(themeMode), themeVariantId);
}

QString toString(ThemeMode mode) {
    // The key comes from the Q_ENUM metadata, so system gives "ThemeMode.system".
    return QStringLiteral("ThemeMode.") +
           QLatin1String(QMetaEnum::fromType<ThemeMode>().valueToKey(static_cast<int>(mode)));
}

} // namespace varnette::app
