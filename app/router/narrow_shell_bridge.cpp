/*
 * Carries the glass-bar setting to QML: once a container is attached, the bridge follows the
 * appearance provider, and each value it delivers passes through take into the property.
 */
#include "app/router/narrow_shell_bridge.h"

#include "app/common/set_and_notify.h"
#include "app/core/theme/appearance_setting_logic.h"
#include "platform/state/provider_container.h"

#include <exception>

namespace varnette::app {

NarrowShellBridge::NarrowShellBridge(QObject* parent)
    : ScreenBridge(QStringLiteral("NarrowShell"), QString(), parent) {}

NarrowShellBridge::~NarrowShellBridge() = default;

void NarrowShellBridge::attached(state::ProviderContainer& container) {
    // Without a settings store the plain bars show.
    try {
        // The previous value is ignored, since setAndNotify compares with the member instead.
        m_appearance.follow(container, appearanceSettingLogicProvider,
                            [this](const std::optional<bool>&, const bool& next) { take(next); });
    } catch (const std::exception& error) {
        // After a throw m_useGlassBar keeps its initial false, and the shell runs on.
        logger().w(QStringLiteral("The glass-bar setting cannot be read: %1")
                       .arg(QString::fromUtf8(error.what())));
    }
}

void NarrowShellBridge::take(bool useGlassBar) {
    setAndNotify(this, m_useGlassBar, useGlassBar, &NarrowShellBridge::useGlassBarChanged);
}

} // namespace varnette::app
