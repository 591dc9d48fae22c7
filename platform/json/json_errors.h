#pragma once

#include <QString>
#include <stdexcept>

namespace varnette::json {

// Text that is not of the expected form (not JSON, or a value of the wrong shape).
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A value of the wrong kind where a certain kind is required.
class TypeError : public std::runtime_error {
public:
    explicit TypeError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A value that JSON text cannot carry (NaN or an infinity).
class UnsupportedValueError : public std::runtime_error {
public:
    explicit UnsupportedValueError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace varnette::json
