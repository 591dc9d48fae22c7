#pragma once

#include <QString>

namespace varnette::app {

// The volume pop-over's own copy of the volume, 0..1: it does not follow changes made
// elsewhere while it is open.
struct VolumePanelState {
    double volume = 0.0;

    bool operator==(const VolumePanelState&) const = default;
    QString toString() const;
};

} // namespace varnette::app
