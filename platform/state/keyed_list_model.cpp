/*
 * Sends the changed-row signals and finds the row ranges that the model's templates announce to
 * views.
 */
#include "platform/state/keyed_list_model.h"

namespace varnette::state {

void KeyedListModel::tell(const QList<Told>& told) {
    for (const Told& row : told) {
        const QModelIndex changed = index(row.row);
        Q_EMIT dataChanged(changed, changed, row.roles);
    }
}

QList<std::pair<qsizetype, qsizetype>> KeyedListModel::gaps(const QList<bool>& kept) {
    QList<std::pair<qsizetype, qsizetype>> runs;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (kept[i]) {
            continue;
        }
        // A flag next to the last run extends it: true, false, false, true, false gives [1, 3) and
        // [4, 5).
        if (runs.isEmpty() || runs.last().second != i) {
            runs.append({i, i + 1});
        } else {
            runs.last().second = i + 1;
        }
    }
    return runs;
}

} // namespace varnette::state
