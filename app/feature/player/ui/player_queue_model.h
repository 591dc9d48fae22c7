#pragma once

#include "app/feature/player/domain/playable_item.h"
#include "platform/state/keyed_list_model.h"

#include <QList>
#include <optional>

namespace varnette::app {

// The play queue as a list view shows it, a row's identity being its video (a queue can hold
// one stable id twice: rows are matched in order). Each new queue is told to views as the
// smallest change that makes it (rows inserted, removed, moved or changed), so a long queue
// keeps its scroll position and its delegates; only another queue or another order resets.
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

    void update(const QList<PlayableItem>& entries, std::optional<int> currentIndex);

Q_SIGNALS:
    void countChanged();

private:
    void markCurrent(std::optional<int> currentIndex, bool always);

    QList<PlayableItem> m_entries;
    std::optional<int> m_current;
};

} // namespace varnette::app
