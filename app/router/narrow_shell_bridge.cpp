#include "app/router/narrow_shell_bridge.h"

#include "app/common/screen_container.h"
#include "app/core/theme/appearance_setting_logic.h"
#include "platform/state/provider_container.h"

#include <exception>

namespace varnette::app {

NarrowShellBridge::NarrowShellBridge(QObject* parent)
    : QObject(parent) {}

NarrowShellBridge::~NarrowShellBridge() = default;

void NarrowShellBridge::componentComplete() {
    if (state::ProviderContainer* container = ScreenContainer::current()) {
        attach(*container);
    }
}

void NarrowShellBridge::attach(state::ProviderContainer& container) {
    // Without a settings store the plain bars show.
    try {
        m_subscription =
            container.listen(appearanceSettingLogicProvider,
                             [this](const std::optional<bool>&, const bool& next) { take(next); },
                             {.fireImmediately = true});
    } catch (const std::exception& error) {
        m_logger.w(QStringLiteral("The glass-bar setting cannot be read: %1")
                       .arg(QString::fromUtf8(error.what())));
    }
}

void NarrowShellBridge::take(bool useGlassBar) {
    if (m_useGlassBar != useGlassBar) {
        m_useGlassBar = useGlassBar;
        Q_EMIT useGlassBarChanged();
    }
}

} // namespace varnette::app
