#pragma once

#include "app/core/theme/app_text_style.h"

#include <QColor>
#include <QLatin1String>
#include <QStringList>

namespace varnette::app {

// The family every style names. Qt substitutes it by kThemeFontFamilies, so QML that names it
// gets the CJK face first.
inline constexpr QLatin1String kThemeFontFamily("VarnetteDesktopChinese");

// The 2021 type scale of the design system: display, headline, title, body and label, each
// large, medium and small.
struct AppTextTheme {
    Q_GADGET
    Q_PROPERTY(AppTextStyle displayLarge MEMBER displayLarge CONSTANT)
    Q_PROPERTY(AppTextStyle displayMedium MEMBER displayMedium CONSTANT)
    Q_PROPERTY(AppTextStyle displaySmall MEMBER displaySmall CONSTANT)
    Q_PROPERTY(AppTextStyle headlineLarge MEMBER headlineLarge CONSTANT)
    Q_PROPERTY(AppTextStyle headlineMedium MEMBER headlineMedium CONSTANT)
    Q_PROPERTY(AppTextStyle headlineSmall MEMBER headlineSmall CONSTANT)
    Q_PROPERTY(AppTextStyle titleLarge MEMBER titleLarge CONSTANT)
    Q_PROPERTY(AppTextStyle titleMedium MEMBER titleMedium CONSTANT)
    Q_PROPERTY(AppTextStyle titleSmall MEMBER titleSmall CONSTANT)
    Q_PROPERTY(AppTextStyle bodyLarge MEMBER bodyLarge CONSTANT)
    Q_PROPERTY(AppTextStyle bodyMedium MEMBER bodyMedium CONSTANT)
    Q_PROPERTY(AppTextStyle bodySmall MEMBER bodySmall CONSTANT)
    Q_PROPERTY(AppTextStyle labelLarge MEMBER labelLarge CONSTANT)
    Q_PROPERTY(AppTextStyle labelMedium MEMBER labelMedium CONSTANT)
    Q_PROPERTY(AppTextStyle labelSmall MEMBER labelSmall CONSTANT)

public:
    AppTextStyle displayLarge;
    AppTextStyle displayMedium;
    AppTextStyle displaySmall;
    AppTextStyle headlineLarge;
    AppTextStyle headlineMedium;
    AppTextStyle headlineSmall;
    AppTextStyle titleLarge;
    AppTextStyle titleMedium;
    AppTextStyle titleSmall;
    AppTextStyle bodyLarge;
    AppTextStyle bodyMedium;
    AppTextStyle bodySmall;
    AppTextStyle labelLarge;
    AppTextStyle labelMedium;
    AppTextStyle labelSmall;

    // Every style with the theme's family and fallback list, in `textColor`.
    static AppTextTheme build(const QColor& textColor);

    QString toString() const;
    friend bool operator==(const AppTextTheme&, const AppTextTheme&) = default;
};

// The fallback list of every style, in order.
const QStringList& themeFontFallback();

// What kThemeFontFamily stands for: "Noto Sans CJK SC", then the fallback list. Registered
// with Qt's font substitutions on the first call.
const QStringList& themeFontFamilies();

} // namespace varnette::app
