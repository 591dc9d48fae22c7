/*
 * Decodes in one left-to-right pass over the text, copying plain stretches unchanged and handling
 * each "&" as it is met. What stands between "&" and the next ";" goes to the numeric reader when
 * it starts with "#", else to the table of names. Both answer none for what they don't know, and
 * the "&" is then copied as plain text.
 */
#include "app/feature/search/data/html_entities.h"

#include <QStringView>
#include <algorithm>
#include <optional>

namespace varnette::app {

namespace {

// The longest reference read: "&#x10FFFF;" and every named one fit.
constexpr qsizetype kLongestReference = 10;

std::optional<char32_t> namedCharacter(QStringView name) {
    static const struct {
        const char16_t* name;
        char32_t character;
    } names[] = {{u"amp", U'&'},  {u"lt", U'<'},    {u"gt", U'>'},
                 {u"quot", U'"'}, {u"apos", U'\''}, {u"nbsp", U'\u00A0'}};
    for (const auto& each : names) {
        if (name == QStringView(each.name)) {
            return each.character;
        }
    }
    return std::nullopt;
}

// Takes what follows "#": "x26" is read in base 16 and "38" in base 10, and both give "&".
std::optional<char32_t> numericCharacter(QStringView digits) {
    const bool hex = digits.startsWith(u'x') || digits.startsWith(u'X');
    if (hex) {
        digits = digits.mid(1);
    }
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const uint value = digits.toUInt(&ok, hex ? 16 : 10);
    // toUInt takes a sign and blanks; a reference holds digits only.
    const bool onlyDigits = std::all_of(digits.begin(), digits.end(), [hex](QChar c) {
        return c.isDigit() || (hex && QStringLiteral("abcdefABCDEF").contains(c));
    });
    // Zero, values past the last code point and lone surrogates name no character, so "&#0;" stays
    // text.
    if (!ok || !onlyDigits || value == 0 || value > 0x10FFFF ||
        QChar::isSurrogate(static_cast<char32_t>(value))) {
        return std::nullopt;
    }
    return static_cast<char32_t>(value);
}

} // namespace

QString decodeHtmlEntities(const QString& text) {
    if (!text.contains(u'&')) {
        return text;
    }
    QString decoded;
    decoded.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype amp = text.indexOf(u'&', at);
        if (amp < 0) {
            decoded.append(QStringView(text).mid(at));
            break;
        }
        decoded.append(QStringView(text).mid(at, amp - at));
        const qsizetype end = text.indexOf(u';', amp + 1);
        std::optional<char32_t> character;
        if (end > amp + 1 && end - amp <= kLongestReference) {
            const QStringView body = QStringView(text).mid(amp + 1, end - amp - 1);
            character =
                body.startsWith(u'#') ? numericCharacter(body.mid(1)) : namedCharacter(body);
        }
        // Just the "&" is given up, since a real reference may start inside the skipped stretch:
        // in "&&amp;" the first "&" is copied, the second decodes, and the result is "&&".
        if (!character) {
            decoded.append(u'&');
            at = amp + 1;
            continue;
        }
        decoded.append(QString::fromUcs4(&*character, 1));
        // Resuming behind the ";" keeps decoded output from being read again: "&amp;lt;" ends as
        // "&lt;", not "<".
        at = end + 1;
    }
    return decoded;
}

} // namespace varnette::app
