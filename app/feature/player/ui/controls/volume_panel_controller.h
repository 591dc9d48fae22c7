#pragma once

#include "app/feature/player/ui/controls/volume_panel_state.h"
#include "platform/state/controller.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// The volume pop-over: its copy of the volume, moved by the slider, the wheel and the mute
// button. Each change the user makes is handed on through volumeChangeRequested; the mute
// button's result is only shown, since the player has already taken it.
class DesktopVolumePanelController : public state::Controller<VolumePanelState> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double volume READ volume NOTIFY stateChanged)
    Q_PROPERTY(bool muted READ muted NOTIFY stateChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY stateChanged)
    Q_PROPERTY(QString percentText READ percentText NOTIFY stateChanged)

public:
    static constexpr double kWheelStep = 0.05;

    explicit DesktopVolumePanelController(QObject* parent = nullptr);

    double volume() const { return state().volume; }
    bool muted() const;
    QString icon() const;
    QString percentText() const;

    // The volume at opening.
    Q_INVOKABLE void open(double volume);
    // Every slider step is handed on, even one to the same value.
    Q_INVOKABLE void slideTo(double volume);
    // A wheel turn: down (a negative angle) lowers by one step, anything else raises; handed
    // on only when the clamped volume moves.
    Q_INVOKABLE void scroll(double angleDeltaY);
    Q_INVOKABLE void takeToggledVolume(double volume);

Q_SIGNALS:
    void volumeChangeRequested(double volume);
};

} // namespace varnette::app
