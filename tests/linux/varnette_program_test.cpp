// The built program under the test's X display and D-Bus session, in private data folders:
// the tray icon in a real XEmbed tray (trayer), the media session's Raise and Quit from
// dbus-send, and a quit signal that saves the queue and closes the boxes before status 0.
#include "app/core/storage/box_store.h"
#include "app/feature/player/data/persisted_queue_conversions.h"
#include "app/feature/player/data/player_queue_local_repository.h"
#include "app/record_adapters.h"
#include "platform/async/run_until_done.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace varnette::app::testing {
namespace {

constexpr int kQuitLimitMs = 5000;
constexpr int kStartLimitMs = 90000;

// True as soon as `done` holds once: asking again could miss a window that the program maps
// anew (a restore after the first show), so the answer seen is the answer given.
bool waitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (done()) {
            return true;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return done();
}

// Runs a helper program to its end and gives its standard output.
QString runTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        tool.waitForFinished();
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QString unreachableSiteOrigin() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

class VarnetteProgramTest : public ::testing::Test {
protected:
    ~VarnetteProgramTest() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }

    QString storeFolder() const { return folder.filePath(QStringLiteral("data/varnette")); }

    template <typename T>
    static T awaitStore(QCoro::Task<T> task) {
        return async::runUntilDone(std::move(task));
    }

    // Runs `use` on the program's snapshot box while the program is not running.
    void withSnapshotBox(const std::function<void(PlayerQueueLocalRepository&)>& use) {
        QDir().mkpath(storeFolder());
        BoxStore store(storeFolder());
        registerRecordAdapters(store.adapters());
        awaitStore(store.openBox(QStringLiteral("player_queue_snapshot")));
        PlayerQueueLocalRepository repository(
            store.typedBox<PersistedPlaybackQueue>(QStringLiteral("player_queue_snapshot")));
        use(repository);
        awaitStore(store.close());
    }

    void start() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"data", "cache", "config"}) {
            const QString path = folder.filePath(QString::fromLatin1(name));
            QDir().mkpath(path);
            environment.insert(QStringLiteral("XDG_%1_HOME").arg(QString::fromLatin1(name).toUpper()),
                               path);
        }
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("VARNETTE_AUDIO_OUTPUT"), QStringLiteral("null"));
        // An offline start: the site is unreachable, the saved queue is restored all the same.
        environment.insert(QStringLiteral("VARNETTE_SITE_HOST_OVERRIDE"), unreachableSiteOrigin());
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.setStandardOutputFile(QProcess::nullDevice());
        program.start(QStringLiteral(VARNETTE_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted(10000));
        // The first start of a test session also starts the Secret Service, which on a loaded
        // machine can hold the start-up for half a minute.
        ASSERT_TRUE(waitUntil([] { return mainWindowShown(); }, kStartLimitMs))
            << "the main window did not appear";
    }

    static bool mainWindowShown() {
        return runTool(QStringLiteral("xdotool"),
                       {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                        QStringLiteral("--name"), QStringLiteral("^Varnette$")})
            .trimmed()
            .size() > 0;
    }

    bool endsWithStatusZero() {
        const bool ended =
            waitUntil([this] { return program.state() == QProcess::NotRunning; }, kQuitLimitMs);
        return ended && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
    }

    QString mprisCall(const QStringList& arguments) {
        QStringList all{QStringLiteral("--session"), QStringLiteral("--print-reply"),
                        QStringLiteral("--dest=org.mpris.MediaPlayer2.varnette"),
                        QStringLiteral("/org/mpris/MediaPlayer2")};
        return runTool(QStringLiteral("dbus-send"), all + arguments);
    }

    QTemporaryDir folder;
    QProcess program;
};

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
        start();
        ::kill(static_cast<pid_t>(program.processId()), signalNumber);
        EXPECT_TRUE(endsWithStatusZero()) << "signal " << signalNumber << ", exit code "
                                          << program.exitCode();
        // Every box was closed: no lock file is left behind.
        EXPECT_TRUE(QDir(storeFolder())
                        .entryList({QStringLiteral("*.lock")}, QDir::Files)
                        .isEmpty())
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
    start();
    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties.Get");
    for (const char* name : {"CanRaise", "CanQuit"}) {
        const QString reply =
            mprisCall({properties, QStringLiteral("string:org.mpris.MediaPlayer2"),
                       QStringLiteral("string:%1").arg(QString::fromLatin1(name))});
        EXPECT_TRUE(reply.contains(QStringLiteral("boolean true"))) << name << ": "
                                                                     << reply.toStdString();
    }
    EXPECT_TRUE(mprisCall({QStringLiteral("org.mpris.MediaPlayer2.Raise")})
                    .contains(QStringLiteral("method return")));
    EXPECT_TRUE(mainWindowShown());
    mprisCall({QStringLiteral("org.mpris.MediaPlayer2.Quit")});
    EXPECT_TRUE(endsWithStatusZero());
    EXPECT_TRUE(
        QDir(storeFolder()).entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty());
}

TEST_F(VarnetteProgramTest, TheIconStandsInAnXEmbedTray) {
    QProcess trayer;
    trayer.start(QStringLiteral("trayer"),
                 {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                  QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                  QStringLiteral("--height"), QStringLiteral("24")});
    ASSERT_TRUE(trayer.waitForStarted(10000));
    // The tray takes the system-tray selection before the program looks for it.
    ASSERT_TRUE(waitUntil(
        [] {
            return runTool(QStringLiteral("xwininfo"), {QStringLiteral("-root"),
                                                        QStringLiteral("-tree")})
                .contains(QStringLiteral("\"panel\""));
        },
        10000));
    start();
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
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    EXPECT_TRUE(endsWithStatusZero());
    // The icon left the tray with the program.
    EXPECT_FALSE(iconEmbedded());
    trayer.terminate();
    trayer.waitForFinished(5000);
}

} // namespace
} // namespace varnette::app::testing
