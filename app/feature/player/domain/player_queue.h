#pragma once

#include "app/feature/player/domain/playable_item.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <cstddef>
#include <initializer_list>
#include <iterator>

namespace varnette::app {

// The play queue as the player's state holds it: the list as it was set, shared with whoever
// set it and with the screens and never copied here, and the entries replaced since (a load
// completes its entry with the page it resolved), each standing in for the entry at its index.
// Replacing an entry costs that entry and not a copy of a long list; an edit that moves
// entries makes a new list (see toList). Readers see the entries as one list.
class PlayerQueue {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = PlayableItem;
        using difference_type = std::ptrdiff_t;
        using pointer = const PlayableItem*;
        using reference = const PlayableItem&;

        const_iterator() = default;
        reference operator*() const;
        pointer operator->() const { return &**this; }
        const_iterator& operator++();
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator& left, const const_iterator& right) {
            return left.m_index == right.m_index;
        }

    private:
        friend class PlayerQueue;
        const_iterator(const PlayerQueue* queue, qsizetype index);

        const PlayerQueue* m_queue = nullptr;
        qsizetype m_index = 0;
        // The first replaced entry at or after m_index.
        QMap<qsizetype, PlayableItem>::const_iterator m_nextReplaced;
    };

    PlayerQueue() = default;
    // A list is a queue with nothing replaced.
    PlayerQueue(QList<PlayableItem> items); // NOLINT(google-explicit-constructor)
    PlayerQueue(std::initializer_list<PlayableItem> items)
        : m_list(items) {}

    qsizetype size() const { return m_list.size(); }
    bool isEmpty() const { return m_list.isEmpty(); }
    const PlayableItem& at(qsizetype index) const;
    const PlayableItem& operator[](qsizetype index) const { return at(index); }
    const PlayableItem& first() const { return at(0); }
    const PlayableItem& last() const { return at(size() - 1); }
    // A default item outside the queue.
    PlayableItem value(qsizetype index) const;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Puts `item` in the place of the entry at `index`; the list as set stays as it is.
    void replace(qsizetype index, PlayableItem item);

    // The list as it was set, without the replaced entries.
    const QList<PlayableItem>& sharedList() const { return m_list; }
    // The entries replaced since, by index; each differs from the list's entry there.
    const QMap<qsizetype, PlayableItem>& replacedEntries() const { return m_replaced; }
    // Every entry as one list: the list as set itself while nothing is replaced, else a copy.
    QList<PlayableItem> toList() const;
    // Whether both hold the same list in the same memory with the same entries replaced:
    // what a holder of the queue compares instead of its entries.
    bool isSharedWith(const PlayerQueue& other) const;

    friend bool operator==(const PlayerQueue& left, const PlayerQueue& right);

private:
    QList<PlayableItem> m_list;
    // Never equal to the list's entry at its index, so that two queues over one list are
    // equal exactly when these are.
    QMap<qsizetype, PlayableItem> m_replaced;
};

QStringList stableIdsOf(const PlayerQueue& queue);

size_t qHash(const PlayerQueue& queue, size_t seed = 0);

} // namespace varnette::app
