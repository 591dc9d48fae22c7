#pragma once

#include "app/common/screen_bridge.h"
#include "platform/state/followed.h"

#include <QtQml/qqmlregistration.h>

namespace varnette::app {

class AppearanceSettingLogic;

// The narrow shell's setting, the element `NarrowShellModel`: whether the glass-effect bars
// are on, followed while the shell lives.
class NarrowShellBridge : public ScreenBridge {
    Q_OBJECT
    QML_NAMED_ELEMENT(NarrowShellModel)
    Q_PROPERTY(bool useGlassBar READ useGlassBar NOTIFY useGlassBarChanged)

public:
    explicit NarrowShellBridge(QObject* parent = nullptr);
    ~NarrowShellBridge() override;

    bool useGlassBar() const { return m_useGlassBar; }

Q_SIGNALS:
    void useGlassBarChanged();

private:
    void attached(state::ProviderContainer& container) override;
    void take(bool useGlassBar);

    state::Followed<AppearanceSettingLogic> m_appearance;
    bool m_useGlassBar = false;
};

} // namespace varnette::app
