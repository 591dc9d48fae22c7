// The desktop lifecycle over fake window, tray and screens, with the real local store: where
// the window opens, what the close button and the tray do, and the one orderly shutdown.
#include "app/common/app_logger.h"
#include "app/core/desktop/desktop_app_lifecycle.h"
#include "app/core/host_plugins/media_session_plugin.h"
#include "app/core/host_plugins/plugin_names.h"
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/core/storage/local_store.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/record_adapters.h"
#include "platform/async/run_until_done.h"
#include "tests/app/core/desktop/fake_desktop_plugins.h"
#include "tests/support/log_capture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace varnette::app::testing {
namespace {

// Blocks until the coroutine has finished and hands back its result, so plain gtest bodies can
// drive the asynchronous API. It serves void tasks as well.
template <typename T>
T awaitLifecycle(QCoro::Task<T> task) {
    return async::runUntilDone(std::move(task));
}

// Accepts every update and does nothing with it. The tests need this session only for its raise
// and quit signals, which they emit themselves.
class SilentMediaSession : public MediaSessionPlugin {
public:
    QCoro::Task<void> start(MediaSessionConfig) override { co_return; }
    void setMediaItem(std::optional<MediaItem>) override {}
    void setPlaybackState(MediaPlaybackState) override {}
    void setVolume(double) override {}
};

// Writes one entry per detach into the shared log, so a test sees both how often it ran and where
// it fell among the other steps.
class CountingHotkeys : public DesktopHotkeyHandle {
public:
    explicit CountingHotkeys(QStringList& log)
        : m_log(log) {}
    QCoro::Task<void> detach() override {
        m_log << QStringLiteral("hotkeys detach");
        co_return;
    }

private:
    QStringList& m_log;
};

class DesktopAppLifecycleTest : public ::testing::Test {
protected:
    // The fakes are registered and the store is opened before any lifecycle exists, because
    // start() needs both. A test can still change the fakes or the stored text between this
    // constructor and start().
    DesktopAppLifecycleTest() {
        window = &registry.registerPlugin(plugin_names::windowManager,
                                          std::make_unique<FakeWindowManager>(log));
        tray = &registry.registerPlugin(plugin_names::tray, std::make_unique<FakeTray>(log));
        screens =
            &registry.registerPlugin(plugin_names::screenInfo, std::make_unique<FakeScreens>());
        session = &registry.registerPlugin(plugin_names::mediaSession,
                                           std::make_unique<SilentMediaSession>());
        awaitLifecycle(initLocalStore(folder.path(), registerRecordAdapters));
    }
    // The lifecycle goes before the container it was initialised with, and the store closes last.
    // A test that ran the shutdown arrives here with the store already closed, so
    // closeLocalStore() has to accept that too.
    ~DesktopAppLifecycleTest() override {
        lifecycle.reset();
        container.reset();
        awaitLifecycle(closeLocalStore());
    }

    // Puts raw text under the key of DesktopWindowStateStore without going through that class. It
    // has to run before start(), which is when the lifecycle places the window.
    void saveWindowText(const QString& text) {
        awaitLifecycle(localStore()
                           .typedBox<QString>(QString(box_names::prefs))
                           .put(DesktopWindowStateStore::key, text));
    }
    QString savedWindowText() {
        return localStore()
            .typedBox<QString>(QString(box_names::prefs))
            .get(DesktopWindowStateStore::key, QString());
    }

    // The player's shutdown fails: the steps after it must run all the same.
    void start() {
        // The player entry is logged by the provider's factory, so it appears when the controller
        // is first asked for. The opening log has no such entry, which shows that start() does not
        // build the player.
        container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
            pluginRegistryProvider.overrideWith([this](state::ProviderRef&) { return &registry; }),
            playerControllerProvider.overrideWith(
                [this](state::ProviderRef&) -> std::unique_ptr<PlayerController> {
                    log << QStringLiteral("player shutdown");
                    throw std::runtime_error("the player could not be built");
                })});
        // Waits for the initialisation to end, so the log already holds the opening steps when
        // start() returns.
        lifecycle = awaitLifecycle(DesktopAppLifecycle::initialize(*container));
    }

    // Runs the event loop until the log has the entry, for at most 5 s.
    bool waitForLog(const QString& entry) {
        QElapsedTimer clock;
        clock.start();
        while (!log.contains(entry) && clock.elapsed() < 5000) {
            // Each pass is limited to 20 ms, so a steady stream of events cannot keep the loop
            // from checking the log and the clock again.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return log.contains(entry);
    }

    QTemporaryDir folder;
    // Declared ahead of the registry, whose fakes keep references to it, so that it is destroyed
    // after them.
    QStringList log;
    plugins::PluginRegistry registry;
    // These four pointers do not own anything: the registry holds the plugins, and the pointers
    // let a test reach the fakes by their own types.
    FakeWindowManager* window = nullptr;
    FakeTray* tray = nullptr;
    FakeScreens* screens = nullptr;
    SilentMediaSession* session = nullptr;
    std::unique_ptr<state::ProviderContainer> container;
    std::unique_ptr<DesktopAppLifecycle> lifecycle;
};

