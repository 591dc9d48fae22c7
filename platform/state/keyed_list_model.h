#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>

namespace varnette::state {

// What a kept row's new value tells the views: nothing (nullopt), or these roles (empty: all).
using ToldRoles = std::optional<QList<int>>;

struct EveryRoleTold {
    template <typename Row>
    ToldRoles operator()(const Row&, const Row&) const {
        return QList<int>{};
    }
};

// A list model whose rows follow an immutable list. Each new list reaches the views as the
// smallest change found by the rows' identity (`keyOf`): the rows both lists share at the start
// and the end stay; between them one row moved, or rows left and rows came while the rest kept
// their order (in a few ranges), or else the rows reset. A kept row whose value changed is told
// as that row's dataChanged. A change of one row costs the comparison of the lists and work on
// that row only. Lists that keep neither their first nor their last row, nor move one from end
// to end, are taken as another list and told as a reset at once: a new long list costs no work
// per row. The same list again (shared data) costs nothing.
class KeyedListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

protected:
    // Puts `next` in place of `rows`, the list this model shows, and tells the views; false when
    // the lists were equal. Keys may repeat (rows are then matched in order).
    template <typename Row, typename KeyOf, typename RolesOf = EveryRoleTold>
    bool replaceRows(QList<Row>& rows, const QList<Row>& next, KeyOf keyOf, RolesOf rolesOf = {});

    // A change known by its rows, told without comparing the lists: the row comes at `at`,
    // the row at `at` leaves, or takes `row` (told as that row's dataChanged of `roles`, empty:
    // all). `rows` is edited where it is, without a copy when this model alone holds it.
    template <typename Row>
    void insertRowAt(QList<Row>& rows, qsizetype at, Row row);
    template <typename Row>
    void removeRowAt(QList<Row>& rows, qsizetype at);
    template <typename Row>
    void setRowAt(QList<Row>& rows, qsizetype at, Row row, const QList<int>& roles = {});

    // Whether a list is another list than the shown one by their end rows alone, as
    // replaceRows takes it: neither end's row kept, and none moved from one end to the other.
    template <typename Row, typename KeyOf>
    static bool endsShareNoRow(const Row& shownFirst, const Row& shownLast, const Row& nextFirst,
                               const Row& nextLast, KeyOf& keyOf);

private:
    // Beyond this many separate row ranges a reset is cheaper for a view than each range told.
    static constexpr qsizetype kMaxToldRanges = 32;
    // Beyond this many rows that come in separate ranges, and more than the rows that stay, a
    // reset is cheaper than copying each range into the rows shown.
    static constexpr qsizetype kMaxCopiedRows = 256;

    struct Told {
        int row;
        QList<int> roles;
    };

    // The rows [first, first + count) of `rows` and of `next` differ: one row moved to the
    // other end of that span.
    template <typename Row, typename KeyOf, typename RolesOf>
    bool moveOneRow(QList<Row>& rows, const QList<Row>& next, qsizetype first, qsizetype count,
                    KeyOf& keyOf, RolesOf& rolesOf);
    // The rows [first, oldEnd) of `rows` become [first, newEnd) of `next` by rows leaving and
    // rows coming, the others in their order.
    template <typename Row, typename KeyOf, typename RolesOf>
    bool leaveAndCome(QList<Row>& rows, const QList<Row>& next, qsizetype first, qsizetype oldEnd,
                      qsizetype newEnd, KeyOf& keyOf, RolesOf& rolesOf);

    void tell(const QList<Told>& told);
    // The runs of `false` in the flags, as [start, end) pairs.
    static QList<std::pair<qsizetype, qsizetype>> gaps(const QList<bool>& kept);
};

