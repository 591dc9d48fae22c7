#pragma once

#include <QString>
#include <stdexcept>

namespace varnette::app {

// A failure of the passport client; its text form is the message alone.
class BiliAuthException : public std::runtime_error {
public:
    explicit BiliAuthException(const QString& message)
        : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromStdString(what()); }
    QString toString() const { return message(); }
};

} // namespace varnette::app
