/*
 * Stands in for the operating system's hot keys: the code under test registers and unregisters
 * through the plugin interface, while a test scripts the outcomes by identifier and emits the
 * presses. A call is recorded before it can wait or throw, so failed attempts show up in the
 * record too. The list of registered keys grows only when a registration succeeds.
 */
#pragma once

#include "app/core/host_plugins/global_hot_keys_plugin.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <qcoro/qcorosignal.h>

namespace varnette::app::testing {

// A hot-key service that records its calls, refuses the keys it is told to, and can hold a
// registration until released.
class FakeGlobalHotKeys : public GlobalHotKeysPlugin {
    Q_OBJECT
public:
    bool available() const override { return true; }

    QCoro::Task<void> registerHotKey(HotKey hotKey) override {
        calls << QStringLiteral("register ") + hotKey.identifier;
        if (held.contains(hotKey.identifier)) {
            // The refusal is checked after this wait, so a key can still be marked as refused
            // while it is held.
            co_await qCoro(this, &FakeGlobalHotKeys::released);
        }
        if (refused.contains(hotKey.identifier)) {
            throw GlobalHotKeyError(hotKey.combinationText() +
                                    QStringLiteral(" is already taken by another program"));
        }
        registered << hotKey;
    }
    QCoro::Task<void> unregisterHotKey(HotKey hotKey) override {
        calls << QStringLiteral("unregister ") + hotKey.identifier;
        // The key leaves the list even when the call is told to fail below.
        registered.removeAll(hotKey);
        if (failingUnregister.contains(hotKey.identifier)) {
            throw GlobalHotKeyError(QStringLiteral("gone"));
        }
        co_return;
    }
    QCoro::Task<void> unregisterAll() override {
        calls << QStringLiteral("unregisterAll");
        // Unlike a failing single unregistration, a failing clear leaves the registered keys in
        // place.
        if (failUnregisterAll) {
            throw GlobalHotKeyError(QStringLiteral("the service is down"));
        }
        registered.clear();
        co_return;
    }

    // No check that the key is registered: ignoring keys that aren't is left to the receiver.
    void press(const QString& identifier) { Q_EMIT hotKeyPressed(identifier); }
    void release() {
        // Cleared before the signal, because a resumed caller may register again at once and would
        // otherwise wait for a second release.
        held.clear();
        Q_EMIT released();
    }

    QStringList registeredIdentifiers() const {
        QStringList identifiers;
        for (const HotKey& hotKey : registered) {
            identifiers << hotKey.identifier;
        }
        return identifiers;
    }

    QStringList calls;
    QList<HotKey> registered;
    QSet<QString> refused;
    QSet<QString> held;
    QSet<QString> failingUnregister;
    bool failUnregisterAll = false;

Q_SIGNALS:
    void released();
};

} // namespace varnette::app::testing
