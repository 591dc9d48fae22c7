#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace varnette::app {

// Readers of fields of the site's answers. A missing or null field is absent; a field of
// another kind throws json::TypeError.
std::optional<double> optionalNumberField(const QJsonObject& map, const QString& key);
std::optional<QString> optionalTextField(const QJsonObject& map, const QString& key);

// The "code" and "message" of the site's envelope: "code" truncated to an integer, -1 when
// missing; "message" read only for a failure.
struct BiliEnvelopeStatus {
    int code = -1;
    std::optional<QString> message{};

    bool isSuccess() const { return code == 0; }
    // The envelope's message, or "Request failed." when it has none.
    QString messageOrDefault() const;

    friend bool operator==(const BiliEnvelopeStatus&, const BiliEnvelopeStatus&) = default;
};

BiliEnvelopeStatus readEnvelopeStatus(const QJsonObject& envelope);

} // namespace varnette::app
