/*
 * Holds query parameters as an ordered list of JSON values and gives the text for each kind of
 * value. Values keep their JSON type in the list until their text is asked for.
 */
#include "app/core/bili/bili_query.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cmath>

namespace varnette::app {

QString biliQueryValueText(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Whole numbers that a double holds exactly are written as integers.
        if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 9.0e15) {
            // Avoids exponents: 1e15 becomes "1000000000000000". The bound lies just below 2^53,
            // up to which a double holds every integer, and keeps the cast within qint64.
            return QString::number(static_cast<qint64>(number));
        }
        // The shortest digits that read back as the same double, so 0.1 stays "0.1".
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Array:
        // Compact JSON has no spaces or line breaks: [1, 2] becomes "[1,2]".
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QString();
    }
    return QString();
}

void setQueryValue(BiliQuery& query, const QString& key, const QJsonValue& value) {
    for (auto& [known, knownValue] : query) {
        if (known == key) {
            // Replaces the first match only and keeps the order of the others.
            knownValue = value;
            return;
        }
    }
    query.append({key, value});
}

} // namespace varnette::app
