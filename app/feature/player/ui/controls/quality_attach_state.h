#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

namespace varnette::app {

// The quality button after a pick: the label of the chosen quality, shown until the stream
// reports its own selection, and the options that were on screen at the pick.
struct QualityAttachState {
    std::optional<QString> pendingLabel;
    QVariantList optionsAtPick;

    bool operator==(const QualityAttachState&) const = default;
    QString toString() const;
};

} // namespace varnette::app
