// Start-up of the program as a user starts it, against the least Qt Quick window measured the
// same way in the same run. The program (the Release build that scripts/run makes, or the
// path given as the first argument) starts on a saved queue of 200 items and 1,000 favourites
// in private folders, against the loopback fake site, with null audio output and an unlocked
// Secret Service of its own; it needs an X display and a D-Bus session (run it under
// dbus-run-session and xvfb-run, as scripts/test does).
// Measured, five runs each, medians printed (the program also on a large library: 10,000 queued
// items and 50,000 favourites):
// - exec to the main window's first map on the display (the first frame follows the map);
// - exec to the restored item shown (the media session names its title: the bar shows the
//   same state);
// - resident memory 5 s after playing starts (the least window: 5 s after its map).
// Targets: the first map within 1.2 times the least window's, and on the large library within
// 1.1 times the program's on the small one; resident memory playing at most 60 MB above the
// least window's. The least player (the least window playing the same
// stream through libmpv, with Chinese text) is measured alike, to show what of the memory is
// the floor of libmpv and the fonts.
#include "tests/benchmarks/bench_library_store.h"
#include "tests/benchmarks/bench_process_support.h"
#include "tests/linux/loopback_play_site.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <poll.h>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

using namespace varnette::bench;

namespace {

constexpr int kRuns = 5;
constexpr int kQueueItems = 200;
constexpr int kFavorites = 1000;
constexpr int kLargeQueueItems = 10000;
constexpr int kLargeFavorites = 50000;
constexpr int kLimitMs = 60000;

double msSince(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

// Notes when the first top-level window is mapped on the display, on a thread of its own: the
// loop that asks the program over D-Bus blocks on each call, and must not delay the reading.
class MapWatcher {
public:
    MapWatcher() {
        m_connection = xcb_connect(nullptr, nullptr);
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &mask);
        // A round trip: the server selected the events before the program starts.
        free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        m_thread = std::thread([this] { watch(); });
    }
    ~MapWatcher() {
        m_stop = true;
        m_thread.join();
        xcb_disconnect(m_connection);
    }

    // Milliseconds from `since` to the first map, or -1 while none was seen.
    double mappedAtMs(std::chrono::steady_clock::time_point since) const {
        const std::chrono::steady_clock::rep at = m_mappedAt.load();
        if (at < 0) {
            return -1;
        }
        const std::chrono::steady_clock::duration sinceStart =
            std::chrono::steady_clock::duration(at) - since.time_since_epoch();
        return std::chrono::duration<double, std::milli>(sinceStart).count();
    }

private:
    void watch() {
        pollfd display{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (!m_stop && m_mappedAt.load() < 0) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const bool map =
                    (event->response_type & ~0x80) == XCB_MAP_NOTIFY &&
                    !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
                free(event);
                if (map && m_mappedAt.load() < 0) {
                    m_mappedAt = std::chrono::steady_clock::now().time_since_epoch().count();
                }
            }
            poll(&display, 1, 5);
        }
    }

