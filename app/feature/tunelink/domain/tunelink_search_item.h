#pragma once

#include "app/feature/tunelink/domain/tunelink_server.h"

#include <QList>
#include <QString>

namespace varnette::app {

// One hit of a lyrics search.
struct TunelinkSearchItem {
    // The id with which the hit's lyrics are fetched (may be empty).
    QString id;
    QString name;
    // The artist names joined with " / ".
    QString artist;
    TunelinkServer server = TunelinkServer::netease;

    QString toString() const;
    friend bool operator==(const TunelinkSearchItem&, const TunelinkSearchItem&) = default;
};

// The answer of one search: the trimmed keyword and the hits in the service's order.
struct TunelinkSearchResponse {
    QString keyword;
    QList<TunelinkSearchItem> items;

    friend bool operator==(const TunelinkSearchResponse&, const TunelinkSearchResponse&) = default;
};

} // namespace varnette::app
