#pragma once

// A StatusNotifierWatcher with a host, on the session bus: a program that finds it shows its
// tray icon as a StatusNotifierItem over D-Bus instead of the XEmbed tray.
#include <QDBusAbstractAdaptor>
#include <QObject>
#include <QStringList>

namespace varnette::app::testing {

class FakeStatusNotifierWatcherAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredStatusNotifierItems)
public:
    explicit FakeStatusNotifierWatcherAdaptor(QObject* parent);

    bool isStatusNotifierHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList registeredStatusNotifierItems() const { return m_items; }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString& service);
    void RegisterStatusNotifierHost(const QString& service);

Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString& service);

private:
    QStringList m_items;
};

// Takes the watcher's name for its lifetime; the name goes with it so that later programs
// on the bus fall back to the XEmbed tray.
class FakeStatusNotifierWatcher {
public:
    FakeStatusNotifierWatcher();
    ~FakeStatusNotifierWatcher();
    FakeStatusNotifierWatcher(const FakeStatusNotifierWatcher&) = delete;
    FakeStatusNotifierWatcher& operator=(const FakeStatusNotifierWatcher&) = delete;

    bool registered() const { return m_registered; }
    QStringList items() const { return m_adaptor->registeredStatusNotifierItems(); }

private:
    QObject m_object;
    FakeStatusNotifierWatcherAdaptor* m_adaptor;
    bool m_registered = false;
};

} // namespace varnette::app::testing
