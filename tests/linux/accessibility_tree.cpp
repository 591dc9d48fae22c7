/*
 * Walks a program's accessible objects over D-Bus, breadth first. The constructor asks the session
 * bus for the accessibility bus's address and connects there; showingNodes then finds the
 * application under the registry and goes down one level at a time. The small readers above the
 * class's methods turn replies into values and give an empty value for an error reply, so an
 * object that vanishes during the walk drops out instead of ending it.
 */
#include "tests/linux/accessibility_tree.h"

#include <QDBusArgument>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDBusVariant>

namespace varnette::app::testing {

namespace {

constexpr char kAccessible[] = "org.a11y.atspi.Accessible";
constexpr char kComponent[] = "org.a11y.atspi.Component";
constexpr char kRootPath[] = "/org/a11y/atspi/accessible/root";
// AT-SPI's state bits.
constexpr uint kStateFocused = 12;
constexpr uint kStateShowing = 25;
constexpr uint kStateVisible = 30;
// Has to stay a uint: D-Bus marshals an argument by its C++ type, and GetExtents takes an unsigned
// coordinate type.
constexpr uint kScreenCoordinates = 0;
// Bounds the walk should a program's tree lead back into itself.
constexpr int kDepthLimit = 80;

struct ObjectRef {
    QString service;
    QString path;
};

QDBusConnection accessibilityBus() {
    QDBusInterface launcher(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                            QStringLiteral("org.a11y.Bus"), QDBusConnection::sessionBus());
    const QDBusReply<QString> address = launcher.call(QStringLiteral("GetAddress"));
    if (!address.isValid()) {
        // A connection with an empty name is never connected, so connected() reports the failure.
        return QDBusConnection(QString());
    }
    // Qt keeps connections by name and the destructor closes this one by the same name, so only
    // one tree should be alive at a time.
    return QDBusConnection::connectToBus(address.value(), QStringLiteral("varnette_test_a11y"));
}

QDBusMessage call(const ObjectRef& object, const char* interface, const char* method,
                  const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        object.service, object.path, QString::fromLatin1(interface), QString::fromLatin1(method));
    message.setArguments(arguments);
    return message;
}

QDBusMessage nameCall(const ObjectRef& object) {
    return call(object, "org.freedesktop.DBus.Properties", "Get",
                {QString::fromLatin1(kAccessible), QStringLiteral("Name")});
}

QList<ObjectRef> childrenIn(const QDBusMessage& reply) {
    QList<ObjectRef> children;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return children;
    }
    // The reply is an array of structures, each a bus name and an object path; both are needed to
    // address the child.
    const auto argument = reply.arguments().constFirst().value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        ObjectRef child;
        QDBusObjectPath path;
        argument.beginStructure();
        argument >> child.service >> path;
        argument.endStructure();
        child.path = path.path();
        children.append(child);
    }
    argument.endArray();
    return children;
}

QString textIn(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    const QVariant value = reply.arguments().constFirst();
    // Properties.Get wraps its answer in a D-Bus variant, while GetRoleName answers with a plain
    // string; both come through here.
    return value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant().toString()
                                            : value.toString();
}

QList<uint> statesIn(const QDBusMessage& reply) {
    QList<uint> words;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return words;
    }
    const auto argument = reply.arguments().constFirst().value<QDBusArgument>();
    argument >> words;
    return words;
}

bool hasState(const QList<uint>& words, uint bit) {
    // The states come as 32-bit words, low bits first: bit 30 is in word 0, and bit 33 would be
    // bit 1 of word 1. A word that is not there counts as unset, so a failed GetState reads as not
    // showing.
    const auto word = static_cast<qsizetype>(bit / 32);
    return word < words.size() && (words.at(word) & (1u << (bit % 32))) != 0;
}

QRect extentsIn(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    const auto argument = reply.arguments().constFirst().value<QDBusArgument>();
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    argument.beginStructure();
    argument >> x >> y >> width >> height;
    argument.endStructure();
    return {x, y, width, height};
}

} // namespace

QString AccessibleNode::toString() const {
    return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
        .arg(role, name)
        .arg(extents.x())
        .arg(extents.y())
        .arg(extents.width())
        .arg(extents.height());
}

AccessibilityTree::AccessibilityTree()
    : m_bus(accessibilityBus()) {
    m_connected = m_bus.isConnected();
}

AccessibilityTree::~AccessibilityTree() {
    QDBusConnection::disconnectFromBus(QStringLiteral("varnette_test_a11y"));
}

QList<AccessibleNode> AccessibilityTree::showingNodes(const QString& application) {
    QList<AccessibleNode> nodes;
    if (!m_connected) {
        return nodes;
    }
    const ObjectRef registry{QStringLiteral("org.a11y.atspi.Registry"),
                             QString::fromLatin1(kRootPath)};
    QList<ObjectRef> level;
    for (const ObjectRef& candidate :
         childrenIn(m_bus.call(call(registry, kAccessible, "GetChildren")))) {
        // The application object itself is not listed; the walk starts at its children. If several
        // applications bear the name, the last one's children are taken, and if none does, the
        // result is empty.
        if (textIn(m_bus.call(nameCall(candidate))) == application) {
            level = childrenIn(m_bus.call(call(candidate, kAccessible, "GetChildren")));
        }
    }
    // One round trip per level: every question about the level's objects is sent before any
    // answer is read.
    for (int depth = 0; depth < kDepthLimit && !level.isEmpty(); ++depth) {
        struct Pending {
            QDBusPendingCall role, name, state, extents, children;
        };
        QList<Pending> pending;
        pending.reserve(level.size());
        for (const ObjectRef& object : level) {
            pending.append({m_bus.asyncCall(call(object, kAccessible, "GetRoleName")),
                            m_bus.asyncCall(nameCall(object)),
                            m_bus.asyncCall(call(object, kAccessible, "GetState")),
                            m_bus.asyncCall(call(object, kComponent, "GetExtents",
                                                 {QVariant::fromValue(kScreenCoordinates)})),
                            m_bus.asyncCall(call(object, kAccessible, "GetChildren"))});
        }
        QList<ObjectRef> next;
        for (Pending& question : pending) {
            for (QDBusPendingCall* each : {&question.role, &question.name, &question.state,
                                           &question.extents, &question.children}) {
                // reply() does not wait: for an unfinished call it gives an invalid message, which
                // the readers would take for an empty answer.
                each->waitForFinished();
            }
            const QList<uint> states = statesIn(question.state.reply());
            // Skipping here also leaves out the object's children, although their list has already
            // been fetched.
            if (!hasState(states, kStateShowing) || !hasState(states, kStateVisible)) {
                continue;
            }
            // An object that gives no extents is still listed, with an empty rectangle.
            nodes.append({textIn(question.role.reply()), textIn(question.name.reply()),
                          extentsIn(question.extents.reply()), hasState(states, kStateFocused)});
            next.append(childrenIn(question.children.reply()));
        }
        // The next level keeps the order of the parents, so nodes come out depth by depth, not
        // subtree by subtree.
        level = next;
    }
    return nodes;
}

// Gives a copy of the match, which stays valid after the list is gone. In a list from showingNodes
// the first match is also one of the least deep.
std::optional<AccessibleNode> findNode(const QList<AccessibleNode>& nodes,
                                       const std::function<bool(const AccessibleNode&)>& matches) {
    for (const AccessibleNode& node : nodes) {
        if (matches(node)) {
            return node;
        }
    }
    return std::nullopt;
}

} // namespace varnette::app::testing
