/*
 * Reads optional fields from JSON objects, keeping "absent" apart from "of the wrong kind", and
 * builds the envelope status on those readers. The code is read first, because it decides whether
 * the message is looked at.
 */
#include "app/core/bili/bili_json_fields.h"

#include "platform/json/checked_number.h"
#include "platform/json/json_errors.h"

namespace varnette::app {

namespace {

// QJsonObject::value() gives Undefined for a missing key and Null for an explicit null; both count
// as absent.
bool isAbsent(const QJsonValue& value) {
    return value.isNull() || value.isUndefined();
}

} // namespace

std::optional<double> optionalNumberField(const QJsonObject& map, const QString& key) {
    const QJsonValue value = map.value(key);
    if (isAbsent(value)) {
        return std::nullopt;
    }
    if (!value.isDouble()) {
        throw json::TypeError(QStringLiteral("\"%1\" is not a number.").arg(key));
    }
    return value.toDouble();
}

std::optional<QString> optionalTextField(const QJsonObject& map, const QString& key) {
    const QJsonValue value = map.value(key);
    if (isAbsent(value)) {
        return std::nullopt;
    }
    if (!value.isString()) {
        throw json::TypeError(QStringLiteral("\"%1\" is not a text.").arg(key));
    }
    return value.toString();
}

QString BiliEnvelopeStatus::messageOrDefault() const {
    // Only an absent message is replaced; an empty one is returned as it is.
    return message.value_or(QStringLiteral("Request failed."));
}

BiliEnvelopeStatus readEnvelopeStatus(const QJsonObject& envelope) {
    BiliEnvelopeStatus status;
    // Without a "code" the status keeps its initial -1, so it counts as a failure and the message
    // is read below.
    if (const auto code = optionalNumberField(envelope, QStringLiteral("code"))) {
        const auto truncated = json::truncateToIntChecked(*code);
        if (!truncated) {
            throw json::TypeError(QStringLiteral("\"code\" is not an integer: %1").arg(*code));
        }
        status.code = *truncated;
    }
    // Only a failure is explained by its "message"; one of another kind must not fail a success.
    if (!status.isSuccess()) {
        status.message = optionalTextField(envelope, QStringLiteral("message"));
    }
    return status;
}

} // namespace varnette::app