template <typename Row, typename KeyOf, typename RolesOf>
bool KeyedListModel::replaceRows(QList<Row>& rows, const QList<Row>& next, KeyOf keyOf,
                                 RolesOf rolesOf) {
    const qsizetype oldSize = rows.size();
    const qsizetype newSize = next.size();
    if (oldSize == newSize && rows.constData() == next.constData()) {
        return false;
    }
    qsizetype head = 0;
    while (head < oldSize && head < newSize && rows.at(head) == next.at(head)) {
        ++head;
    }
    qsizetype tail = 0;
    while (tail < oldSize - head && tail < newSize - head &&
           rows.at(oldSize - 1 - tail) == next.at(newSize - 1 - tail)) {
        ++tail;
    }
    const qsizetype oldEnd = oldSize - tail;
    const qsizetype newEnd = newSize - tail;
    if (oldEnd == head && newEnd == head) {
        // Equal lists: the new one is taken all the same, so that the next list compares by
        // its identity first.
        rows = next;
        return false;
    }
    if (oldEnd == head) {
        beginInsertRows({}, static_cast<int>(head), static_cast<int>(newEnd) - 1);
        rows = next;
        endInsertRows();
        return true;
    }
    if (newEnd == head) {
        beginRemoveRows({}, static_cast<int>(head), static_cast<int>(oldEnd) - 1);
        rows = next;
        endRemoveRows();
        return true;
    }
    if (oldEnd == newEnd && moveOneRow(rows, next, head, oldEnd - head, keyOf, rolesOf)) {
        return true;
    }
    const bool anotherList =
        head == 0 && tail == 0 &&
        endsShareNoRow(rows.first(), rows.last(), next.first(), next.last(), keyOf);
    if (anotherList || !leaveAndCome(rows, next, head, oldEnd, newEnd, keyOf, rolesOf)) {
        beginResetModel();
        rows = next;
        endResetModel();
    }
    return true;
}

template <typename Row>
void KeyedListModel::insertRowAt(QList<Row>& rows, qsizetype at, Row row) {
    beginInsertRows({}, static_cast<int>(at), static_cast<int>(at));
    rows.insert(at, std::move(row));
    endInsertRows();
}

template <typename Row>
void KeyedListModel::removeRowAt(QList<Row>& rows, qsizetype at) {
    beginRemoveRows({}, static_cast<int>(at), static_cast<int>(at));
    rows.removeAt(at);
    endRemoveRows();
}

template <typename Row>
void KeyedListModel::setRowAt(QList<Row>& rows, qsizetype at, Row row, const QList<int>& roles) {
    rows[at] = std::move(row);
    tell({{static_cast<int>(at), roles}});
}

template <typename Row, typename KeyOf>
bool KeyedListModel::endsShareNoRow(const Row& shownFirst, const Row& shownLast,
                                    const Row& nextFirst, const Row& nextLast, KeyOf& keyOf) {
    return keyOf(shownFirst) != keyOf(nextFirst) && keyOf(shownLast) != keyOf(nextLast) &&
           keyOf(shownFirst) != keyOf(nextLast) && keyOf(shownLast) != keyOf(nextFirst);
}

template <typename Row, typename KeyOf, typename RolesOf>
bool KeyedListModel::moveOneRow(QList<Row>& rows, const QList<Row>& next, qsizetype first,
                                qsizetype count, KeyOf& keyOf, RolesOf& rolesOf) {
    if (count < 2) {
        return false;
    }
    const qsizetype last = first + count - 1;
    const auto sameKeys = [&](qsizetype from, qsizetype to, qsizetype n) {
        for (qsizetype i = 0; i < n; ++i) {
            if (keyOf(rows.at(from + i)) != keyOf(next.at(to + i))) {
                return false;
            }
        }
        return true;
    };
    // Down: the first row went to the end; up: the last row came to the start.
    const bool down =
        keyOf(rows.at(first)) == keyOf(next.at(last)) && sameKeys(first + 1, first, count - 1);
    const bool up = !down && keyOf(rows.at(last)) == keyOf(next.at(first)) &&
                    sameKeys(first, first + 1, count - 1);
    if (!down && !up) {
        return false;
    }
    QList<Told> told;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype was =
            down ? (i == count - 1 ? first : first + i + 1) : (i == 0 ? last : first + i - 1);
        if (!(rows.at(was) == next.at(first + i))) {
            if (ToldRoles roles = rolesOf(rows.at(was), next.at(first + i))) {
                told.append({static_cast<int>(first + i), std::move(*roles)});
            }
        }
    }
    const int from = static_cast<int>(down ? first : last);
    beginMoveRows({}, from, from, {}, static_cast<int>(down ? last + 1 : first));
    rows = next;
    endMoveRows();
    tell(told);
    return true;
}

