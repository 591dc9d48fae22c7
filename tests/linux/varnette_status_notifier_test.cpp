// The built program's tray icon as a StatusNotifierItem, when a watcher is on the session
// bus: its title and tool tip, its dbusmenu entries showing the window and quitting, and a
// second start that shows the window hidden to the tray.
#include "tests/linux/fake_status_notifier_watcher.h"
#include "tests/linux/status_notifier_item_client.h"
#include "tests/linux/varnette_program_fixture.h"
#include "tests/linux/x11_window_close.h"

#include <gtest/gtest.h>

namespace varnette::app::testing {
namespace {

const QString kShowWindow = QStringLiteral("显示窗口");
const QString kQuit = QStringLiteral("退出");
constexpr int kTrayLimitMs = 30000;

class VarnetteStatusNotifierTest : public VarnetteProgramTest {
protected:
    // Starts the program with the watcher on the bus and waits for its item and menu.
    void startWithItem() {
        ASSERT_TRUE(watcher.registered()) << "the watcher's bus name is taken";
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_TRUE(waitUntil([this] { return !watcher.items().isEmpty(); }, kTrayLimitMs))
            << "the program registered no item";
        item = std::make_unique<StatusNotifierItemClient>(watcher.items().constFirst());
        // The menu may be published a moment after the icon.
        ASSERT_TRUE(waitUntil(
            [this] {
                entries = item->menuEntries();
                return entries.contains(kShowWindow) && entries.contains(kQuit);
            },
            kTrayLimitMs))
            << "menu entries: " << QStringList(entries.keys()).join(u',').toStdString();
    }

    // The close button, pressed until the window is hidden: a restore right after the first
    // show may map it anew.
    void closeToTheTray() {
        QElapsedTimer clock;
        clock.start();
        bool hidden = false;
        while (!hidden && clock.elapsed() < kTrayLimitMs) {
            const QString window = visibleMainWindow();
            if (window.isEmpty()) {
                hidden = true;
                break;
            }
            ASSERT_TRUE(requestWindowClose(window.toUInt()));
            hidden = waitUntil([] { return visibleMainWindow().isEmpty(); }, 2000);
        }
        ASSERT_TRUE(hidden) << "the close button did not hide the window";
        ASSERT_EQ(program.state(), QProcess::Running) << "the close button quit the program";
    }

    static QString visibleMainWindow() {
        return runTool(QStringLiteral("xdotool"),
                       {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                        QStringLiteral("--name"), QStringLiteral("^Varnette$")})
            .section(u'\n', 0, 0)
            .trimmed();
    }

    FakeStatusNotifierWatcher watcher;
    std::unique_ptr<StatusNotifierItemClient> item;
    QHash<QString, int> entries;
};

TEST_F(VarnetteStatusNotifierTest, TheItemIsNamedAndItsQuitEntryEndsInOrder) {
    PlayableItem saved;
    saved.bvid = QStringLiteral("BV1xx411c7mD");
    saved.cid = 77;
    withSnapshotBox([&](PlayerQueueLocalRepository& repository) {
        PersistedPlaybackQueue queue;
        queue.queue = {fromPlayableItem(saved)};
        queue.currentQueueIndex = 0;
        queue.resumePositionMs = 42'000;
        awaitStore(repository.save(queue));
    });
    ASSERT_NO_FATAL_FAILURE(startWithItem());
    // Qt names the item after the application's name, the tool tip is the program's own.
    EXPECT_EQ(item->title().toLower(), QStringLiteral("varnette"));
    EXPECT_EQ(item->toolTipTitle(), QStringLiteral("Varnette"));

    ASSERT_TRUE(item->clickMenuEntry(entries.value(kQuit)));
    EXPECT_TRUE(endsWithStatusZero()) << "exit code " << program.exitCode();
    EXPECT_TRUE(noBoxLeftLocked());
    withSnapshotBox([&](PlayerQueueLocalRepository& repository) {
        const auto snapshot = repository.load();
        ASSERT_TRUE(snapshot);
        ASSERT_EQ(snapshot->queue.size(), 1);
        EXPECT_EQ(snapshot->queue.constFirst().bvid, saved.bvid);
        EXPECT_EQ(snapshot->resumePositionMs, 42'000);
    });
}

TEST_F(VarnetteStatusNotifierTest, TheShowEntryBringsBackAWindowClosedToTheTray) {
    ASSERT_NO_FATAL_FAILURE(startWithItem());
    ASSERT_NO_FATAL_FAILURE(closeToTheTray());

    ASSERT_TRUE(item->clickMenuEntry(entries.value(kShowWindow)));
    EXPECT_TRUE(waitUntil([] { return mainWindowShown(); }, kTrayLimitMs));
    sendSignal(SIGTERM);
    EXPECT_TRUE(endsWithStatusZero());
}

// The window is hidden to the tray first, so that only the running instance's raise can show it
// again.
TEST_F(VarnetteStatusNotifierTest, ASecondStartShowsTheHiddenWindowAndEndsWithStatusZero) {
    ASSERT_NO_FATAL_FAILURE(startWithItem());
    ASSERT_NO_FATAL_FAILURE(closeToTheTray());
    QProcess second;
    second.setProcessEnvironment(program.processEnvironment());
    second.start(QStringLiteral(VARNETTE_PROGRAM), {});
    ASSERT_TRUE(second.waitForStarted(10000));
    ASSERT_TRUE(second.waitForFinished(kStartLimitMs));
    const QString said = QString::fromLocal8Bit(second.readAllStandardError());
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("varnette: already running; its window is shown")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("start-up failed"))) << said.toStdString();
    // The running one goes on, its window shown again.
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_TRUE(waitUntil([] { return mainWindowShown(); }, kTrayLimitMs))
        << "the second start did not show the hidden window";
    sendSignal(SIGTERM);
    EXPECT_TRUE(endsWithStatusZero());
}

} // namespace
} // namespace varnette::app::testing
