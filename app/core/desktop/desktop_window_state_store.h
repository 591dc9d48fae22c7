#pragma once

#include "app/core/desktop/desktop_window_state.h"
#include "app/core/settings/app_settings_store.h"
#include "app/core/settings/settings_keys.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The saved window state: JSON text under "desktop.window_state" in "prefs".
class DesktopWindowStateStore {
public:
    static inline const QString key = settings_keys::windowState.name;

    explicit DesktopWindowStateStore(AppSettingsStore settings);

    // None when nothing is saved or the text is not a valid state.
    std::optional<DesktopWindowState> read() const;
    QCoro::Task<void> write(DesktopWindowState state);

private:
    AppSettingsStore m_settings;
};

} // namespace varnette::app
