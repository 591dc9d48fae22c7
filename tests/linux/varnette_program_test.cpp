// The built program under the test's X display and D-Bus session, in private data folders:
// the tray icon in a real XEmbed tray (trayer), the media session's Raise and Quit from
// dbus-send, and a quit signal that saves the queue and closes the boxes before status 0.
#include "tests/linux/varnette_program_fixture.h"

#include <QDir>
#include <csignal>
#include <gtest/gtest.h>

namespace varnette::app::testing {
namespace {

TEST_F(VarnetteProgramTest, AQuitSignalSavesTheQueueAndClosesTheBoxesBeforeStatusZero) {
    PlayableItem item;
    item.bvid = QStringLiteral("BV1xx411c7mD");
    item.cid = 77;
    item.title = QStringLiteral("晚风");
    withSnapshotBox([&](PlayerQueueLocalRepository& repository) {
        PersistedPlaybackQueue saved;
        saved.queue = {fromPlayableItem(item)};
        saved.currentQueueIndex = 0;
        saved.resumePositionMs = 42'000;
        awaitStore(repository.save(saved));
    });
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_TRUE(sendSignal(signalNumber));
        EXPECT_TRUE(endsWithStatusZero())
            << "signal " << signalNumber << ", exit code " << program.exitCode();
        // Every box was closed: no lock file is left behind.
        EXPECT_TRUE(
            QDir(storeFolder()).entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty())
            << "signal " << signalNumber;
        withSnapshotBox([&](PlayerQueueLocalRepository& repository) {
            const auto snapshot = repository.load();
            ASSERT_TRUE(snapshot) << "signal " << signalNumber;
            EXPECT_EQ(snapshot->resumePositionMs, 42'000) << "signal " << signalNumber;
            ASSERT_EQ(snapshot->queue.size(), 1);
            EXPECT_EQ(snapshot->queue.constFirst().bvid, item.bvid);
        });
    }
}

TEST_F(VarnetteProgramTest, TheMediaSessionRaisesTheWindowAndQuitsInOrder) {
    ASSERT_NO_FATAL_FAILURE(start());
    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties.Get");
    for (const char* name : {"CanRaise", "CanQuit"}) {
        const QString reply =
            mprisCall({properties, QStringLiteral("string:org.mpris.MediaPlayer2"),
                       QStringLiteral("string:%1").arg(QString::fromLatin1(name))});
        EXPECT_TRUE(reply.contains(QStringLiteral("boolean true")))
            << name << ": " << reply.toStdString();
    }
    EXPECT_TRUE(mprisCall({QStringLiteral("org.mpris.MediaPlayer2.Raise")})
                    .contains(QStringLiteral("method return")));
    EXPECT_TRUE(mainWindowShown());
    mprisCall({QStringLiteral("org.mpris.MediaPlayer2.Quit")});
    EXPECT_TRUE(endsWithStatusZero());
    EXPECT_TRUE(QDir(storeFolder()).entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty());
}

TEST_F(VarnetteProgramTest, TheIconStandsInAnXEmbedTray) {
    QProcess trayer;
    trayer.start(QStringLiteral("trayer"),
                 {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                  QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                  QStringLiteral("--height"), QStringLiteral("24")});
    ASSERT_TRUE(trayer.waitForStarted(10000));
    // The tray takes the system-tray selection before the program looks for it (slowly on a
    // loaded machine: the whole suite runs beside it).
    ASSERT_TRUE(waitUntil(
        [] {
            return runTool(QStringLiteral("xwininfo"),
                           {QStringLiteral("-root"), QStringLiteral("-tree")})
                .contains(QStringLiteral("\"panel\""));
        },
        30000));
    ASSERT_NO_FATAL_FAILURE(start());
    // The icon's window lies in the tray panel's subtree (inside the tray's socket window).
    const auto iconEmbedded = [] {
        const QStringList lines =
            runTool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")})
                .split(u'\n');
        const auto indentOf = [](const QString& line) {
            qsizetype indent = 0;
            while (indent < line.size() && line[indent] == u' ') {
                ++indent;
            }
            return indent;
        };
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!lines[i].contains(QStringLiteral("\"panel\""))) {
                continue;
            }
            const qsizetype panelIndent = indentOf(lines[i]);
            for (qsizetype j = i + 1; j < lines.size() && indentOf(lines[j]) > panelIndent; ++j) {
                if (lines[j].contains(QStringLiteral("\"Varnette\""))) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(waitUntil(iconEmbedded, 30000))
        << runTool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")})
               .toStdString();
    EXPECT_TRUE(sendSignal(SIGTERM));
    EXPECT_TRUE(endsWithStatusZero());
    // The icon left the tray with the program.
    EXPECT_FALSE(iconEmbedded());
    trayer.terminate();
    trayer.waitForFinished(5000);
}

} // namespace
} // namespace varnette::app::testing