    xcb_connection_t* m_connection = nullptr;
    std::atomic<std::chrono::steady_clock::rep> m_mappedAt{-1};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

struct Sample {
    double firstMapMs = -1;
    double restoredMs = -1;
    double rssMb = -1;
};

std::optional<Sample> runProgram(const QString& program, const QString& siteOrigin,
                                 const QString& shaderCache, int queueItems = kQueueItems,
                                 int favorites = kFavorites) {
    QTemporaryDir folder;
    const QProcessEnvironment environment = programEnvironment(folder, siteOrigin, shaderCache);
    // The favourites follow the queue's items, as a user's liked songs differ from the queue.
    fillStore(folder.filePath(QStringLiteral("data/varnette")), queueItems, favorites,
              std::max(queueItems, 1000));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    MapWatcher watcher;
    const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    process.start(program, {});
    if (!process.waitForStarted(10000)) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(program));
        return std::nullopt;
    }
    Sample sample;
    QString service;
    QElapsedTimer lastAsked;
    lastAsked.start();
    // The bus is asked only after the map (no item shows before the window does), and then
    // every 20 ms, so that the asking neither takes the cores from the start that the least
    // window has to itself nor slows down the program's own calls on the bus.
    while (msSince(started) < kLimitMs && (sample.firstMapMs < 0 || sample.restoredMs < 0)) {
        sample.firstMapMs = watcher.mappedAtMs(started);
        if (sample.firstMapMs >= 0 && lastAsked.elapsed() >= 20) {
            lastAsked.restart();
            if (service.isEmpty()) {
                service = mprisName(process.processId(),
                                    QStringLiteral("org.mpris.MediaPlayer2.varnette"));
            } else if (sample.restoredMs < 0 && restoredTitleShown(service)) {
                sample.restoredMs = msSince(started);
            }
        }
        // The fake site answers from this process's event loop.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(500);
    }
    if (sample.firstMapMs < 0 || sample.restoredMs < 0) {
        std::fprintf(stderr, "the program showed no window or no restored item in time\n");
        stop(process);
        return std::nullopt;
    }
    const QDBusMessage play = QDBusMessage::createMethodCall(
        service, QStringLiteral("/org/mpris/MediaPlayer2"),
        QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("Play"));
    QElapsedTimer playing;
    playing.start();
    const auto isPlaying = [&] {
        return playerProperty(service, QStringLiteral("PlaybackStatus")).toString() ==
               QStringLiteral("Playing");
    };
    while (playing.elapsed() < kLimitMs && !isPlaying()) {
        QDBusConnection::sessionBus().call(play, QDBus::Block, 1000);
        waitMs(200);
    }
    if (!isPlaying()) {
        std::fprintf(stderr, "the program did not start playing\n");
        stop(process);
        return std::nullopt;
    }
    waitMs(5000);
    sample.rssMb = residentMb(process.processId());
    stop(process);
    return sample;
}

