#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace varnette::app::testing {

// The settings pages over a real state container for QML tests, the singleton
// `SettingsFixture` of VarnetteTest.Settings: "prefs" in a temporary store and a hot-key
// service that takes every combination unless told to refuse the page's trial of one. Keys
// are sent to the X display with xdotool.
class SettingsFixture : public QObject {
    Q_OBJECT
public:
    SettingsFixture();
    ~SettingsFixture() override;

    // The stored binding of an action as "keyCode modifiers… enabled".
    Q_INVOKABLE QString storedBinding(int action) const;
    // From now on the hot-key service refuses the page's trial registration.
    Q_INVOKABLE void refuseTrials();
    // Runs `xdotool key <combination>` and waits for it; false when it failed.
    Q_INVOKABLE bool sendKeys(const QString& combination) const;
    Q_INVOKABLE QString screenshotPath(const QString& name) const;

private:
    struct Run;
    std::unique_ptr<Run> m_run;
};

} // namespace varnette::app::testing
