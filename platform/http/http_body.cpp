/*
 * Holds one of several kinds of request body and turns it into bytes, a content type and a
 * readable text. The factories set the kind together with the one field that belongs to it, and
 * the other methods switch on the kind, so the remaining fields stay at their defaults.
 */
#include "platform/http/http_body.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace varnette::http {

HttpBody HttpBody::json(QJsonValue value) {
    HttpBody body;
    body.m_kind = Kind::json;
    body.m_json = std::move(value);
    return body;
}

HttpBody HttpBody::form(FormFields fields) {
    HttpBody body;
    body.m_kind = Kind::form;
    body.m_form = std::move(fields);
    return body;
}

HttpBody HttpBody::bytes(QByteArray data) {
    HttpBody body;
    body.m_kind = Kind::bytes;
    body.m_bytes = std::move(data);
    return body;
}

QByteArray HttpBody::encoded() const {
    switch (m_kind) {
    case Kind::none:
        return {};
    case Kind::json: {
        // QJsonDocument holds only objects and arrays: a scalar is written inside an array
        // and the brackets taken off again.
        const auto text = QJsonDocument(QJsonArray{m_json}).toJson(QJsonDocument::Compact);
        // The value true is written as [true], six bytes, and mid(1, 4) leaves true. Objects and
        // arrays take the same way and lose only the outer brackets.
        return text.mid(1, text.size() - 2);
    }
    case Kind::form:
        return encodeForm(m_form);
    case Kind::bytes:
        return m_bytes;
    }
    // Reached only if the kind holds a value outside the enum.
    return {};
}

QString HttpBody::contentType() const {
    switch (m_kind) {
    case Kind::json:
        return QStringLiteral("application/json");
    case Kind::form:
        return QStringLiteral("application/x-www-form-urlencoded");
    case Kind::none:
    case Kind::bytes:
        break;
    }
    return {};
}

QString HttpBody::toString() const {
    switch (m_kind) {
    case Kind::none:
        return QStringLiteral("HttpBody(none)");
    case Kind::json:
        // JSON and form bodies are printed in full, raw bytes only by their size.
        return QStringLiteral("HttpBody(json %1)").arg(QString::fromUtf8(encoded()));
    case Kind::form:
        return QStringLiteral("HttpBody(form %1)").arg(QString::fromUtf8(encoded()));
    case Kind::bytes:
        return QStringLiteral("HttpBody(%1 bytes)").arg(m_bytes.size());
    }
    return {};
}

} // namespace varnette::http
