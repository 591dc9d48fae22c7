#pragma once

#include <QString>
#include <stdexcept>

namespace varnette::app {

// The one failure of the lyrics search and fetch; its message is shown as it is.
class TunelinkException : public std::runtime_error {
public:
    explicit TunelinkException(const QString& message)
        : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromStdString(what()); }
    QString toString() const { return message(); }
};

} // namespace varnette::app
