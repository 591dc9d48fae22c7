#include "linux/running_instance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QString>
#include <qcoro/qcorodbus.h>

namespace varnette::host {

namespace {

// The name the first instance's media session takes; a later one adds ".instance<pid>".
const QString kRunningInstanceName = QStringLiteral("org.mpris.MediaPlayer2.varnette");
constexpr int kRaiseTimeoutMs = 5000;

} // namespace

QCoro::Task<bool> raiseRunningInstance() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) {
        co_return false;
    }
    // This process's own media session may hold the name when no other instance does.
    const QString owner = bus.interface()->serviceOwner(kRunningInstanceName).value();
    if (owner.isEmpty() || owner == bus.baseService()) {
        co_return false;
    }
    QDBusMessage raise = QDBusMessage::createMethodCall(
        owner, QStringLiteral("/org/mpris/MediaPlayer2"), QStringLiteral("org.mpris.MediaPlayer2"),
        QStringLiteral("Raise"));
    const QDBusMessage reply = co_await bus.asyncCall(raise, kRaiseTimeoutMs);
    co_return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace varnette::host
