/*
 * Stands in for the desktop's tray watcher and keeps the items that programs register. The adaptor
 * is a child of m_object, the object put on the bus, so calls from D-Bus reach its slots and
 * items() reads the list they fill.
 */
#include "tests/linux/fake_status_notifier_watcher.h"

#include <QDBusConnection>

namespace varnette::app::testing {

namespace {

const QString kService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kPath = QStringLiteral("/StatusNotifierWatcher");

} // namespace

FakeStatusNotifierWatcherAdaptor::FakeStatusNotifierWatcherAdaptor(QObject* parent)
    : QDBusAbstractAdaptor(parent) {}

void FakeStatusNotifierWatcherAdaptor::RegisterStatusNotifierItem(const QString& service) {
    if (!m_items.contains(service)) {
        m_items.append(service);
    }
    // A repeated registration is listed once but announced each time.
    Q_EMIT StatusNotifierItemRegistered(service);
}

void FakeStatusNotifierWatcherAdaptor::RegisterStatusNotifierHost(const QString&) {}

FakeStatusNotifierWatcher::FakeStatusNotifierWatcher()
    : m_adaptor(new FakeStatusNotifierWatcherAdaptor(&m_object)) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object goes up before the name, so a program that sees the name can already call it.
    m_registered = bus.registerObject(kPath, &m_object) && bus.registerService(kService);
}

FakeStatusNotifierWatcher::~FakeStatusNotifierWatcher() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(kService);
    bus.unregisterObject(kPath);
}

} // namespace varnette::app::testing
