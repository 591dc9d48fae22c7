/*
 * Presents the overlay's dialogs as list rows, read from the model's own copy of them. The copy is
 * taken at construction and brought up to date by follow whenever the state changes. Row counts
 * and role values come from that copy and not from the live state, so they belong to the same
 * moment.
 */
#include "app/common/overlay/overlay_dialog_model.h"

#include "app/common/overlay/overlay_dialogs.h"

namespace varnette::app {

OverlayDialogModel::OverlayDialogModel(QObject* parent)
    : OverlayDialogModel(OverlayDialogs::instance(), parent) {}

OverlayDialogModel::OverlayDialogModel(OverlayDialogs* dialogs, QObject* parent)
    : KeyedListModel(parent)
    , m_dialogs(dialogs)
    , m_rows(dialogs->state().dialogs) {
    connect(m_dialogs, &OverlayDialogs::stateChanged, this, &OverlayDialogModel::follow);
}

int OverlayDialogModel::rowCount(const QModelIndex& parent) const {
    // The rows have no children, so a valid parent has none to count.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant OverlayDialogModel::data(const QModelIndex& index, int role) const {
    // Refuses an index that is invalid, out of range, nested or from another model, which keeps
    // the at() below within the list.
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
        // Hands over the plain pointer from the QPointer, which is null once the component has
        // been destroyed.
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

void OverlayDialogModel::follow() {
    // Once shown, a dialog changes only its phase; the delegate hears of `leaving` alone, so its
    // other required properties, and its content, stay untouched.
    replaceRows(
        m_rows, m_dialogs->state().dialogs, [](const OverlayDialog& dialog) { return dialog.id; },
        [](const OverlayDialog& before, const OverlayDialog& after) -> state::ToldRoles {
            // Entering to Shown compares false with false and names no role; Shown to Leaving
            // compares false with true and names LeavingRole.
            if (before.isLeaving() == after.isLeaving()) {
                return std::nullopt;
            }
            return QList<int>{LeavingRole};
        });
}

} // namespace varnette::app
