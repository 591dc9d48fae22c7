#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtGlobal>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <optional>

namespace varnette::app {

// The compact progress slider's rules. After a drag ends the thumb stays at the released
// value (pending) until the played position comes within 0.005 of the track to it; it also
// lets go when the slider is disabled, the item or the duration changes, or the seek has had
// its time, so a failed or imprecise seek never freezes the thumb and its time.
class PlayerProgressSliderLogic {
public:
    static constexpr double kArrivalTolerance = 0.005;

    struct Inputs {
        qint64 positionMs = 0;
        qint64 durationMs = 0; // 0 or less: none
        bool enabled = false;
        QString itemKey; // the shown item's stable id
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    // New inputs; returns whether the shown fraction may have changed.
    void update(const Inputs& inputs);
    void dragStart(double value);
    void dragMove(double value);
    // Ends the drag and leaves the value pending; the caller seeks to it.
    void dragEnd(double value);
    // The seek had its time: the thumb follows the position again.
    void expirePending();

    double liveFraction() const;
    double shownFraction() const;
    // The time under the thumb: the duration × the shown fraction, in whole milliseconds.
    qint64 shownPositionMs() const;
    bool dragging() const { return m_dragging; }
    bool hasPending() const { return m_pending.has_value(); }
    const Inputs& inputs() const { return m_inputs; }

private:
    void dropPendingOnArrival();

    Inputs m_inputs;
    bool m_dragging = false;
    std::optional<double> m_dragValue;
    std::optional<double> m_pending;
};

// The QML element over those rules: `PlayerProgressSliderModel`. The page binds the sampled
// position, the duration, the ready flag and the item; the slider reports its drag, and a
// released drag is announced as seekRequested(fraction).
class PlayerProgressSliderModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 positionMs READ positionMs WRITE setPositionMs NOTIFY inputsChanged)
    Q_PROPERTY(qint64 durationMs READ durationMs WRITE setDurationMs NOTIFY inputsChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY inputsChanged)
    Q_PROPERTY(QString itemKey READ itemKey WRITE setItemKey NOTIFY inputsChanged)
    Q_PROPERTY(double shownFraction READ shownFraction NOTIFY shownChanged)
    Q_PROPERTY(QString positionText READ positionText NOTIFY shownChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY inputsChanged)

public:
    // How long a released value may wait for the position to arrive.
    static constexpr std::chrono::milliseconds kPendingTimeout{4000};

    explicit PlayerProgressSliderModel(QObject* parent = nullptr);

    qint64 positionMs() const { return m_logic.inputs().positionMs; }
    qint64 durationMs() const { return m_logic.inputs().durationMs; }
    bool enabled() const { return m_logic.inputs().enabled; }
    QString itemKey() const { return m_logic.inputs().itemKey; }
    void setPositionMs(qint64 value);
    void setDurationMs(qint64 value);
    void setEnabled(bool value);
    void setItemKey(const QString& value);

    double shownFraction() const { return m_logic.shownFraction(); }
    QString positionText() const;
    QString durationText() const;

    Q_INVOKABLE void dragStart(double value);
    Q_INVOKABLE void dragMove(double value);
    Q_INVOKABLE void dragEnd(double value);

Q_SIGNALS:
    void inputsChanged();
    void shownChanged();
    void seekRequested(double fraction);

private:
    void apply(const PlayerProgressSliderLogic::Inputs& inputs);
    void change(const std::function<void()>& step);

    PlayerProgressSliderLogic m_logic;
    QTimer m_pendingTimer;
};

} // namespace varnette::app
