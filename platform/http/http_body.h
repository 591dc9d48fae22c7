#pragma once

#include "platform/http/url_encoding.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>

namespace varnette::http {

// The body of a request: nothing, a JSON value, form fields or raw bytes.
class HttpBody {
public:
    enum class Kind { none, json, form, bytes };

    HttpBody() = default;
    static HttpBody json(QJsonValue value);
    static HttpBody form(FormFields fields);
    static HttpBody bytes(QByteArray data);

    Kind kind() const { return m_kind; }
    bool isNone() const { return m_kind == Kind::none; }
    const QJsonValue& jsonValue() const { return m_json; }
    const FormFields& formFields() const { return m_form; }
    const QByteArray& rawBytes() const { return m_bytes; }

    // The bytes sent: compact JSON (QJsonDocument's key order), the url-encoded form
    // with spaces as "+", or the raw bytes.
    QByteArray encoded() const;
    // "application/json", "application/x-www-form-urlencoded", or empty for raw bytes
    // and no body, whose type the caller names.
    QString contentType() const;

    QString toString() const;
    bool operator==(const HttpBody&) const = default;

private:
    Kind m_kind = Kind::none;
    QJsonValue m_json;
    FormFields m_form;
    QByteArray m_bytes;
};

} // namespace varnette::http
