// shell_screenshots [OUTPUT_FOLDER]: starts the built program as a user would (on the X
// display and D-Bus session it is given) on a saved queue against the loopback fake site, and
// saves screenshots of the shells: the desktop shell at 1050 by 700 and 1400 by 900 and the
// narrow shell at 800 by 700, each in the light and the dark theme. Needs xdotool; run it under
// dbus-run-session and xvfb-run.
#include "app/core/bili/bili_session_store.h"
#include "app/core/storage/box_store.h"
#include "app/feature/player/data/persisted_queue_conversions.h"
#include "app/feature/player/data/player_queue_local_repository.h"
#include "app/record_adapters.h"
#include "platform/async/run_until_done.h"
#include "tests/linux/loopback_play_site.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <utility>

using namespace varnette::app;
using varnette::async::runUntilDone;

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(15000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// Runs the event loop (the fake site answers meanwhile) for one interval between two looks.
void pollInterval() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 200) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

QImage windowPicture(const QString& window) {
    return QGuiApplication::primaryScreen()->grabWindow(window.toULongLong()).toImage();
}

// Waits until the window shows more than the page's colour it has before the shell loads: a
// picture of one colour compresses to a few kilobytes.
bool waitDrawn(const QString& window) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        windowPicture(window).save(&buffer, "PNG");
        if (png.size() > 20000) {
            return true;
        }
        pollInterval();
    }
    return false;
}

// Waits until the program has drawn the window at its new size: where the picture before the
// resize and the one now overlap, they differ. A resize to the same size draws nothing new.
bool waitRedrawn(const QString& window, const QImage& before) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        const QImage now = windowPicture(window);
        if (now.size() == before.size()) {
            return true;
        }
        const QRect both = now.rect().intersected(before.rect());
        if (now.copy(both) != before.copy(both)) {
            return true;
        }
        pollInterval();
    }
    return false;
}

// Waits until three looks at the window in a row are alike: the restore, the cover and the
// layout have come and no transition runs. A marquee's rest of 2 s is long enough for them.
bool waitStill(const QString& window) {
    QElapsedTimer clock;
    clock.start();
    QImage previous = windowPicture(window);
    int alike = 0;
    while (clock.elapsed() < 30000) {
        pollInterval();
        QImage next = windowPicture(window);
        alike = next == previous ? alike + 1 : 0;
        if (alike >= 2) {
            return true;
        }
        previous = std::move(next);
    }
    return false;
}

