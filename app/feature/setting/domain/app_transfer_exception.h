#pragma once

#include <QString>
#include <stdexcept>

namespace varnette::app {

// A transfer file that cannot be imported: not an object, or a version this program does not
// read. Its text form is the message alone.
class AppTransferException : public std::runtime_error {
public:
    explicit AppTransferException(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
    QString toString() const { return message(); }
};

} // namespace varnette::app