// A yardstick: the least window, or with a stream address the least player, which plays it and
// says so on standard output. The memory is read 5 s after the map, or after the playing.
std::optional<Sample> runYardstick(const QString& program, const QString& shaderCache,
                                   const QString& streamAddress = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("MESA_SHADER_CACHE_DIR"), shaderCache);
    environment.insert(QStringLiteral("VARNETTE_AUDIO_OUTPUT"), QStringLiteral("null"));
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    MapWatcher watcher;
    const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    process.start(program, streamAddress.isEmpty() ? QStringList{} : QStringList{streamAddress});
    if (!process.waitForStarted(10000)) {
        return std::nullopt;
    }
    Sample sample;
    bool playing = streamAddress.isEmpty();
    QByteArray output;
    while (msSince(started) < kLimitMs && (sample.firstMapMs < 0 || !playing)) {
        sample.firstMapMs = watcher.mappedAtMs(started);
        if (!playing) {
            // The stream comes from this process's event loop.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            output += process.readAllStandardOutput();
            playing = output.contains("playing");
        }
        QThread::usleep(500);
    }
    if (sample.firstMapMs < 0 || !playing) {
        std::fprintf(stderr, "%s showed no window or did not play in time\n", qPrintable(program));
        stop(process);
        return std::nullopt;
    }
    waitMs(5000);
    sample.rssMb = residentMb(process.processId());
    stop(process);
    return sample;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QString program =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(VARNETTE_PROGRAM);
    const QString leastWindow = QStringLiteral(VARNETTE_LEAST_WINDOW);
    const QString leastPlayer = QStringLiteral(VARNETTE_LEAST_PLAYER);
    varnette::app::testing::LoopbackPlaySite site;
    // A desktop session has an unlocked Secret Service; without one the program's keyring read
    // would take the path of a failed unlock prompt, which no user's start takes.
    SecretService secretService(QStringLiteral(VARNETTE_KEYRING_FIXTURE));
    if (!secretService.start()) {
        return 1;
    }
    // The software renderer compiles its shaders once and keeps them in this cache, as it
    // keeps them in the user's cache folder between starts: both programs start warm, after
    // one run each that is not counted.
    QTemporaryDir shaderCacheFolder;
    const QString shaderCache = shaderCacheFolder.path();
    runYardstick(leastWindow, shaderCache);
    runProgram(program, site.origin(), shaderCache);

    std::vector<double> programMap, restored, programRss, leastMap, leastRss, playerRss;
    std::vector<double> largeMap, largeRestored;
    for (int run = 0; run < kRuns; ++run) {
        // Interleaved, so that a slower spell of the machine weighs on both alike.
        if (const std::optional<Sample> least = runYardstick(leastWindow, shaderCache)) {
            leastMap.push_back(least->firstMapMs);
            leastRss.push_back(least->rssMb);
            std::fprintf(stderr, "run %d: least window mapped at %.1f ms, %.1f MB\n", run + 1,
                         least->firstMapMs, least->rssMb);
        }
        if (const std::optional<Sample> player =
                runYardstick(leastPlayer, shaderCache, site.streamAddress())) {
            playerRss.push_back(player->rssMb);
            std::fprintf(stderr, "run %d: least player %.1f MB\n", run + 1, player->rssMb);
        }
        if (const std::optional<Sample> sample = runProgram(program, site.origin(), shaderCache)) {
            programMap.push_back(sample->firstMapMs);
            restored.push_back(sample->restoredMs);
            programRss.push_back(sample->rssMb);
            std::fprintf(stderr,
                         "run %d: program mapped at %.1f ms, restored at %.1f ms, %.1f MB\n",
                         run + 1, sample->firstMapMs, sample->restoredMs, sample->rssMb);
        }
        if (const std::optional<Sample> large = runProgram(program, site.origin(), shaderCache,
                                                           kLargeQueueItems, kLargeFavorites)) {
            largeMap.push_back(large->firstMapMs);
            largeRestored.push_back(large->restoredMs);
            std::fprintf(stderr,
                         "run %d: program on the large library mapped at %.1f ms, restored at "
                         "%.1f ms, %.1f MB\n",
                         run + 1, large->firstMapMs, large->restoredMs, large->rssMb);
        }
    }
    secretService.stop();
    if (programMap.empty() || leastMap.empty() || playerRss.empty() || largeMap.empty()) {
        std::fprintf(stderr, "no complete run\n");
        return 1;
    }
    const double map = median(programMap);
    const double least = median(leastMap);
    const double rss = median(programRss);
    const double leastResident = median(leastRss);
    std::printf("program: %s (%zu of %d runs complete)\n", qPrintable(program), programMap.size(),
                kRuns);
    const bool mapMet = map / least <= 1.2;
    std::printf(
        "first map:        %8.1f ms   least window %8.1f ms   ratio %.2f (target <= 1.20) %s\n",
        map, least, map / least, mapMet ? "ok" : "MISSED");
    std::printf("restored item:    %8.1f ms\n", median(restored));
    const double largeMapMs = median(largeMap);
    const bool largeMet = largeMapMs / map <= 1.1;
    std::printf("first map, %d queued and %d liked: %8.1f ms   against %d and %d %8.1f ms   ratio "
                "%.2f (target <= 1.10) %s; restored item %.1f ms\n",
                kLargeQueueItems, kLargeFavorites, largeMapMs, kQueueItems, kFavorites, map,
                largeMapMs / map, largeMet ? "ok" : "MISSED", median(largeRestored));
    const bool residentMet = rss - leastResident <= 60;
    std::printf(
        "resident playing: %8.1f MB   least window %8.1f MB   above %.1f MB (target <= 60) %s\n",
        rss, leastResident, rss - leastResident, residentMet ? "ok" : "MISSED");
    // What libmpv (with the libraries it links) playing and the Chinese fonts cost by themselves.
    const double floor = median(playerRss);
    std::printf("least player:     %8.1f MB   %.1f MB above the least window (the floor of libmpv "
                "and the Chinese fonts); the program %.1f MB above it\n",
                floor, floor - leastResident, rss - floor);
    return mapMet && largeMet && residentMet ? 0 : 1;
}
