#pragma once

// The accessible objects a screen reader sees of a running program, read over the session's
// accessibility bus (AT-SPI): each object's role, name, place on the screen and whether it
// shows.
#include <QDBusConnection>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

namespace varnette::app::testing {

struct AccessibleNode {
    QString role; // AT-SPI's role name: "push button", "label", "list", "list item", …
    QString name;
    QRect extents; // on the screen
    bool focused = false;

    QString toString() const;
};

class AccessibilityTree {
public:
    // Connects to the session's accessibility bus (started on demand by the bus launcher).
    AccessibilityTree();
    ~AccessibilityTree();

    bool connected() const { return m_connected; }

    // Every object that shows in the windows of the application named `application`, parents
    // before their children. An object that does not show hides its children too.
    QList<AccessibleNode> showingNodes(const QString& application);

private:
    QDBusConnection m_bus;
    bool m_connected = false;
};

// The first node that `matches`, or none.
std::optional<AccessibleNode> findNode(const QList<AccessibleNode>& nodes,
                                       const std::function<bool(const AccessibleNode&)>& matches);

} // namespace varnette::app::testing
