#pragma once

#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/domain/player_queue.h"
#include "platform/state/keyed_list_model.h"

#include <QList>
#include <QMap>
#include <optional>

namespace varnette::app {

// The play queue as a list view shows it, a row's identity being its video (a queue can hold
// one stable id twice: rows are matched in order). Each new queue is told to views as the
// smallest change that makes it (rows inserted, removed, moved or changed), so a long queue
// keeps its scroll position and its delegates; only another queue or another order resets.
// The rows are the queue's own shared list: an entry replaced beside it (a load completing
// its entry) is told as that row's change, without a copy of the list.
class PlayerQueueModel : public state::KeyedListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        ItemRole = Qt::UserRole + 1,
        TitleRole,
        AuthorRole,
        CoverUrlRole,
        DurationTextRole,
        StableIdRole,
        IsCurrentRole,
    };
    Q_ENUM(Role)

    explicit PlayerQueueModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void update(const PlayerQueue& queue, std::optional<int> currentIndex);

Q_SIGNALS:
    void countChanged();

private:
    const PlayableItem& entryAt(qsizetype row) const;
    // Over the same list: the rows whose replaced entry came, went or changed.
    void takeReplacedEntries(const QMap<qsizetype, PlayableItem>& replaced);
    void markCurrent(std::optional<int> currentIndex, bool always);

    QList<PlayableItem> m_rows;
    QMap<qsizetype, PlayableItem> m_replaced;
    std::optional<int> m_current;
};

} // namespace varnette::app
