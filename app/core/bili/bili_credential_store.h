#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace varnette::app {

// The credential store refused or could not be reached (no Secret Service running, a locked
// keyring, a D-Bus failure). The message says which entry and why; it never holds a value.
class BiliCredentialStoreException : public std::runtime_error {
public:
    explicit BiliCredentialStoreException(const QString& message)
        : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromStdString(what()); }
    QString toString() const { return message(); }
};

// Secret texts by key, kept by the operating system. Every operation is asynchronous;
// operations run in the order they were started.
class BiliCredentialStore {
public:
    virtual ~BiliCredentialStore() = default;

    // None when there is no entry.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    // Deleting an entry that does not exist succeeds.
    virtual QCoro::Task<void> remove(QString key) = 0;
};

} // namespace varnette::app