template <typename Row, typename KeyOf, typename RolesOf>
bool KeyedListModel::leaveAndCome(QList<Row>& rows, const QList<Row>& next, qsizetype first,
                                  qsizetype oldEnd, qsizetype newEnd, KeyOf& keyOf,
                                  RolesOf& rolesOf) {
    using Key = std::decay_t<decltype(keyOf(next.at(first)))>;
    // The keys of the shorter span are hashed and the longer span is looked up in them: a
    // short list replaced by a long one hashes the short one's keys only.
    const auto flagKept = [&keyOf](const QList<Row>& shorter, qsizetype shorterEnd,
                                   const QList<Row>& longer, qsizetype longerEnd, qsizetype from,
                                   QList<bool>& keptShorter, QList<bool>& keptLonger) {
        QSet<Key> keys;
        keys.reserve(shorterEnd - from);
        for (qsizetype i = from; i < shorterEnd; ++i) {
            keys.insert(keyOf(shorter.at(i)));
        }
        QSet<Key> found;
        for (qsizetype j = from; j < longerEnd; ++j) {
            Key key = keyOf(longer.at(j));
            if (keys.contains(key)) {
                keptLonger[j - from] = true;
                found.insert(std::move(key));
            }
        }
        for (qsizetype i = from; i < shorterEnd; ++i) {
            keptShorter[i - from] = found.contains(keyOf(shorter.at(i)));
        }
    };
    QList<bool> keptOld(oldEnd - first);
    QList<bool> keptNew(newEnd - first);
    if (oldEnd <= newEnd) {
        flagKept(rows, oldEnd, next, newEnd, first, keptOld, keptNew);
    } else {
        flagKept(next, newEnd, rows, oldEnd, first, keptNew, keptOld);
    }
    // The kept rows must stand in the same order in both lists.
    QList<Told> told;
    qsizetype i = first;
    qsizetype j = first;
    for (;;) {
        while (i < oldEnd && !keptOld[i - first]) {
            ++i;
        }
        while (j < newEnd && !keptNew[j - first]) {
            ++j;
        }
        if (i == oldEnd || j == newEnd) {
            if (i != oldEnd || j != newEnd) {
                return false;
            }
            break;
        }
        if (keyOf(rows.at(i)) != keyOf(next.at(j))) {
            return false;
        }
        if (!(rows.at(i) == next.at(j))) {
            if (ToldRoles roles = rolesOf(rows.at(i), next.at(j))) {
                told.append({static_cast<int>(j), std::move(*roles)});
            }
        }
        ++i;
        ++j;
    }
    const auto left = gaps(keptOld);
    const auto came = gaps(keptNew);
    if (left.size() + came.size() > kMaxToldRanges) {
        return false;
    }
    // Ranges told one by one are copied into the rows shown one by one: a list that brings
    // many more rows than it keeps is cheaper reset.
    const qsizetype keptRows = keptNew.count(true);
    const qsizetype cameRows = keptNew.size() - keptRows;
    if (left.size() + came.size() > 1 && cameRows > kMaxCopiedRows && cameRows > keptRows) {
        return false;
    }
    if (left.size() + came.size() == 1 && told.isEmpty()) {
        // One range: the list is taken whole, no copy of the rows is made.
        const auto [start, end] = left.isEmpty() ? came.first() : left.first();
        if (left.isEmpty()) {
            beginInsertRows({}, static_cast<int>(first + start), static_cast<int>(first + end) - 1);
            rows = next;
            endInsertRows();
        } else {
            beginRemoveRows({}, static_cast<int>(first + start), static_cast<int>(first + end) - 1);
            rows = next;
            endRemoveRows();
        }
        return true;
    }
    // Later ranges first, so the earlier ones keep their row numbers.
    for (auto range = left.crbegin(); range != left.crend(); ++range) {
        beginRemoveRows({}, static_cast<int>(first + range->first),
                        static_cast<int>(first + range->second) - 1);
        rows.remove(first + range->first, range->second - range->first);
        endRemoveRows();
    }
    for (const auto& [start, end] : came) {
        beginInsertRows({}, static_cast<int>(first + start), static_cast<int>(first + end) - 1);
        rows.insert(first + start, end - start, Row{});
        std::copy(next.cbegin() + first + start, next.cbegin() + first + end,
                  rows.begin() + first + start);
        endInsertRows();
    }
    rows = next;
    tell(told);
    return true;
}

} // namespace varnette::state
