#pragma once

#include "app/core/host_plugins/hot_key.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace varnette::app {

// A hot key the system would not take: another program holds the combination, no key of
// the keyboard is that physical key, the identifier is in use, or the session allows no
// global hot keys at all. The message says which.
class GlobalHotKeyError : public std::runtime_error {
public:
    explicit GlobalHotKeyError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Registry entry "global_hot_keys": system-wide hot keys, which work while another
// application is in front. A press of a registered combination reports the key's identifier.
class GlobalHotKeysPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False where the session offers no global key grabs (a Wayland session): every
    // registration then fails, and the settings page says hot keys are unavailable.
    virtual bool available() const = 0;

    // Throws GlobalHotKeyError; a refused key leaves nothing of itself registered.
    virtual QCoro::Task<void> registerHotKey(HotKey hotKey) = 0;
    // The key registered under `hotKey.identifier`; nothing when there is none.
    virtual QCoro::Task<void> unregisterHotKey(HotKey hotKey) = 0;
    // Every hot key of the application, whoever registered it.
    virtual QCoro::Task<void> unregisterAll() = 0;

Q_SIGNALS:
    void hotKeyPressed(QString identifier);
};

} // namespace varnette::app
