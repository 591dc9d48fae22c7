/*
 * Renders the picked label and the number of options as one line, leaving out the options'
 * contents.
 */
#include "app/feature/player/ui/controls/quality_attach_state.h"

#include "app/common/record_support.h"

namespace varnette::app {

QString QualityAttachState::toString() const {
    return QStringLiteral("QualityAttachState(pendingLabel: %1, optionsAtPick: %2)")
        .arg(orNull(pendingLabel))
        .arg(optionsAtPick.size());
}

} // namespace varnette::app
