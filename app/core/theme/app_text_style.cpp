/*
 * Turns a text style into a QFont and into a readable line. The font carries family, size, weight
 * and letter spacing; line height and color have no place in QFont and must be bound separately.
 */
#include "app/core/theme/app_text_style.h"

namespace varnette::app {

QFont AppTextStyle::font() const {
    QFont result;
    // The style's own family comes first, so the fallbacks serve only what it can't supply.
    result.setFamilies(QStringList{fontFamily} + fontFamilyFallback);
    // Pixel sizes in QFont are whole numbers, so 13.6 becomes 14.
    result.setPixelSize(qRound(fontSize));
    result.setWeight(static_cast<QFont::Weight>(fontWeight));
    result.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return result;
}

QString AppTextStyle::toString() const {
    return QStringLiteral("AppTextStyle(fontFamily: %1, fontFamilyFallback: [%2], fontSize: %3, "
                          "fontWeight: %4, lineHeight: %5, letterSpacing: %6, color: %7)")
        .arg(fontFamily, fontFamilyFallback.join(QStringLiteral(", ")))
        .arg(fontSize)
        .arg(fontWeight)
        .arg(lineHeight)
        .arg(letterSpacing)
        .arg(color.name(QColor::HexArgb));
}

} // namespace varnette::app
