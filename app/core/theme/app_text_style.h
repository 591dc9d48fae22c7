#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

namespace varnette::app {

// One style of the type scale, in logical pixels, as QML text binds it: `font` for
// Text.font, `lineHeight` with Text.FixedHeight.
struct AppTextStyle {
    Q_GADGET
    Q_PROPERTY(QString fontFamily MEMBER fontFamily CONSTANT)
    Q_PROPERTY(QStringList fontFamilyFallback MEMBER fontFamilyFallback CONSTANT)
    Q_PROPERTY(double fontSize MEMBER fontSize CONSTANT)
    Q_PROPERTY(int fontWeight MEMBER fontWeight CONSTANT)
    Q_PROPERTY(double lineHeight MEMBER lineHeight CONSTANT)
    Q_PROPERTY(double letterSpacing MEMBER letterSpacing CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QFont font READ font CONSTANT)

public:
    QString fontFamily;
    QStringList fontFamilyFallback;
    double fontSize = 14;
    // CSS weights: 400 regular, 500 medium.
    int fontWeight = 400;
    double lineHeight = 20;
    double letterSpacing = 0;
    QColor color;

    QFont font() const;

    QString toString() const;
    friend bool operator==(const AppTextStyle&, const AppTextStyle&) = default;
};

} // namespace varnette::app
