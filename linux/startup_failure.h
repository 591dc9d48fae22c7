#pragma once

#include <QString>

namespace varnette::host {

// Says why the start failed: on standard error always, and in a message box when the program
// has a display to show it on, unless VARNETTE_NO_STARTUP_DIALOG is set (test runs, scripts).
// Returns once the box is dismissed.
void reportStartupFailure(const QString& reason);

} // namespace varnette::host
