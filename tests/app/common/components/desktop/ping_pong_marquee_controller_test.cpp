#include "app/common/components/desktop/ping_pong_marquee_controller.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <limits>

using namespace varnette::app;
using Phase = PingPongMarqueeController::Phase;

namespace {

struct Slide {
    qreal from = 0;
    qreal to = 0;
    int duration = 0;
    bool operator==(const Slide&) const = default;
};

void PrintTo(const Slide& slide, std::ostream* out) {
    *out << "{" << slide.from << " -> " << slide.to << " in " << slide.duration << " ms}";
}

class MarqueeTest : public ::testing::Test {
protected:
    void SetUp() override {
        QVariantAnimation* slide = &marquee.slideAnimation();
        QObject::connect(slide, &QAbstractAnimation::stateChanged, slide,
                         [this, slide](QAbstractAnimation::State state) {
                             if (state == QAbstractAnimation::Running) {
                                 slides.append({slide->startValue().toReal(),
                                                slide->endValue().toReal(), slide->duration()});
                             }
                         });
    }

    // A title 80 px wider than its box, at the default speed of 40 px/s.
    void overflowBy80(int pauseMs) {
        marquee.setPause(pauseMs);
        marquee.setText(QStringLiteral("一段放不下的很长很长的标题"));
        marquee.setTextWidth(280);
        marquee.setBoxWidth(200);
    }

    bool waitForSlides(qsizetype count, int timeoutMs = 3000) {
        return QTest::qWaitFor([&] { return slides.size() >= count; }, timeoutMs);
    }

    // Calls put off to the loop's next turn run in the order asked: once this one has run, so
    // have those the controller asked for before it.
    static bool turnTaken(QObject& context) {
        bool taken = false;
        QTimer::singleShot(0, &context, [&taken] { taken = true; });
        return QTest::qWaitFor([&] { return taken; }, 1000);
    }
    bool turnTaken() { return turnTaken(marquee); }

    // A measurement puts off the step it starts by one more turn: after two, no step of the
    // controller is pending, and only the rest's timer or the slide can move the text.
    static bool settled(PingPongMarqueeController& controller) {
        return turnTaken(controller) && turnTaken(controller);
    }

    void driveSlideTo(int milliseconds) { marquee.slideAnimation().setCurrentTime(milliseconds); }
    void finishSlide() { driveSlideTo(marquee.slideAnimation().duration()); }

