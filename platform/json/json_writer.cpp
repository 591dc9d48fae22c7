/*
 * Turns a Value tree into JSON text, compact or indented, in one recursive pass. Both public
 * functions go through writeWith, which makes a Writer for that call alone, starts it at depth 0
 * and converts the collected QString to UTF-8 at the end. Arrays and objects call write again for
 * what they hold, one level deeper, and string values and object keys share the same escaping. An
 * exception on the way leaves the caller with no partial text.
 */
#include "platform/json/json_writer.h"

#include "platform/json/double_text.h"
#include "platform/json/json_errors.h"

#include <cmath>

namespace varnette::json {

namespace {

// Pads to the four hex digits the JSON escape needs: unit 0x1 gives 0001 and 0xD83C gives d83c.
void appendHexEscape(QString& out, char16_t unit) {
    out += QStringLiteral("\\u%1").arg(uint(unit), 4, 16, QLatin1Char('0'));
}

void appendString(QString& out, const QString& text) {
    out += u'"';
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t unit = text[i].unicode();
        // The listed characters continue with the next turn of the loop; only the default leaves
        // the switch and reaches the tests below it.
        switch (unit) {
        case u'"':
            out += u"\\\"";
            continue;
        case u'\\':
            out += u"\\\\";
            continue;
        case u'\b':
            out += u"\\b";
            continue;
        case u'\f':
            out += u"\\f";
            continue;
        case u'\n':
            out += u"\\n";
            continue;
        case u'\r':
            out += u"\\r";
            continue;
        case u'\t':
            out += u"\\t";
            continue;
        default:
            break;
        }
        if (unit < 0x20) {
            appendHexEscape(out, unit);
        } else if (QChar::isHighSurrogate(unit) && i + 1 < length &&
                   QChar::isLowSurrogate(text[i + 1].unicode())) {
            // A valid pair is copied whole. The extra step of i keeps the low half from being met
            // alone on the next turn and escaped: 0xD83C 0xDFB5 stays one character.
            out += QChar(unit);
            out += text[++i];
        } else if (QChar::isSurrogate(unit)) {
            // A lone surrogate has no UTF-8 form; the escape keeps it intact.
            appendHexEscape(out, unit);
        } else {
            out += QChar(unit);
        }
    }
    out += u'"';
}

class Writer {
public:
    explicit Writer(bool indented)
        : m_indented(indented) {}

    QByteArray finish() const { return m_out.toUtf8(); }

    // Writes at the current end of the output; the caller has already placed the comma, line break
    // and indent. The depth is the level a closing bracket returns to.
    void write(const Value& value, int depth) {
        switch (value.type()) {
        case Type::Null:
            m_out += u"null";
            break;
        case Type::Bool:
            m_out += value.asBool() ? u"true" : u"false";
            break;
        case Type::Integer:
            m_out += QString::number(value.asInt64());
            break;
        case Type::Double:
            writeDouble(value.asDouble());
            break;
        case Type::String:
            appendString(m_out, value.asString());
            break;
        case Type::Array:
            writeArray(value.asArray(), depth);
            break;
        case Type::Object:
            writeObject(value.asObject(), depth);
            break;
        }
    }

private:
    void writeDouble(double number) {
        if (!std::isfinite(number)) {
            throw UnsupportedValueError(QStringLiteral("JSON cannot carry the number %1.")
                                            .arg(formatDoubleShortest(number)));
        }
        m_out += formatDoubleShortest(number);
    }

    // With indenting, [1,2] at depth 0 puts 1 and 2 on lines of their own after two spaces, and
    // the closing bracket on a line with none.
    void writeArray(const Array& elements, int depth) {
        if (elements.empty()) {
            m_out += u"[]";
            return;
        }
        m_out += u'[';
        bool first = true;
        for (const Value& element : elements) {
            startItem(first, depth + 1);
            write(element, depth + 1);
        }
        newLine(depth);
        m_out += u']';
    }

    void writeObject(const Object& members, int depth) {
        if (members.isEmpty()) {
            m_out += u"{}";
            return;
        }
        m_out += u'{';
        bool first = true;
        for (const Member& member : members) {
            startItem(first, depth + 1);
            appendString(m_out, member.key);
            m_out += m_indented ? u": " : u":";
            write(member.value, depth + 1);
        }
        newLine(depth);
        m_out += u'}';
    }

    // The comma goes before an item, so none trails the last. The flag lives in the caller's loop,
    // which keeps nested containers from disturbing each other's commas.
    void startItem(bool& first, int depth) {
        if (!first) {
            m_out += u',';
        }
        first = false;
        newLine(depth);
    }

    void newLine(int depth) {
        if (m_indented) {
            m_out += u'\n';
            m_out += QString(depth * 2, u' ');
        }
    }

    bool m_indented;
    QString m_out;
};

QByteArray writeWith(const Value& value, bool indented) {
    Writer writer(indented);
    writer.write(value, 0);
    return writer.finish();
}

} // namespace

QByteArray writeCompact(const Value& value) {
    return writeWith(value, false);
}

QByteArray writeIndented(const Value& value) {
    return writeWith(value, true);
}

} // namespace varnette::json
