/*
 * Builds changed copies of a dialog or of the dialog list, leaving the original as it was, and
 * finds entries in the list. A lookup by id also finds a leaving dialog, while a lookup by tag
 * passes over it. Both return a pointer into the list, which holds only while that list is
 * unchanged, or null when nothing matches.
 */
#include "app/common/overlay/overlay_dialog.h"

#include <QStringList>
#include <algorithm>

namespace varnette::app {

namespace {

QString phaseName(OverlayDialog::Phase phase) {
    switch (phase) {
    case OverlayDialog::Phase::Entering:
        return QStringLiteral("entering");
    case OverlayDialog::Phase::Shown:
        return QStringLiteral("shown");
    case OverlayDialog::Phase::Leaving:
        return QStringLiteral("leaving");
    }
    // Reached only by a value outside the enum; with no default case, a compiler can warn when a
    // new phase is not handled.
    return {};
}

} // namespace

OverlayDialog OverlayDialog::withPhase(Phase next) const {
    OverlayDialog copy = *this;
    copy.phase = next;
    return copy;
}

QString OverlayDialog::toString() const {
    // The strings go in through one call, which replaces them in a single pass, so a tag that
    // contains "%3" is not filled in by a later argument.
    return QStringLiteral(
               "OverlayDialog(id: %1, tag: \"%2\", component: %3, phase: %4, %5, properties: %6)")
        .arg(id)
        .arg(tag, component ? QStringLiteral("set") : QStringLiteral("null"), phaseName(phase),
             options.toString(), QStringList(contentProperties.keys()).join(QStringLiteral(",")));
}

const OverlayDialog* OverlayDialogsState::find(int id) const {
    const auto it = std::find_if(dialogs.cbegin(), dialogs.cend(),
                                 [id](const OverlayDialog& dialog) { return dialog.id == id; });
    return it == dialogs.cend() ? nullptr : &*it;
}

const OverlayDialog* OverlayDialogsState::holding(const QString& tag) const {
    const auto it = std::find_if(dialogs.cbegin(), dialogs.cend(), [&tag](const auto& dialog) {
        // With a leaving and a newer entering dialog both tagged "a", this picks the entering one.
        return dialog.tag == tag && !dialog.isLeaving();
    });
    return it == dialogs.cend() ? nullptr : &*it;
}

OverlayDialogsState OverlayDialogsState::withDialog(const OverlayDialog& dialog) const {
    OverlayDialogsState copy = *this;
    copy.dialogs.append(dialog);
    return copy;
}

OverlayDialogsState OverlayDialogsState::withReplaced(const OverlayDialog& dialog) const {
    OverlayDialogsState copy = *this;
    for (OverlayDialog& entry : copy.dialogs) {
        // The entry is overwritten in place, so the stacking order stays; an unknown id gives an
        // equal copy.
        if (entry.id == dialog.id) {
            entry = dialog;
        }
    }
    return copy;
}

OverlayDialogsState OverlayDialogsState::without(int id) const {
    OverlayDialogsState copy = *this;
    copy.dialogs.removeIf([id](const OverlayDialog& dialog) { return dialog.id == id; });
    return copy;
}

QString OverlayDialogsState::toString() const {
    QStringList parts;
    for (const OverlayDialog& dialog : dialogs) {
        parts.append(dialog.toString());
    }
    return QStringLiteral("OverlayDialogsState([%1])").arg(parts.join(QStringLiteral(", ")));
}

} // namespace varnette::app