TEST_F(DesktopAppLifecycleTest, FirstRunOpensCentredAtTheMinimumSizeWithTheTrayInPlace) {
    start();
    // The close button hides from the start; the icon and its menu wait until the window shows.
    EXPECT_EQ(log, (QStringList{"setPreventClose 1", "waitUntilReadyToShow", "show", "focus"}));
    EXPECT_TRUE(tray->icon.isEmpty());
    lifecycle->showTrayIcon();
    // mid(4) skips the four opening entries checked above, so the tray calls must follow them
    // directly with nothing in between.
    EXPECT_EQ(log.mid(4), (QStringList{"setIcon", "setToolTip", "setContextMenu"}));
    ASSERT_TRUE(window->shownWith);
    EXPECT_EQ(window->shownWith->size, QSizeF(1050, 700));
    EXPECT_TRUE(window->shownWith->center);
    EXPECT_EQ(window->shownWith->minimumSize, QSizeF(1050, 700));
    EXPECT_EQ(window->shownWith->backgroundColor, QColor(0, 0, 0, 0));
    EXPECT_FALSE(window->shownWith->skipTaskbar);
    EXPECT_FALSE(tray->icon.isEmpty());
    EXPECT_EQ(tray->toolTip, "Varnette");
    EXPECT_EQ(tray->menu, (QList<TrayMenuEntry>{TrayMenuEntry::item("show_window", "显示窗口"),
                                                TrayMenuEntry::separator(),
                                                TrayMenuEntry::item("exit_app", "退出")}));
}

TEST_F(DesktopAppLifecycleTest, ASavedMaximisedStateIsPlacedShownThenMaximised) {
    // The frame runs from 300 to 1580 across and from 200 to 1000 down, which lies inside the fake
    // primary screen, so the saved position is used instead of centring.
    saveWindowText(R"({"x":300,"y":200,"width":1280,"height":800,"isMaximized":true})");
    start();
    EXPECT_EQ(window->shownWith->size, QSizeF(1280, 800));
    EXPECT_FALSE(window->shownWith->center);
    // The position is set before the window shows, so it does not appear elsewhere first, and
    // maximising comes after that, on a window already placed at its normal frame.
    EXPECT_EQ(
        log.mid(log.indexOf("waitUntilReadyToShow")),
        (QStringList{"waitUntilReadyToShow", "setPosition 300,200", "show", "maximize", "focus"}));
}

TEST_F(DesktopAppLifecycleTest, AFrameOnNoScreenNowOpensCentredAndStaysStored) {
    // The fake primary screen ends at x = 1920, so a frame starting at 2500 touches no part of it.
    // Only the position is given up: the size of 1100 by 720 is still used.
    const QString stored = R"({"x":2500,"y":100,"width":1100,"height":720,"isMaximized":false})";
    saveWindowText(stored);
    start();
    EXPECT_TRUE(window->shownWith->center);
    EXPECT_EQ(window->shownWith->size, QSizeF(1100, 720));
    EXPECT_FALSE(log.join(',').contains("setPosition"));
    // Centring must not overwrite the stored text, otherwise the second half of this test would
    // have no position to return to.
    EXPECT_EQ(savedWindowText(), stored);

    // A second screen to the right holds it again.
    log.clear();
    // start() replaces the container, so the lifecycle built on the old one has to be gone first.
    lifecycle.reset();
    // The added screen covers x from 1920 to 3840, and the stored frame, from 2500 to 3600, fits
    // inside it.
    screens->list.append(
        {QStringLiteral("right"), QRectF(1920, 0, 1920, 1080), QRectF(1920, 0, 1920, 1080), false});
    start();
    EXPECT_FALSE(window->shownWith->center);
    EXPECT_TRUE(log.contains("setPosition 2500,100"));
}

