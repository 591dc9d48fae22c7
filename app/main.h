#pragma once

#include "platform/plugins/plugin_registry.h"

#include <qcoro/qcorotask.h>

namespace varnette::app {

// The entry of the application library. The host calls it once its application object exists
// and its plug-ins are registered; it completes when the root view is running. The registry
// must outlive the run.
QCoro::Task<void> main(plugins::PluginRegistry* registry);

// A quit the host is asked for from outside (a Unix signal): the same orderly shutdown as the
// tray's exit entry, after which the window goes and the program ends. Before the desktop
// lifecycle stands, the application quits at once.
void requestQuit();

} // namespace varnette::app
