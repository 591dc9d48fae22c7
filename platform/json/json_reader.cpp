/*
 * Parses UTF-8 JSON text into a Value by recursive descent, in one forward pass. The first byte of
 * a value selects the method that reads it, and arrays and objects call back into readValue with a
 * growing depth. The methods share one cursor, m_pos, and leave it just past what they consumed;
 * whitespace between tokens is skipped by the callers. Faults leave as exceptions through failAt,
 * so a partial value is never returned.
 */
#include "platform/json/json_reader.h"

#include "platform/json/json_errors.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace varnette::json {

namespace {

constexpr int kMaxDepth = 1024;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

class Reader {
public:
    explicit Reader(QByteArrayView text)
        : m_text(text) {}

    Value readDocument() {
        skipWhitespace();
        Value value = readValue(0);
        skipWhitespace();
        // Without this check "1 2" would be accepted as 1.
        if (!atEnd()) {
            fail(QStringLiteral("unexpected text after the value"));
        }
        return value;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    // '\0' stands for the end of the text, but a real NUL byte looks the same; where the
    // difference matters, atEnd has to be asked.
    char peek() const { return atEnd() ? '\0' : m_text[m_pos]; }

    [[noreturn]] void fail(const QString& what) const { failAt(m_pos, what); }

    [[noreturn]] void failAt(qsizetype offset, const QString& what) const {
        qsizetype line = 1;
        qsizetype lineStart = 0;
        for (qsizetype i = 0; i < offset && i < m_text.size(); ++i) {
            if (m_text[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        throw FormatError(QStringLiteral("Invalid JSON at line %1, column %2: %3.")
                              .arg(line)
                              .arg(offset - lineStart + 1)
                              .arg(what));
    }

    [[noreturn]] void failUnexpected() const {
        if (atEnd()) {
            fail(QStringLiteral("unexpected end of text"));
        }
        // uchar keeps bytes from 0x80 up positive; they are reported in hex, so a leading UTF-8
        // byte-order mark gives "unexpected byte 0xef".
        const uchar c = uchar(peek());
        if (c >= 0x20 && c < 0x7f) {
            fail(QStringLiteral("unexpected character '%1'").arg(QLatin1Char(char(c))));
        }
        fail(QStringLiteral("unexpected byte 0x%1").arg(uint(c), 2, 16, QLatin1Char('0')));
    }

    void skipWhitespace() {
        while (!atEnd()) {
            const char c = peek();
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
                return;
            }
            ++m_pos;
        }
    }

    void expect(char c) {
        if (peek() != c) {
            failUnexpected();
        }
        ++m_pos;
    }

    // Matching one character at a time puts the error on the first wrong one: "trux" fails at
    // column 4.
    void expectWord(QByteArrayView word) {
        for (const char c : word) {
            expect(c);
        }
    }

    // Expects the cursor on the first byte of the value, with whitespace already skipped. depth
    // counts the containers around the value, so the top level passes 0 and scalars do not add to
    // it.
    Value readValue(int depth) {
        switch (peek()) {
        case '{':
            return readObject(depth + 1);
        case '[':
            return readArray(depth + 1);
        case '"':
            return readString();
        case 't':
            expectWord("true");
            return true;
        case 'f':
            expectWord("false");
            return false;
        case 'n':
            expectWord("null");
            return nullptr;
        default:
            if (peek() == '-' || isDigit(peek())) {
                return readNumber();
            }
            failUnexpected();
        }
    }

    // Called before the bracket is consumed, so the error points at the bracket that goes one
    // level too deep.
    void enter(int depth) const {
        if (depth > kMaxDepth) {
            fail(QStringLiteral("nested deeper than %1 levels").arg(kMaxDepth));
        }
    }

    Value readArray(int depth) {
        enter(depth);
        expect('[');
        Array elements;
        skipWhitespace();
        // An empty array is recognised only here. After a comma the loop demands a value, so
        // "[1,]" fails at the "]".
        if (peek() == ']') {
            ++m_pos;
            return elements;
        }
        while (true) {
            skipWhitespace();
            elements.push_back(readValue(depth));
            skipWhitespace();
            if (peek() == ']') {
                ++m_pos;
                return elements;
            }
            expect(',');
        }
    }

    Value readObject(int depth) {
        enter(depth);
        expect('{');
        Object members;
        skipWhitespace();
        if (peek() == '}') {
            ++m_pos;
            return members;
        }
        while (true) {
            skipWhitespace();
            // Also reached after a comma, which is why a "}" following one is refused.
            if (peek() != '"') {
                failUnexpected();
            }
            QString key = readString();
            skipWhitespace();
            expect(':');
            skipWhitespace();
            // A repeated key goes through insert like any other, which overwrites the value in
            // place.
            members.insert(std::move(key), readValue(depth));
            skipWhitespace();
            if (peek() == '}') {
                ++m_pos;
                return members;
            }
            expect(',');
        }
    }

    QString readString() {
        expect('"');
        QString text;
        // Start of the stretch not yet copied to text. Plain characters are appended a whole run
        // at a time: "ab\ncd" is built from the run ab, the escape, then the run cd.
        qsizetype runStart = m_pos;
        // '"' and '\' never occur inside a multi-byte UTF-8 sequence, so runs between them
        // are whole sequences and can be checked on their own.
        auto flushRun = [&] {
            const QByteArrayView run = m_text.sliced(runStart, m_pos - runStart);
            if (!run.isValidUtf8()) {
                // The error names the start of the run, not the exact bad byte.
                failAt(runStart, QStringLiteral("the string is not valid UTF-8"));
            }
            text += QString::fromUtf8(run);
        };
        while (true) {
            // Must come before peek, whose '\0' at the end would otherwise be reported as a
            // control character.
            if (atEnd()) {
                fail(QStringLiteral("unterminated string"));
            }
            const uchar c = uchar(peek());
            if (c == '"') {
                flushRun();
                ++m_pos;
                return text;
            }
            if (c < 0x20) {
                fail(QStringLiteral("control character in a string"));
            }
            if (c == '\\') {
                flushRun();
                ++m_pos;
                text += readEscape();
                // The next run begins after the escape; otherwise its source characters would be
                // copied as well.
                runStart = m_pos;
                continue;
            }
            ++m_pos;
        }
    }

    // After the backslash. Surrogates come as separate \u escapes; as UTF-16 units they
    // join by themselves, and a lone one is kept as it was written.
    QChar readEscape() {
        const char c = peek();
        ++m_pos;
        switch (c) {
        case '"':
            return u'"';
        case '\\':
            return u'\\';
        case '/':
            return u'/';
        case 'b':
            return u'\b';
        case 'f':
            return u'\f';
        case 'n':
            return u'\n';
        case 'r':
            return u'\r';
        case 't':
            return u'\t';
        case 'u': {
            char16_t unit = 0;
            // Exactly four hex digits fill the 16 bits: 00e9 accumulates 0, 0, 14, then 14 * 16 +
            // 9 = 233.
            for (int i = 0; i < 4; ++i) {
                const int digit = hexValue(peek());
                if (digit < 0) {
                    fail(QStringLiteral("bad \\u escape"));
                }
                unit = char16_t(unit * 16 + digit);
                ++m_pos;
            }
            return QChar(unit);
        }
        default:
            // Steps back so that the error points at the character after the backslash; at the end
            // of the text it also undoes the step past the end.
            --m_pos;
            fail(QStringLiteral("bad escape"));
        }
    }

    void readDigits() {
        if (!isDigit(peek())) {
            failUnexpected();
        }
        while (isDigit(peek())) {
            ++m_pos;
        }
    }

    // Checks the JSON grammar by hand and notes where the parts lie, then leaves the conversion to
    // std::from_chars, which would by itself accept forms such as "01".
    Value readNumber() {
        const qsizetype start = m_pos;
        if (peek() == '-') {
            ++m_pos;
        }
        const qsizetype integerStart = m_pos;
        if (peek() == '0') {
            ++m_pos;
            if (isDigit(peek())) {
                fail(QStringLiteral("leading zero in a number"));
            }
        } else {
            readDigits();
        }
        const qsizetype integerEnd = m_pos;
        qsizetype fractionEnd = m_pos;
        if (peek() == '.') {
            ++m_pos;
            readDigits();
            fractionEnd = m_pos;
        }
        qsizetype exponentStart = -1;
        if (peek() == 'e' || peek() == 'E') {
            ++m_pos;
            exponentStart = m_pos;
            if (peek() == '+' || peek() == '-') {
                ++m_pos;
            }
            readDigits();
        }
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_pos;
        // "-0" takes this path and gives the integer 0; "-0.0" has a fraction, becomes a double
        // and keeps its sign.
        if (fractionEnd == integerEnd && exponentStart < 0) {
            qint64 integer = 0;
            // Digits beyond the qint64 range fall through to the double conversion:
            // 9223372036854775808 comes out as a double.
            if (std::from_chars(first, last, integer).ec == std::errc{}) {
                return integer;
            }
        }
        double number = 0;
        // from_chars reports overflow and underflow with the same code and leaves number
        // untouched, so the text itself has to settle which it was.
        if (std::from_chars(first, last, number).ec != std::errc::result_out_of_range) {
            return number;
        }
        // Out of range either way: the decimal exponent of the leading digit tells which.
        qint64 magnitude = 0;
        if (m_text[integerStart] != '0') {
            // For "1e400" this is 0, and adding the exponent gives 400: too large.
            magnitude = integerEnd - integerStart - 1;
        } else {
            // For "0.001e-400" the first non-zero digit is 3 places after the point, giving -3,
            // and with the exponent -403: too small.
            qsizetype firstNonZero = integerEnd + 1;
            while (firstNonZero < fractionEnd && m_text[firstNonZero] == '0') {
                ++firstNonZero;
            }
            magnitude = -(firstNonZero - integerEnd);
        }
        if (exponentStart >= 0) {
            magnitude += saturatedExponent(m_text.sliced(exponentStart, m_pos - exponentStart));
        }
        if (magnitude > 0) {
            failAt(start, QStringLiteral("number too large"));
        }
        // An underflow keeps its sign: "-1e-400" gives -0.0.
        return *first == '-' ? -0.0 : 0.0;
    }

    // Exponent digits with an optional sign, clamped far beyond any double's range.
    static qint64 saturatedExponent(QByteArrayView text) {
        constexpr qint64 kClamp = 1'000'000;
        const bool negative = text.front() == '-';
        qint64 value = 0;
        for (const char c : text) {
            if (isDigit(c)) {
                // Clamping at every step keeps the product at or below 10,000,009, so a long run
                // of exponent digits cannot overflow. The sign is passed over by isDigit.
                value = std::min(kClamp, value * 10 + (c - '0'));
            }
        }
        return negative ? -value : value;
    }

    // A view that owns nothing: the caller's bytes must stay alive until readDocument returns.
    QByteArrayView m_text;
    qsizetype m_pos = 0;
};

} // namespace

Value parse(QByteArrayView utf8) {
    return Reader(utf8).readDocument();
}

Value parse(QStringView text) {
    // Kept in a local because the reader only views the bytes. Columns in errors therefore count
    // UTF-8 bytes, not the QChars of text.
    const QByteArray utf8 = text.toUtf8();
    return parse(QByteArrayView(utf8));
}

} // namespace varnette::json
