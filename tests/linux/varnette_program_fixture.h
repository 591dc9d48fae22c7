#pragma once

// The built program under the test's X display and D-Bus session, in private data folders,
// and the helpers its tests share: time-bounded waits, helper tools, the snapshot box.
#include "app/core/storage/box_store.h"
#include "app/feature/player/data/persisted_queue_conversions.h"
#include "app/feature/player/data/player_queue_local_repository.h"
#include "app/record_adapters.h"
#include "platform/async/run_until_done.h"
#include "tests/linux/loopback_play_site.h"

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

inline constexpr int kQuitLimitMs = 5000;
// How long an asked quit may take to end the process: under the sanitizers the leak check at
// exit scans the whole heap, which on a loaded machine alone takes seconds.
constexpr int kExitLimitMs = 20000;
constexpr int kStartLimitMs = 90000;

// True as soon as `done` holds once: asking again could miss a window that the program maps
// anew (a restore after the first show), so the answer seen is the answer given.
inline bool waitUntil(const std::function<bool()>& done, int ms) {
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
inline QString runTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        tool.waitForFinished();
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

inline QString unreachableSiteOrigin() {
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

    // The loopback site's video saved as a queue of both its parts, the first current at 0.
    void saveBothPartsQueue() {
        withSnapshotBox([](PlayerQueueLocalRepository& repository) {
            PersistedPlaybackQueue saved;
            saved.queue = {fromPlayableItem(LoopbackPlaySite::item()),
                           fromPlayableItem(LoopbackPlaySite::secondPart())};
            saved.currentQueueIndex = 0;
            saved.resumePositionMs = 0;
            saved.queueSourceLabel = QStringLiteral("测试歌单");
            awaitStore(repository.save(saved));
        });
    }

    // `siteOrigin` stands for every site host; by default an unreachable one.
    void start(const QString& siteOrigin = unreachableSiteOrigin()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"data", "cache", "config"}) {
            const QString path = folder.filePath(QString::fromLatin1(name));
            QDir().mkpath(path);
            environment.insert(
                QStringLiteral("XDG_%1_HOME").arg(QString::fromLatin1(name).toUpper()), path);
        }
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("VARNETTE_AUDIO_OUTPUT"), QStringLiteral("null"));
        // Offline by default: the saved queue is restored all the same.
        environment.insert(QStringLiteral("VARNETTE_SITE_HOST_OVERRIDE"), siteOrigin);
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(keepErrorOutput ? QProcess::SeparateChannels
                                                      : QProcess::ForwardedErrorChannel);
        program.setStandardOutputFile(QProcess::nullDevice());
        program.start(programPath, {});
        ASSERT_TRUE(program.waitForStarted(10000))
            << "the program did not start: " << program.errorString().toStdString();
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
            waitUntil([this] { return program.state() == QProcess::NotRunning; }, kExitLimitMs);
        return ended && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
    }

    // Signals the running program only: a program that is not running has no pid of its own
    // (processId() answers 0), and kill(0, …) would signal the test's whole process group.
    bool sendSignal(int signalNumber) {
        const qint64 pid = program.processId();
        if (program.state() != QProcess::Running || pid <= 0) {
            ADD_FAILURE() << "signal " << signalNumber << " not sent: the program is not running";
            return false;
        }
        return ::kill(static_cast<pid_t>(pid), signalNumber) == 0;
    }

    bool noBoxLeftLocked() const {
        return QDir(storeFolder()).entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty();
    }

    QString mprisCall(const QStringList& arguments) {
        QStringList all{QStringLiteral("--session"), QStringLiteral("--print-reply"),
                        QStringLiteral("--dest=org.mpris.MediaPlayer2.varnette"),
                        QStringLiteral("/org/mpris/MediaPlayer2")};
        return runTool(QStringLiteral("dbus-send"), all + arguments);
    }

    QString programPath = QStringLiteral(VARNETTE_PROGRAM);

    // The lines the program wrote to standard error so far, when `keepErrorOutput` was set
    // before the start.
    QStringList errorOutput() {
        m_errorOutput += program.readAllStandardError();
        return QString::fromUtf8(m_errorOutput).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir folder;
    QProcess program;
    bool keepErrorOutput = false;

private:
    QByteArray m_errorOutput;
};

} // namespace varnette::app::testing
