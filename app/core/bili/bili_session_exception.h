#pragma once

#include <QString>
#include <stdexcept>

namespace varnette::app {

// A failure of the session controller's own checks.
class BiliSessionException : public std::runtime_error {
public:
    explicit BiliSessionException(const QString& message)
        : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromStdString(what()); }
    QString toString() const { return message(); }
};

// The site answered that the sign-in is no longer valid (an envelope with code -101, or an
// account check whose "isLogin" is not true). Only this signs the user out at start-up.
class BiliLoginInvalidException : public BiliSessionException {
public:
    using BiliSessionException::BiliSessionException;
};

} // namespace varnette::app