QByteArray coverPng() {
    QImage image(480, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 480, 480);
    gradient.setColorAt(0, QColor(0xF2, 0x9E, 0x6B));
    gradient.setColorAt(1, QColor(0x5B, 0x6E, 0xC9));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.drawEllipse(QPointF(300, 170), 90, 90);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void prepare(const QString& folder, const QString& coverUrl, bool dark) {
    QDir().mkpath(folder);
    BoxStore store(folder);
    registerRecordAdapters(store.adapters());
    auto snapshotBox = runUntilDone(store.openBox(QStringLiteral("player_queue_snapshot")));
    PlayerQueueLocalRepository queue{TypedBox<PersistedPlaybackQueue>(snapshotBox)};
    PlayableItem item = varnette::app::testing::LoopbackPlaySite::item();
    item.title = QStringLiteral("夏天的风 (Live) - 一段足够长的标题让它来回滚动");
    item.author = QStringLiteral("温岚");
    item.coverUrl = coverUrl;
    item.replyCount = 1234;
    PersistedPlaybackQueue saved;
    saved.queue = {fromPlayableItem(item)};
    saved.currentQueueIndex = 0;
    saved.resumePositionMs = 0;
    runUntilDone(queue.save(saved));
    runUntilDone(store.openBox(QStringLiteral("prefs")));
    TypedBox<QString> prefs = store.typedBox<QString>(QStringLiteral("prefs"));
    runUntilDone(prefs.put(BoxKey(QStringLiteral("themeMode")),
                           dark ? QStringLiteral("dark") : QStringLiteral("light")));
    // A signed-out session with the signing keys, so that the restore resolves the stream.
    runUntilDone(
        prefs.put(BoxKey(QString(bili_session_keys::cookie)), QStringLiteral("buvid3=B3-SHOTS")));
    runUntilDone(prefs.put(BoxKey(QString(bili_session_keys::imgKey)),
                           QStringLiteral("7cd084941338484aae1ad9425b84077c")));
    runUntilDone(prefs.put(BoxKey(QString(bili_session_keys::subKey)),
                           QStringLiteral("4932caff0ff746eab6f01bf08b70ac45")));
    runUntilDone(store.close());
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QString output =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(VARNETTE_SCREENSHOT_DIR);
    QDir().mkpath(output);
    varnette::app::testing::LoopbackPlaySite site;
    site.server.serveStatic("/cover.png", coverPng(), "image/png");

    struct Shot {
        const char* name;
        int width, height;
    };
    const Shot shots[] = {{"desktop_1050x700", 1050, 700},
                          {"desktop_1400x900", 1400, 900},
                          {"narrow_800x700", 800, 700}};
    int failures = 0;
    for (const bool dark : {false, true}) {
        QTemporaryDir folder;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"data", "cache", "config"}) {
            const QString path = folder.filePath(QString::fromLatin1(name));
            QDir().mkpath(path);
            environment.insert(
                QStringLiteral("XDG_%1_HOME").arg(QString::fromLatin1(name).toUpper()), path);
        }
        prepare(folder.filePath(QStringLiteral("data/varnette")), site.server.url(u"/cover.png"),
                dark);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("VARNETTE_AUDIO_OUTPUT"), QStringLiteral("null"));
        environment.insert(QStringLiteral("VARNETTE_SITE_HOST_OVERRIDE"), site.origin());
        environment.insert(QStringLiteral("VARNETTE_NO_STARTUP_DIALOG"), QStringLiteral("1"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setStandardOutputFile(QProcess::nullDevice());
        program.start(QStringLiteral(VARNETTE_PROGRAM), {});
        QString window;
        QElapsedTimer clock;
        clock.start();
        while (window.isEmpty() && clock.elapsed() < 60000) {
            window = run(QStringLiteral("xdotool"),
                         {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                          QStringLiteral("--name"), QStringLiteral("^Varnette$")})
                         .split(u'\n')
                         .constFirst();
            pollInterval();
        }
        if (window.isEmpty()) {
            std::fprintf(stderr, "no window\n");
            return 1;
        }
        if (!waitDrawn(window) || !waitStill(window)) {
            std::fprintf(stderr, "the window did not come to rest\n");
            ++failures;
        }
        for (const Shot& shot : shots) {
            const QImage before = windowPicture(window);
            run(QStringLiteral("xdotool"),
                {QStringLiteral("windowsize"), window, QString::number(shot.width),
                 QString::number(shot.height)});
            run(QStringLiteral("xdotool"),
                {QStringLiteral("windowmove"), window, QStringLiteral("0"), QStringLiteral("0")});
            if (!waitRedrawn(window, before) || !waitStill(window)) {
                std::fprintf(stderr, "the window did not come to rest at %s\n", shot.name);
                ++failures;
            }
            const QString file = QStringLiteral("%1/program_%2_%3.png")
                                     .arg(output, QString::fromLatin1(shot.name),
                                          dark ? QStringLiteral("dark") : QStringLiteral("light"));
            const QPixmap grabbed =
                QGuiApplication::primaryScreen()->grabWindow(window.toULongLong());
            if (!grabbed.save(file)) {
                ++failures;
            }
            std::printf("%s\n", qPrintable(file));
        }
        program.terminate();
        program.waitForFinished(8000);
    }
    return failures == 0 ? 0 : 1;
}
