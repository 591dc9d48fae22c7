#pragma once

#include "app/common/overlay/overlay_dialog.h"
#include "platform/state/keyed_list_model.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

class OverlayDialogs;

// The dialogs of `OverlayDialogs` as rows for a Repeater, bottom first. It follows the state
// row by row, so a dialog's delegate lives from its showing until it leaves the state.
class OverlayDialogModel : public state::KeyedListModel {
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role {
        DialogIdRole = Qt::UserRole + 1,
        TagRole,
        ContentRole,
        OptionsRole,
        LeavingRole,
        ContentPropertiesRole
    };

    // Follows the process's dialogs unless given others.
    explicit OverlayDialogModel(QObject* parent = nullptr);
    OverlayDialogModel(OverlayDialogs* dialogs, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void follow();

    OverlayDialogs* m_dialogs;
    QList<OverlayDialog> m_rows;
};

} // namespace varnette::app
