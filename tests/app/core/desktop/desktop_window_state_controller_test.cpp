// The window-state controller over a fake window: moves and resizes are saved once the window
// rests, maximising keeps the normal frame, and a minimised window saves nothing.
#include "app/core/desktop/desktop_window_state_controller.h"
#include "tests/app/core/desktop/fake_desktop_plugins.h"
#include "tests/app/core/storage/box_test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace varnette::app::testing {
namespace {

class DesktopWindowStateControllerTest : public BoxStoreTest {
protected:
    DesktopWindowStateControllerTest() {
        open(QStringLiteral("prefs"));
        controller = std::make_unique<DesktopWindowStateController>(windowStore(), window);
        controller->attach();
    }

    DesktopWindowStateStore windowStore() {
        return DesktopWindowStateStore(AppSettingsStore(store().typedBox<QString>("prefs")));
    }

    // Runs the event loop until the pending save has run (or a bound passes).
    void settle() {
        QElapsedTimer clock;
        clock.start();
        while (controller->hasPendingSave() && clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        QCoreApplication::processEvents();
    }

    QStringList log;
    FakeWindowManager window{log};
    std::unique_ptr<DesktopWindowStateController> controller;
};

TEST_F(DesktopWindowStateControllerTest, SavesTheLastOfSeveralMovesOnceTheWindowRests) {
    for (int step = 1; step <= 3; ++step) {
        window.positionNow = QPointF(100 + step * 10, 80);
        Q_EMIT window.moved();
    }
    // A precise timer started before the last change and a millisecond shorter than the rest
    // fires first whatever the machine's load: the rest is not over yet when it does.
    std::optional<bool> savedBeforeTheRest;
    QTimer::singleShot(DesktopWindowStateController::saveDelay - std::chrono::milliseconds(1),
                       Qt::PreciseTimer, [&] {
                           savedBeforeTheRest =
                               !controller->hasPendingSave() || windowStore().read().has_value();
                       });
    window.sizeNow = QSizeF(900, 650);
    Q_EMIT window.resized();
    // Nothing is written while the window moves.
    EXPECT_EQ(windowStore().read(), std::nullopt);
    EXPECT_TRUE(controller->hasPendingSave());
    settle();
    EXPECT_EQ(savedBeforeTheRest, false);
    // The size is raised to the minimum.
    EXPECT_EQ(windowStore().read(),
              (DesktopWindowState{QPointF(130, 80), QSizeF(1050, 700), false}));
}

TEST_F(DesktopWindowStateControllerTest, MaximisingKeepsTheNormalFrameAndWritesNothingWithoutOne) {
    window.maximizedNow = true;
    Q_EMIT window.maximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(windowStore().read(), std::nullopt);

    const DesktopWindowState normal{QPointF(40, 30), QSizeF(1200, 800), false};
    await(windowStore().write(normal));
    window.positionNow = QPointF(0, 0);
    window.sizeNow = QSizeF(1920, 1040);
    Q_EMIT window.maximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(windowStore().read(), (DesktopWindowState{normal.position, normal.size, true}));

    // Unmaximising clears the flag at once and saves the actual frame after the rest.
    window.maximizedNow = false;
    window.positionNow = QPointF(60, 50);
    window.sizeNow = QSizeF(1100, 720);
    Q_EMIT window.unmaximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(windowStore().read(), normal);
    settle();
    EXPECT_EQ(windowStore().read(),
              (DesktopWindowState{QPointF(60, 50), QSizeF(1100, 720), false}));
}

TEST_F(DesktopWindowStateControllerTest, CloseSavesAtOnceUnlessMinimised) {
    window.minimizedNow = true;
    Q_EMIT window.moved();
    Q_EMIT window.closeRequested();
    QCoreApplication::processEvents();
    EXPECT_FALSE(controller->hasPendingSave());
    EXPECT_EQ(windowStore().read(), std::nullopt);

    window.minimizedNow = false;
    Q_EMIT window.closeRequested();
    QCoreApplication::processEvents();
    EXPECT_EQ(windowStore().read(),
              (DesktopWindowState{window.positionNow, window.sizeNow, false}));
}

} // namespace
} // namespace varnette::app::testing
