/*
 * Each tag keeps its items in order of adding, through guarded pointers, so a destroyed item reads
 * as null instead of dangling.
 */
#include "app/common/components/shared_elements.h"

namespace varnette::app {

void SharedElements::add(const QString& tag, QQuickItem* element) {
    if (tag.isEmpty() || !element) {
        return;
    }
    QList<QPointer<QQuickItem>>& elements = m_elements[tag];
    // Adding an item again moves it to the end, making it the newest without a duplicate.
    elements.removeAll(element);
    elements.append(element);
}

void SharedElements::remove(const QString& tag, QQuickItem* element) {
    const auto found = m_elements.find(tag);
    if (found == m_elements.end()) {
        return;
    }
    // Entries of destroyed items are swept out on the way, and an emptied tag is dropped.
    found->removeIf([element](const QPointer<QQuickItem>& kept) {
        return kept.isNull() || kept.data() == element;
    });
    if (found->isEmpty()) {
        m_elements.erase(found);
    }
}

QQuickItem* SharedElements::counterpart(const QString& tag, QQuickItem* element) const {
    const QList<QPointer<QQuickItem>> elements = m_elements.value(tag);
    for (auto it = elements.crbegin(); it != elements.crend(); ++it) {
        if (!it->isNull() && it->data() != element) {
            return it->data();
        }
    }
    return nullptr;
}

} // namespace varnette::app
