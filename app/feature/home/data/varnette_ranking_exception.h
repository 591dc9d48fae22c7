#pragma once

#include <QString>
#include <stdexcept>

namespace varnette::app {

// The ranking answer's "data" is missing or no object.
class VarnetteRankingException : public std::runtime_error {
public:
    explicit VarnetteRankingException(
        const QString& message = QStringLiteral("Unexpected ranking response format."))
        : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromStdString(what()); }
    // The message alone: the ranking's error view shows it.
    QString toString() const { return message(); }
};

} // namespace varnette::app
