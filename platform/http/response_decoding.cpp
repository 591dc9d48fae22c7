/*
 * Turns the raw bytes of a response into text, a JSON value or unchanged bytes, as the requested
 * type and the Content-Type header direct. decodeBody chooses the route, and its JSON route falls
 * back to decodeText when the header does not declare JSON or the parse fails. The functions share
 * no state and pass absence along as std::nullopt.
 */
#include "platform/http/response_decoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>

namespace varnette::http {

namespace {

QStringView mediaType(QStringView contentType) {
    const auto semicolon = contentType.indexOf(QLatin1Char(';'));
    return (semicolon < 0 ? contentType : contentType.left(semicolon)).trimmed();
}

std::optional<QByteArray> charsetOf(QStringView contentType) {
    // mid(1) skips the media type: "text/html; charset=utf-8" leaves one parameter, "
    // charset=utf-8".
    for (const auto parameter : contentType.split(QLatin1Char(';')).mid(1)) {
        const auto trimmed = parameter.trimmed();
        if (trimmed.startsWith(u"charset=", Qt::CaseInsensitive)) {
            auto name = trimmed.mid(8).trimmed();
            // The size test keeps a lone quote from counting as both the opening and the closing
            // one.
            if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) &&
                name.endsWith(QLatin1Char('"'))) {
                name = name.mid(1, name.size() - 2);
            }
            return name.toLatin1();
        }
    }
    return std::nullopt;
}

// QJsonDocument parses only objects and arrays; a scalar is parsed inside an array.
std::optional<QJsonValue> parseJson(const QByteArray& body) {
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson('[' + body + ']', &error);
    // The count matters because of the added brackets: a body "1,2" would parse as two elements
    // and an empty body as none.
    if (error.error != QJsonParseError::NoError || document.array().size() != 1) {
        return std::nullopt;
    }
    return document.array().first();
}

} // namespace

bool isJsonContentType(QStringView contentType) {
    const auto type = mediaType(contentType);
    return type.compare(u"application/json", Qt::CaseInsensitive) == 0 ||
           type.compare(u"text/json", Qt::CaseInsensitive) == 0 ||
           type.endsWith(u"+json", Qt::CaseInsensitive);
}

QString decodeText(const QByteArray& body, const std::optional<QString>& contentType) {
    if (contentType) {
        if (const auto charset = charsetOf(*contentType)) {
            QStringDecoder decoder(charset->constData());
            if (decoder.isValid()) {
                return decoder.decode(body);
            }
        }
    }
    return QString::fromUtf8(body);
}

HttpData decodeBody(const QByteArray& body, const std::optional<QString>& contentType,
                    ResponseType type) {
    switch (type) {
    case ResponseType::bytes:
        return body;
    case ResponseType::text:
        return decodeText(body, contentType);
    case ResponseType::json:
        if (contentType && isJsonContentType(*contentType)) {
            if (auto value = parseJson(body)) {
                return *value;
            }
        }
        return decodeText(body, contentType);
    }
    // Reached when type holds a value outside the enumerators.
    return body;
}

} // namespace varnette::http
