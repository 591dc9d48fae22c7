/*
 * Reads a tray item's properties and menu over the session bus and sends clicks to the menu,
 * blocking on each call. Property reads share one path that turns a failed call into an invalid
 * QVariant, so the string getters then give an empty string. Menu calls first ask the item for its
 * menu's object path, anew each time. A click needs an id taken from the menu entries read before
 * it.
 */
#include "tests/linux/status_notifier_item_client.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDateTime>

namespace varnette::app::testing {

namespace {

const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kMenuInterface = QStringLiteral("com.canonical.dbusmenu");
constexpr int kCallTimeoutMs = 10000;

// Waits without running the event loop; an error or a timeout comes back as a message whose type
// is not ReplyMessage, which callers test.
QDBusMessage call(const QDBusMessage& message) {
    return QDBusConnection::sessionBus().call(message, QDBus::Block, kCallTimeoutMs);
}

// One (ia{sv}av) layout node: its label when it has one, and its id.
void readLayoutNode(const QDBusArgument& node, QHash<QString, int>& entries, bool topLevel) {
    int id = 0;
    QVariantMap properties;
    node.beginStructure();
    node >> id >> properties;
    node.beginArray();
    while (!node.atEnd()) {
        QDBusVariant child;
        // Extracting the child moves the cursor on, so this is needed even below the top level,
        // where the child is then dropped; without it atEnd() would never turn true.
        node >> child;
        if (topLevel) {
            readLayoutNode(child.variant().value<QDBusArgument>(), entries, false);
        }
    }
    node.endArray();
    node.endStructure();
    // The root's own label is left out, as are entries without one. When two entries share a
    // label, the later id replaces the earlier.
    if (!topLevel && properties.contains(QStringLiteral("label"))) {
        entries.insert(properties.value(QStringLiteral("label")).toString(), id);
    }
}

} // namespace

StatusNotifierItemClient::StatusNotifierItemClient(QString service)
    : m_service(std::move(service)) {}

QVariant StatusNotifierItemClient::property(const QString& name) const {
    QDBusMessage get = QDBusMessage::createMethodCall(
        m_service, kItemPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << kItemInterface << name;
    const QDBusMessage reply = call(get);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

QString StatusNotifierItemClient::title() const {
    return property(QStringLiteral("Title")).toString();
}

QString StatusNotifierItemClient::toolTipTitle() const {
    const QVariant value = property(QStringLiteral("ToolTip"));
    if (!value.canConvert<QDBusArgument>()) {
        return {};
    }
    const QDBusArgument toolTip = value.value<QDBusArgument>();
    QString iconName;
    QString title;
    QString text;
    toolTip.beginStructure();
    toolTip >> iconName;
    toolTip.beginArray();
    // The pixmaps are read only to get past them: the title follows the array and the fields can
    // only be read in order.
    while (!toolTip.atEnd()) {
        int width = 0;
        int height = 0;
        QByteArray pixels;
        toolTip.beginStructure();
        toolTip >> width >> height >> pixels;
        toolTip.endStructure();
    }
    toolTip.endArray();
    toolTip >> title >> text;
    toolTip.endStructure();
    return title;
}

QString StatusNotifierItemClient::menuPath() const {
    return property(QStringLiteral("Menu")).value<QDBusObjectPath>().path();
}

QHash<QString, int> StatusNotifierItemClient::menuEntries() const {
    QDBusMessage getLayout = QDBusMessage::createMethodCall(m_service, menuPath(), kMenuInterface,
                                                            QStringLiteral("GetLayout"));
    // Parent 0 is the menu's root, depth -1 asks for all levels, and an empty name list asks for
    // every property.
    getLayout << 0 << -1 << QStringList();
    const QDBusMessage reply = call(getLayout);
    QHash<QString, int> entries;
    // The reply holds the layout's revision, then the root node, hence index 1.
    if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 2) {
        readLayoutNode(reply.arguments().at(1).value<QDBusArgument>(), entries, true);
    }
    return entries;
}

bool StatusNotifierItemClient::clickMenuEntry(int id) const {
    QDBusMessage event = QDBusMessage::createMethodCall(m_service, menuPath(), kMenuInterface,
                                                        QStringLiteral("Event"));
    event << id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0))
          << static_cast<uint>(QDateTime::currentSecsSinceEpoch());
    // True means that the call was answered, not that the entry's action has finished.
    return call(event).type() == QDBusMessage::ReplyMessage;
}

} // namespace varnette::app::testing
