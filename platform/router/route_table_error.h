#pragma once

#include <QString>
#include <stdexcept>

namespace varnette::router {

// A route table that cannot work: a repeated or empty id, a path of the wrong form, a branch
// without routes or whose initial location is not one of its own pages.
class InvalidRouteTable : public std::runtime_error {
public:
    explicit InvalidRouteTable(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace varnette::router
