#pragma once

// Items by object name in the visual tree: pages, delegates and overlay content hang in the
// item tree, not always among their QObject parent's children, where QObject::findChild looks.
#include <QQuickItem>
#include <QStringView>

namespace varnette::testing {

// The item itself or the first of its descendants, depth first, with the object name.
inline QQuickItem* findItemNamed(QQuickItem* item, QStringView objectName) {
    if (item->objectName() == objectName) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItemNamed(child, objectName)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace varnette::testing
