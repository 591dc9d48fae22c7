#pragma once

#include "app/core/host_plugins/screen_info_plugin.h"

#include <QList>
#include <QRectF>

namespace varnette::app {

// Whether a saved frame still shows on one of the screens attached now. An empty list (the
// screens are unknown) counts as yes: the frame is not moved on a guess.
bool frameMeetsAvailableArea(const QRectF& frame, const QList<ScreenInfo>& screens);

} // namespace varnette::app
