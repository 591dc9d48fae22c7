/*
 * Renders the volume as text with QString's default number format.
 */
#include "app/feature/player/ui/controls/volume_panel_state.h"

namespace varnette::app {

QString VolumePanelState::toString() const {
    return QStringLiteral("VolumePanelState(volume: %1)").arg(volume);
}

} // namespace varnette::app
