#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace varnette::app {

// What the toast overlay shows: the current text, its phase and the texts still waiting.
struct ToastQueueState {
    Q_GADGET
    Q_PROPERTY(QString current MEMBER current)
    Q_PROPERTY(Phase phase MEMBER phase)
    Q_PROPERTY(QStringList pending MEMBER pending)
    Q_PROPERTY(bool shown READ isShown)

public:
    enum class Phase { Hidden, FadingIn, Holding, FadingOut };
    Q_ENUM(Phase)

    QString current;
    Phase phase = Phase::Hidden;
    QStringList pending;

    // The overlay's target opacity is 1 while fading in and holding, 0 otherwise.
    bool isShown() const { return phase == Phase::FadingIn || phase == Phase::Holding; }

    ToastQueueState withCurrent(QString value) const;
    ToastQueueState withPhase(Phase value) const;
    ToastQueueState withPending(QStringList value) const;

    QString toString() const;

    bool operator==(const ToastQueueState&) const = default;
};

} // namespace varnette::app
