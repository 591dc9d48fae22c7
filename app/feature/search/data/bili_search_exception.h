#pragma once

#include <QString>
#include <stdexcept>

namespace varnette::app {

// The suggestion service answered with something that is no JSON object.
class BiliSearchException : public std::runtime_error {
public:
    explicit BiliSearchException(
        const QString& message = QStringLiteral("Unexpected search response format."))
        : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromStdString(what()); }
    // The message alone: failure states show it.
    QString toString() const { return message(); }
};

} // namespace varnette::app
