/*
 * Keeps one volume value and derives the mute flag, the icon and the percent text from it on each
 * read. Incoming values pass through shownVolume before they are stored. The slider and the wheel
 * also emit the stored value.
 */
#include "app/feature/player/ui/controls/volume_panel_controller.h"

#include "app/feature/player/ui/controls/player_control_icons.h"

namespace varnette::app {

DesktopVolumePanelController::DesktopVolumePanelController(QObject* parent)
    : Controller(VolumePanelState{}, parent) {}

bool DesktopVolumePanelController::muted() const {
    return isMutedVolume(volume());
}

QString DesktopVolumePanelController::icon() const {
    return volumeIcon(volume());
}

QString DesktopVolumePanelController::percentText() const {
    return volumePercentText(volume());
}

void DesktopVolumePanelController::open(double volume) {
    setState(VolumePanelState{.volume = shownVolume(volume)});
}

void DesktopVolumePanelController::slideTo(double volume) {
    const double next = shownVolume(volume);
    setState(VolumePanelState{.volume = next});
    Q_EMIT volumeChangeRequested(next);
}

void DesktopVolumePanelController::scroll(double angleDeltaY) {
    // Only the sign of the angle counts, not its size: from 0.50 a negative angle asks for 0.45,
    // and any other, zero included, for 0.55.
    const double step = angleDeltaY < 0 ? -kWheelStep : kWheelStep;
    const double next = shownVolume(volume() + step);
    if (next == volume()) {
        return;
    }
    setState(VolumePanelState{.volume = next});
    Q_EMIT volumeChangeRequested(next);
}

void DesktopVolumePanelController::takeToggledVolume(double volume) {
    setState(VolumePanelState{.volume = shownVolume(volume)});
}

} // namespace varnette::app
