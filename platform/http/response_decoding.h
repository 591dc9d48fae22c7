#pragma once

#include "platform/http/response_type.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <optional>
#include <variant>

namespace varnette::http {

// A decoded body: the raw bytes, text, or a parsed JSON value.
using HttpData = std::variant<QByteArray, QString, QJsonValue>;

// application/json, text/json and any */*+json, parameters ignored.
bool isJsonContentType(QStringView contentType);

// The body as text in the charset the Content-Type names; UTF-8 when it names none or one
// that Qt cannot decode.
QString decodeText(const QByteArray& body, const std::optional<QString>& contentType);

// Under ResponseType::json a body declared as JSON that does not parse stays text, so the
// caller can tell the format is wrong and show what came.
HttpData decodeBody(const QByteArray& body, const std::optional<QString>& contentType,
                    ResponseType type);

} // namespace varnette::http
