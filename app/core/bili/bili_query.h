#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <utility>

namespace varnette::app {

// Query parameters of a site call, in the caller's order.
using BiliQuery = QList<std::pair<QString, QJsonValue>>;

// The text a query value is sent and signed as: integers in decimal, null as "".
QString biliQueryValueText(const QJsonValue& value);

// Sets `key`, keeping its place when present, else appending.
void setQueryValue(BiliQuery& query, const QString& key, const QJsonValue& value);

} // namespace varnette::app
