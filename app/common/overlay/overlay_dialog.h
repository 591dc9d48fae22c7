#pragma once

#include "app/common/overlay/dialog_options.h"

#include <QList>
#include <QPointer>
#include <QQmlComponent>
#include <QString>
#include <QVariantMap>

namespace varnette::app {

// One dialog of the overlay: its tag, the component of its content, how it shows and how far
// it has come.
struct OverlayDialog {
    // Entering while its entry runs, then shown; leaving from its dismissal until its exit has
    // run. A dialog dismissed without animation leaves the overlay at once.
    enum class Phase { Entering, Shown, Leaving };

    int id = 0;
    QString tag;
    QPointer<QQmlComponent> component;
    DialogOptions options;
    // Set on the content's item once it is made (a frame's own inputs, say).
    QVariantMap contentProperties;
    Phase phase = Phase::Entering;

    bool isLeaving() const { return phase == Phase::Leaving; }
    OverlayDialog withPhase(Phase next) const;

    QString toString() const;
    friend bool operator==(const OverlayDialog&, const OverlayDialog&) = default;
};

// The dialogs of the overlay in the order they were shown: the last is on top.
struct OverlayDialogsState {
    QList<OverlayDialog> dialogs;

    const OverlayDialog* find(int id) const;
    // The dialog with this tag that is not leaving, if there is one.
    const OverlayDialog* holding(const QString& tag) const;
    OverlayDialogsState withDialog(const OverlayDialog& dialog) const;
    OverlayDialogsState withReplaced(const OverlayDialog& dialog) const;
    OverlayDialogsState without(int id) const;

    QString toString() const;
    friend bool operator==(const OverlayDialogsState&, const OverlayDialogsState&) = default;
};

} // namespace varnette::app
