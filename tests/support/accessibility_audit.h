#pragma once

// The controls of a screen that a screen reader cannot use: a visible item that takes a left
// click or a tap, with no object in the window's accessibility tree that stands for it under a
// pressable role and a name, or whose object Tab never reaches (a list's or a menu's rows
// excepted). Also the pressable objects of
// the tree that show and have no name. Read through Qt's accessibility interfaces, as the
// AT-SPI bridge reads them.
#include <QAccessible>
#include <QHash>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

namespace varnette::testing {

inline bool isPressableRole(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ListItem:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::ComboBox:
    case QAccessible::Link:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::SpinBox:
        return true;
    default:
        return false;
    }
}

// Every object of the tree beneath `node` that shows, by the item it stands for.
inline void collectShowing(QAccessibleInterface* node,
                           QHash<QObject*, QAccessibleInterface*>* into) {
    if (node == nullptr || !node->isValid() || node->state().invisible) {
        return;
    }
    into->insert(node->object(), node);
    for (int i = 0; i < node->childCount(); ++i) {
        collectShowing(node->child(i), into);
    }
}

// Not controls: a surface that only keeps clicks from what lies beneath it (it takes every
// button) and the areas that move the window.
inline bool blocksOrMovesTheWindow(QObject* object) {
    return (object->inherits("QQuickMouseArea") &&
            object->property("acceptedButtons").toInt() == static_cast<int>(Qt::AllButtons)) ||
           QLatin1String(object->metaObject()->className())
               .startsWith(QLatin1String("WindowDragArea"));
}

inline bool takesLeftPress(QObject* object) {
    if (!object->property("enabled").toBool() || blocksOrMovesTheWindow(object)) {
        return false;
    }
    if (object->inherits("QQuickTapHandler") || object->inherits("QQuickMouseArea")) {
        return (object->property("acceptedButtons").toInt() & Qt::LeftButton) != 0;
    }
    return object->inherits("QQuickAbstractButton");
}

inline QString describeItem(QQuickItem* item) {
    QString path;
    for (QQuickItem* each = item; each != nullptr && path.size() < 200; each = each->parentItem()) {
        const QString name = each->objectName().isEmpty()
                                 ? QString::fromLatin1(each->metaObject()->className())
                                 : each->objectName();
        path = path.isEmpty() ? name : name + QStringLiteral(" > ") + path;
    }
    return path;
}

inline void auditItem(QQuickItem* item, const QHash<QObject*, QAccessibleInterface*>& showing,
                      QStringList* faults) {
    if (!item->isVisible() || qFuzzyIsNull(item->opacity()) || !item->isEnabled()) {
        return;
    }
    bool pressable = takesLeftPress(item);
    for (QObject* child : item->children()) {
        pressable = pressable || (child->inherits("QQuickTapHandler") && takesLeftPress(child));
    }
    if (pressable) {
        QQuickItem* holder = item;
        while (holder != nullptr && !showing.contains(holder)) {
            holder = holder->parentItem();
        }
        QAccessibleInterface* node = holder ? showing.value(holder) : nullptr;
        if (node == nullptr || !isPressableRole(node->role())) {
            faults->append(QStringLiteral("no pressable role: ") + describeItem(item));
        } else if (node->text(QAccessible::Name).isEmpty()) {
            faults->append(QStringLiteral("no name: ") + describeItem(item));
        } else if (!holder->activeFocusOnTab() && node->role() != QAccessible::ListItem &&
                   node->role() != QAccessible::MenuItem) {
            // The rows of a list or a menu are reached with the arrow keys, not with Tab.
            faults->append(QStringLiteral("no Tab: ") + node->text(QAccessible::Name) +
                           QStringLiteral(" (") + describeItem(item) + u')');
        }
    }
    for (QQuickItem* child : item->childItems()) {
        auditItem(child, showing, faults);
    }
}

// The faults of the controls that show beneath `root`, one line each, plus the pressable
// objects of the whole window's tree that show with no name.
inline QStringList unusableControls(QQuickItem* root) {
    QStringList faults;
    if (root == nullptr || root->window() == nullptr) {
        return {QStringLiteral("no window")};
    }
    QHash<QObject*, QAccessibleInterface*> showing;
    collectShowing(QAccessible::queryAccessibleInterface(root->window()), &showing);
    auditItem(root, showing, &faults);
    for (QAccessibleInterface* node : std::as_const(showing)) {
        auto* item = qobject_cast<QQuickItem*>(node->object());
        if (item != nullptr && isPressableRole(node->role()) &&
            node->text(QAccessible::Name).isEmpty()) {
            faults.append(QStringLiteral("unnamed in the tree: ") + describeItem(item));
        }
    }
    faults.removeDuplicates();
    return faults;
}

} // namespace varnette::testing
