// The window's spare memory is handed back once input has stopped for a quiet spell, a spell
// after a show and at once on a hide; never while no one touches the window.
#include "linux/plugins/window_manager/quiet_window_memory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace varnette::host {
namespace {

using namespace std::chrono_literals;

constexpr auto kQuiet = 100ms;
constexpr int kLimitMs = 5000;

// Runs the event loop until `done` or `limitMs`; whether it came.
bool runUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

struct QuietWindow {
    QuietWindow() {
        window.resize(200, 100);
        window.show();
    }

    void release() {
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &up);
    }
    void move() {
        QMouseEvent moved(QEvent::MouseMove, QPointF(20, 10), QPointF(20, 10), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &moved);
    }
    // True when a further release came within three quiet spells.
    bool anotherReleaseCame() {
        const int before = releases;
        return runUntil([&] { return releases > before; }, 3 * int(kQuiet.count()));
    }

    QWindow window;
    int releases = 0;
    QuietWindowMemory memory{&window, kQuiet, [this] { ++releases; }};
};

TEST(QuietWindowMemory, ReleasesOnceAfterTheShowAndOnceAfterEachBurstOfInput) {
    QuietWindow quiet;
    ASSERT_TRUE(runUntil([&] { return quiet.releases == 1; }, kLimitMs));
    // Nothing happens, or only the pointer passes: nothing to hand back.
    quiet.move();
    EXPECT_FALSE(quiet.anotherReleaseCame());

    // Clicks and keys closer together than the spell count as one burst.
    QKeyEvent key(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    for (int n = 0; n < 5; ++n) {
        quiet.release();
        QCoreApplication::sendEvent(&quiet.window, &key);
        runUntil([] { return false; }, int(kQuiet.count()) / 4);
    }
    EXPECT_EQ(quiet.releases, 1) << "released within a burst";
    ASSERT_TRUE(runUntil([&] { return quiet.releases == 2; }, kLimitMs));
    EXPECT_FALSE(quiet.anotherReleaseCame());
}

TEST(QuietWindowMemory, AHiddenWindowReleasesAtOnceAndNotAgainAfterTheSpell) {
    QuietWindow quiet;
    quiet.release();
    quiet.window.hide();
    EXPECT_TRUE(runUntil([&] { return quiet.releases == 1; }, int(kQuiet.count()) / 2));
    EXPECT_FALSE(quiet.anotherReleaseCame());
}

} // namespace
} // namespace varnette::host
