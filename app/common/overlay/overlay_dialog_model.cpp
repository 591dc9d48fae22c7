#include "app/common/overlay/overlay_dialog_model.h"

#include "app/common/overlay/overlay_dialogs.h"

#include <QSet>

namespace varnette::app {

OverlayDialogModel::OverlayDialogModel(QObject* parent)
    : OverlayDialogModel(OverlayDialogs::instance(), parent) {}

OverlayDialogModel::OverlayDialogModel(OverlayDialogs* dialogs, QObject* parent)
    : QAbstractListModel(parent)
    , m_dialogs(dialogs)
    , m_rows(dialogs->state().dialogs) {
    connect(m_dialogs, &OverlayDialogs::stateChanged, this, &OverlayDialogModel::follow);
}

int OverlayDialogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant OverlayDialogModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const OverlayDialog& dialog = m_rows.at(index.row());
    switch (role) {
    case DialogIdRole:
        return dialog.id;
    case TagRole:
        return dialog.tag;
    case ContentRole:
        return QVariant::fromValue(dialog.component.data());
    case OptionsRole:
        return QVariant::fromValue(dialog.options);
    case LeavingRole:
        return dialog.isLeaving();
    case ContentPropertiesRole:
        return dialog.contentProperties;
    default:
        return {};
    }
}

QHash<int, QByteArray> OverlayDialogModel::roleNames() const {
    return {{DialogIdRole, "dialogId"}, {TagRole, "tag"},
            {ContentRole, "content"},   {OptionsRole, "options"},
            {LeavingRole, "leaving"},   {ContentPropertiesRole, "contentProperties"}};
}

// Dialogs only join on top and leave from anywhere, so removals, then changes, then the new
// rows at the end bring the rows to the state.
void OverlayDialogModel::follow() {
    const QList<OverlayDialog>& next = m_dialogs->state().dialogs;
    QSet<int> nextIds;
    for (const OverlayDialog& dialog : next) {
        nextIds.insert(dialog.id);
    }
    for (int row = static_cast<int>(m_rows.size()) - 1; row >= 0; --row) {
        if (!nextIds.contains(m_rows.at(row).id)) {
            beginRemoveRows({}, row, row);
            m_rows.removeAt(row);
            endRemoveRows();
        }
    }
    // What stays must be a prefix of the state, in its order; anything else starts afresh.
    bool prefix = m_rows.size() <= next.size();
    for (qsizetype row = 0; prefix && row < m_rows.size(); ++row) {
        prefix = m_rows.at(row).id == next.at(row).id;
    }
    if (!prefix) {
        beginResetModel();
        m_rows = next;
        endResetModel();
        return;
    }
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        const OverlayDialog& before = m_rows.at(row);
        const OverlayDialog& after = next.at(row);
        // Once shown, a dialog changes only its phase; the delegate hears of `leaving` alone,
        // so its other required properties, and its content, stay untouched.
        const bool leavingChanged = before.isLeaving() != after.isLeaving();
        m_rows[row] = after;
        if (leavingChanged) {
            const QModelIndex changed = index(static_cast<int>(row));
            Q_EMIT dataChanged(changed, changed, {LeavingRole});
        }
    }
    if (next.size() > m_rows.size()) {
        beginInsertRows({}, static_cast<int>(m_rows.size()), static_cast<int>(next.size()) - 1);
        m_rows.append(next.mid(m_rows.size()));
        endInsertRows();
    }
}

} // namespace varnette::app
