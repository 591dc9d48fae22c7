#pragma once

#include <QColor>
#include <QString>
#include <QVariant>
#include <optional>

namespace varnette::app {

// One entry of the theme catalogue: a seed for the generated colours, an optional fixed
// primary colour, and the page and surface colours of each brightness.
struct ThemeDefinition {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QColor seedColor MEMBER seedColor CONSTANT)
    // Undefined in QML when the entry has none.
    Q_PROPERTY(QVariant primaryColor READ primaryColorForQml CONSTANT)
    Q_PROPERTY(QColor lightBackground MEMBER lightBackground CONSTANT)
    Q_PROPERTY(QColor lightSurface MEMBER lightSurface CONSTANT)
    Q_PROPERTY(QColor darkBackground MEMBER darkBackground CONSTANT)
    Q_PROPERTY(QColor darkSurface MEMBER darkSurface CONSTANT)

public:
    QString id;
    QString label;
    QString description;
    QColor seedColor;
    std::optional<QColor> primaryColor;
    QColor lightBackground;
    QColor lightSurface;
    QColor darkBackground;
    QColor darkSurface;

    QString toString() const;
    friend bool operator==(const ThemeDefinition&, const ThemeDefinition&) = default;

private:
    QVariant primaryColorForQml() const;
};

} // namespace varnette::app
