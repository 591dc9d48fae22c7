#pragma once

#include <QString>
#include <stdexcept>

namespace varnette::app {

// The comment client's own failure: an answer without the parts every page needs.
class BiliCommentException : public std::runtime_error {
public:
    explicit BiliCommentException(
        const QString& message = QStringLiteral("Unexpected comment response format."))
        : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromStdString(what()); }
    QString toString() const { return message(); }
};

} // namespace varnette::app
