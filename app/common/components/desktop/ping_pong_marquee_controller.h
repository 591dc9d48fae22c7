#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// The run loop of the back-and-forth marquee: while the text is wider than its box it rests,
// slides left until its end shows, rests, slides back, and so on. QML passes the laid-out text
// width and the box width in (the text's own layout is the truth of what is shown) and binds
// the text's x to `shift`. A new text or style returns the text to its start at once; a new
// overflow does so after the current frame.
//
// Every reset increases the run number; a pause or slide that belongs to an older run is
// dropped when it ends, so overlapping resets leave only the newest loop moving the text.
class PingPongMarqueeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // Logical pixels per second.
    Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY speedChanged)
    // The rest at each end, in milliseconds.
    Q_PROPERTY(int pause READ pause WRITE setPause NOTIFY pauseChanged)
    Q_PROPERTY(qreal boxWidth READ boxWidth WRITE setBoxWidth NOTIFY boxWidthChanged)
    Q_PROPERTY(qreal textWidth READ textWidth WRITE setTextWidth NOTIFY textWidthChanged)
    Q_PROPERTY(qreal overflow READ overflow NOTIFY overflowChanged)
    // The horizontal shift of the text: 0 shows its start, negative values move it left.
    Q_PROPERTY(qreal shift READ shift NOTIFY shiftChanged)

public:
    enum class Phase { Still, RestingAtStart, SlidingToEnd, RestingAtEnd, SlidingBack };

    static constexpr double kDefaultSpeed = 40.0;
    static constexpr int kDefaultPauseMs = 2000;

    explicit PingPongMarqueeController(QObject* parent = nullptr);
    ~PingPongMarqueeController() override;

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    const QFont& font() const { return m_font; }
    void setFont(const QFont& font);
    const QColor& color() const { return m_color; }
    void setColor(const QColor& color);
    double speed() const { return m_speed; }
    void setSpeed(double speed);
    int pause() const { return m_pauseMs; }
    void setPause(int milliseconds);
    qreal boxWidth() const { return m_boxWidth; }
    void setBoxWidth(qreal width);
    qreal textWidth() const { return m_textWidth; }
    void setTextWidth(qreal width);

    qreal overflow() const { return m_overflow; }
    qreal shift() const { return m_overflow > 0 ? m_value : 0.0; }
    int runNumber() const { return m_run; }
    Phase phase() const;

    // The animation of the current slide, so that tests can wait for it or drive it to its end.
    QVariantAnimation& slideAnimation() { return m_slide; }
    // The rest before the next slide, so that tests can see whether one is waiting.
    const QTimer& restTimer() const { return m_rest; }

Q_SIGNALS:
    void textChanged();
    void fontChanged();
    void colorChanged();
    void speedChanged();
    void pauseChanged();
    void boxWidthChanged();
    void textWidthChanged();
    void overflowChanged();
    void shiftChanged();

private:
    struct MeasurementKey {
        qreal boxWidth = -1;
        qreal textWidth = -1;
        QString text;
        QFont font;
        QColor color;
        bool operator==(const MeasurementKey&) const = default;
    };

    void measureLater();
    void updateMetrics();
    void resetAnimation();
    void resetAnimationAfterFrame();
    void afterFrame(void (PingPongMarqueeController::*step)());
    void restartFromStart();
    void startLoop();
    void pauseElapsed();
    void slideFinished();
    void restAgain();
    void setValue(qreal value);

    QString m_text;
    QFont m_font;
    QColor m_color;
    double m_speed = kDefaultSpeed;
    int m_pauseMs = kDefaultPauseMs;
    qreal m_boxWidth = 0;
    qreal m_textWidth = 0;

    MeasurementKey m_key;
    qreal m_overflow = 0;
    qreal m_value = 0;
    int m_run = 0;
    int m_loopRun = -1;
    bool m_towardEnd = true;
    bool m_measurePending = false;

    QTimer m_rest;
    QVariantAnimation m_slide;
};

} // namespace varnette::app
