#pragma once

#include "platform/time/date_time.h"

#include <QString>
#include <QtGlobal>
#include <optional>
#include <stdexcept>

namespace varnette::app {

// The user's WebDAV server. The password lives in the desktop's credential store.
struct WebDavConfig {
    QString baseUrl;
    QString username;
    QString password;

    // An address and a user name (trimmed) and any password, spaces counting.
    bool isConfigured() const {
        return !baseUrl.trimmed().isEmpty() && !username.trimmed().isEmpty() && !password.isEmpty();
    }
    // Never shows the password.
    QString toString() const {
        return QStringLiteral("WebDavConfig(baseUrl: %1, username: %2)").arg(baseUrl, username);
    }
    friend bool operator==(const WebDavConfig&, const WebDavConfig&) = default;
};

// One backup file on the server.
struct WebDavBackupItem {
    QString path; // below the configured address, inside the backup folder
    QString name;
    qint64 size = 0;
    std::optional<time::DateTime> modifiedAt;

    QString toString() const {
        return QStringLiteral("WebDavBackupItem(path: %1, name: %2, size: %3, modifiedAt: %4)")
            .arg(path, name)
            .arg(size)
            .arg(modifiedAt ? modifiedAt->toIso8601() : QStringLiteral("null"));
    }
    friend bool operator==(const WebDavBackupItem&, const WebDavBackupItem&) = default;
};

// A WebDAV operation failed; the message is what the page shows.
class WebDavException : public std::runtime_error {
public:
    explicit WebDavException(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
    QString toString() const { return message(); }
};

} // namespace varnette::app
