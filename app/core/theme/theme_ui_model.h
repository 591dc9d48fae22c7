#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace varnette::app {

// The chosen theme: the mode and the catalogue entry.
struct ThemeUiModel {
    Q_GADGET
    Q_PROPERTY(ThemeMode themeMode MEMBER themeMode CONSTANT)
    Q_PROPERTY(QString themeVariantId MEMBER themeVariantId CONSTANT)

public:
    // system follows the operating system's appearance.
    enum class ThemeMode { system, light, dark };
    Q_ENUM(ThemeMode)

    ThemeMode themeMode = ThemeMode::system;
    // Always the id of a catalogue entry.
    QString themeVariantId;

    // An absent argument keeps the current value.
    ThemeUiModel copyWith(std::optional<ThemeMode> mode = std::nullopt,
                          std::optional<QString> variantId = std::nullopt) const;

    QString toString() const;
    friend bool operator==(const ThemeUiModel&, const ThemeUiModel&) = default;
};

using ThemeMode = ThemeUiModel::ThemeMode;

// "ThemeMode." and the value's name.
QString toString(ThemeMode mode);

} // namespace varnette::app
