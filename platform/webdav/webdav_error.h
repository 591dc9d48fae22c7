#pragma once

#include <QString>
#include <stdexcept>

namespace varnette::webdav {

// Every failure of the WebDAV client: the server's refusal, the network, a listing that
// names something outside the folder. English, and never holding a credential.
class WebDavError : public std::runtime_error {
public:
    explicit WebDavError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace varnette::webdav