    QList<Slide> slides;
    PingPongMarqueeController marquee;
};

TEST_F(MarqueeTest, ATextThatFitsOrCannotMoveStaysAtItsStart) {
    struct Case {
        const char* name;
        qreal textWidth;
        qreal boxWidth;
        double speed;
    };
    const Case cases[] = {
        {"narrower than the box", 150, 200, 40},
        {"exactly the box width", 200, 200, 40},
        {"not laid out yet", std::numeric_limits<qreal>::quiet_NaN(), 200, 40},
        {"wider, but no speed", 280, 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PingPongMarqueeController still;
        QSignalSpy shifts(&still, &PingPongMarqueeController::shiftChanged);
        still.setPause(10);
        still.setSpeed(c.speed);
        still.setText(QStringLiteral("晴天"));
        still.setTextWidth(c.textWidth);
        still.setBoxWidth(c.boxWidth);
        ASSERT_TRUE(settled(still));
        EXPECT_FALSE(still.restTimer().isActive()) << "a loop was started";
        EXPECT_EQ(still.shift(), 0.0);
        EXPECT_EQ(shifts.count(), 0);
        EXPECT_NE(still.slideAnimation().state(), QAbstractAnimation::Running);
    }
}

TEST_F(MarqueeTest, AnOverflowRestsSlidesOutRestsAndSlidesBackInTheSameTime) {
    overflowBy80(20);
    ASSERT_TRUE(waitForSlides(1));
    EXPECT_EQ(marquee.overflow(), 80.0);
    EXPECT_EQ(slides.at(0), (Slide{0, -80, 2000}));
    EXPECT_EQ(marquee.phase(), Phase::SlidingToEnd);

    driveSlideTo(1000);
    EXPECT_DOUBLE_EQ(marquee.shift(), -40.0);
    finishSlide();
    EXPECT_EQ(marquee.shift(), -80.0);
    EXPECT_EQ(marquee.phase(), Phase::RestingAtEnd);
    EXPECT_EQ(slides.size(), 1) << "the slide back waits for the pause";

    ASSERT_TRUE(waitForSlides(2));
    EXPECT_EQ(slides.at(1), (Slide{-80, 0, 2000}));
    EXPECT_EQ(marquee.phase(), Phase::SlidingBack);
    finishSlide();
    EXPECT_EQ(marquee.shift(), 0.0);
    EXPECT_EQ(marquee.phase(), Phase::RestingAtStart);

    ASSERT_TRUE(waitForSlides(3));
    EXPECT_EQ(slides.at(2), (Slide{0, -80, 2000}));
}

TEST_F(MarqueeTest, ANewTextWhileSlidingReturnsToTheStartAtOnceAndRestsAgain) {
    const int pauseMs = 150;
    overflowBy80(pauseMs);
    ASSERT_TRUE(waitForSlides(1));
    driveSlideTo(1000);
    ASSERT_DOUBLE_EQ(marquee.shift(), -40.0);

    QSignalSpy rests(&marquee.restTimer(), &QTimer::timeout);
    marquee.setText(QStringLiteral("下一首：另一段更长的标题"));
    EXPECT_EQ(marquee.shift(), 0.0);
    EXPECT_EQ(marquee.phase(), Phase::RestingAtStart);
    EXPECT_NE(marquee.slideAnimation().state(), QAbstractAnimation::Running);
    // The new text's layout arrives right after it and changes the overflow: still one loop.
    marquee.setTextWidth(320);

    ASSERT_TRUE(waitForSlides(2));
    // The slide came from the end of a whole rest, not at once.
    EXPECT_GE(rests.count(), 1);
    EXPECT_EQ(marquee.restTimer().interval(), pauseMs);
    EXPECT_EQ(slides.at(1), (Slide{0, -120, 3000}));
    ASSERT_TRUE(settled(marquee));
    EXPECT_FALSE(marquee.restTimer().isActive()) << "an older loop waits to slide on its own";
    EXPECT_EQ(slides.size(), 2) << "an older loop started a slide of its own";
}

TEST_F(MarqueeTest, WideningTheBoxUntilTheTextFitsStopsTheMovement) {
    overflowBy80(20);
    ASSERT_TRUE(waitForSlides(1));
    driveSlideTo(1000);

    marquee.setBoxWidth(280);
    ASSERT_TRUE(QTest::qWaitFor([&] { return marquee.phase() == Phase::Still; }, 1000));
    EXPECT_EQ(marquee.shift(), 0.0);
    ASSERT_TRUE(settled(marquee));
    EXPECT_FALSE(marquee.restTimer().isActive()) << "a rest leads to another slide";
    EXPECT_EQ(slides.size(), 1);
    EXPECT_EQ(marquee.phase(), Phase::Still);
}

TEST_F(MarqueeTest, WidthsThatChangeTogetherButKeepTheOverflowDoNotInterrupt) {
    overflowBy80(20);
    ASSERT_TRUE(waitForSlides(1));
    driveSlideTo(1000);
    const int run = marquee.runNumber();

    marquee.setTextWidth(300);
    marquee.setBoxWidth(220);
    ASSERT_TRUE(turnTaken()) << "the widths were measured";
    EXPECT_EQ(marquee.runNumber(), run);
    EXPECT_EQ(marquee.phase(), Phase::SlidingToEnd);
    EXPECT_LE(marquee.shift(), -40.0);

    finishSlide();
    ASSERT_TRUE(waitForSlides(2));
    EXPECT_EQ(slides.at(1), (Slide{-80, 0, 2000}));
}

// The defaults on the real timer and animation driver: a rest of 2 s on a precise timer (a
// coarse one may end it 5 % early), then a slide over 80 px that runs to its end by itself.
TEST_F(MarqueeTest, RealTimingRestsTwoSecondsThenSlidesTwoSeconds) {
    QSignalSpy rests(&marquee.restTimer(), &QTimer::timeout);
    overflowBy80(PingPongMarqueeController::kDefaultPauseMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return marquee.restTimer().isActive(); }, 1000));
    EXPECT_EQ(marquee.restTimer().interval(), 2000);
    EXPECT_EQ(marquee.restTimer().timerType(), Qt::PreciseTimer);

    ASSERT_TRUE(QTest::qWaitFor([&] { return marquee.phase() == Phase::SlidingToEnd; }, 4000));
    EXPECT_EQ(rests.count(), 1);
    EXPECT_EQ(slides.at(0), (Slide{0, -80, 2000}));

    ASSERT_TRUE(QTest::qWaitFor([&] { return marquee.phase() == Phase::RestingAtEnd; }, 4000));
    EXPECT_EQ(marquee.shift(), -80.0);
    EXPECT_TRUE(marquee.restTimer().isActive());
    EXPECT_EQ(marquee.restTimer().interval(), 2000);
}

} // namespace