TEST_F(DesktopAppLifecycleTest, CloseHidesToTheTrayAndTheTrayBringsTheWindowBack) {
    start();
    log.clear();
    window->close();
    // The close button only hides the window while a tray is there; no shutdown step may appear in
    // the log.
    EXPECT_EQ(log, QStringList{"hide"});
    EXPECT_FALSE(window->isVisible());

    // A minimised window counts as hidden and is restored.
    window->show();
    window->minimize();
    EXPECT_FALSE(window->isVisible());
    log.clear();
    Q_EMIT tray->leftButtonPressed();
    // The restore step belongs to a minimised window only. The next choice, from the menu, finds
    // the window restored and logs just show and focus, while the unknown entry adds nothing.
    EXPECT_EQ(log, (QStringList{"show", "restore", "focus"}));
    log.clear();
    Q_EMIT tray->menuEntryChosen("show_window");
    Q_EMIT tray->menuEntryChosen("unknown");
    EXPECT_EQ(log, (QStringList{"show", "focus"}));
    EXPECT_FALSE(lifecycle->isShuttingDown());
}

TEST_F(DesktopAppLifecycleTest, ExitRunsEveryShutdownStepOnceInOrderThoughThePlayerFails) {
    start();
    lifecycle->attachHotkeyController(std::make_shared<CountingHotkeys>(log));
    // Differs from the fake's starting position of 100,80, so finding 70,60 in the store at the
    // end proves that the shutdown itself saved the frame.
    window->positionNow = QPointF(70, 60);
    log.clear();
    varnette::testing::LogCapture lines;
    Q_EMIT tray->menuEntryChosen("exit_app");
    // A second request arrives while the first may still be running, and exitApp() below makes a
    // third. All three must end in a single run of the steps, or the log would hold duplicates.
    Q_EMIT tray->menuEntryChosen("exit_app");
    awaitLifecycle(lifecycle->exitApp());
    ASSERT_TRUE(waitForLog("destroy"));
    EXPECT_TRUE(lifecycle->hasShutDown());
    // The player step throws, yet the steps after it still run. Close prevention is lifted before
    // the window is destroyed.
    EXPECT_EQ(log, (QStringList{"player shutdown", "hotkeys detach", "tray destroy",
                                "setPreventClose 0", "destroy"}));
    // The failed final save is on the log with its reason, in every build.
    EXPECT_EQ(lines.appLines()
                  .filter(QStringLiteral("[DesktopAppLifecycle] The final save of the queue and "
                                         "position failed"))
                  .filter(QStringLiteral("the player could not be built"))
                  .size(),
              1);
    EXPECT_TRUE(container->isDisposed());
    // The window state was saved before the store closed, and the store is closed.
    EXPECT_THROW(localStore(), LocalStoreError);
    // Opens the same folder again to read what really reached the disk, as the shutdown closed the
    // earlier store.
    awaitLifecycle(initLocalStore(folder.path(), registerRecordAdapters));
    EXPECT_EQ(DesktopWindowStateStore(
                  AppSettingsStore(localStore().typedBox<QString>(QString(box_names::prefs))))
                  .read(),
              (DesktopWindowState{QPointF(70, 60), QSizeF(1200, 800), false}));
}

TEST_F(DesktopAppLifecycleTest, WithoutATrayTheCloseButtonQuitsInOrder) {
    // Set before start(), so the lifecycle never sees a tray and the close button has nowhere to
    // hide the window.
    tray->available = false;
    start();
    window->close();
    // The close signal returns before the shutdown need be over, so the event loop has to run
    // until its last step is logged.
    ASSERT_TRUE(waitForLog("destroy"));
    EXPECT_TRUE(lifecycle->hasShutDown());
    EXPECT_FALSE(log.contains("hide"));
}

TEST_F(DesktopAppLifecycleTest, TheMediaSessionRaisesTheWindowAndQuits) {
    start();
    window->hide();
    log.clear();
    Q_EMIT session->raiseRequested();
    EXPECT_EQ(log, (QStringList{"show", "focus"}));
    // Quitting from the media session takes the same path as the tray's exit entry, down to the
    // destroyed window.
    Q_EMIT session->quitRequested();
    ASSERT_TRUE(waitForLog("destroy"));
    EXPECT_TRUE(lifecycle->hasShutDown());
}

TEST_F(DesktopAppLifecycleTest, DetachingAHotkeyControllerOnlyLetsGoOfTheOneHeld) {
    start();
    auto held = std::make_shared<CountingHotkeys>(log);
    lifecycle->attachHotkeyController(held);
    log.clear();
    // A different controller of the same type: it is the object that counts, not its kind. The
    // empty log shows that neither this one nor the held one was detached.
    awaitLifecycle(lifecycle->detachHotkeyController(std::make_shared<CountingHotkeys>(log)));
    EXPECT_TRUE(log.isEmpty());
    awaitLifecycle(lifecycle->detachHotkeyController(held));
    EXPECT_EQ(log, QStringList{"hotkeys detach"});
    // The shutdown has none left to detach.
    log.clear();
    awaitLifecycle(lifecycle->shutdown());
    EXPECT_FALSE(log.contains("hotkeys detach"));
}

} // namespace
} // namespace varnette::app::testing
