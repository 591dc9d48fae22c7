// Time to audio on this machine, both ways in one run, each ending at the same event: libmpv
// knows the position of the first decoded audio ("audio-pts") while not paused.
//   bare:  libmpv through our front end (AudioPlayer, playing before the load), the tone's
//          address on the loopback stream host;
//   road:  PlayerController.setQueue of one item with its cid, resolved against the loopback
//          fake site (view and signed play-URL requests), loaded by the real loader and engine,
//          until the engine reports the first sound.
// Twice: with the loopback's own speed, and with 40 ms added to every reply of the site and
// of the stream host (both sides read the same delayed stream). Each run of the road has a
// fresh controller (so a fresh loader memory and libmpv handle) and an item of its own, so
// neither the memory nor the audio cache shortcuts the resolution; the site client stays, warm
// as in the application. The libmpv handle is made before the clock starts in both. Audio
// output null. Exits with 1 when a ratio misses its target.
#include "platform/audio/audio_player.h"
#include "tests/app/feature/player/controller/loopback_player_rig.h"
#include "tests/platform/audio/wav_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <vector>

using namespace varnette;
using namespace varnette::app;
using namespace varnette::app::testing;
using namespace std::chrono_literals;

namespace {

constexpr int kRuns = 20;
constexpr int kTimeoutMs = 10'000;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double elapsedMs(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Lets background work (the audio cache's download, libmpv's teardown) finish between runs.
void settle(std::chrono::milliseconds time) {
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

struct BareTimes {
    double streamMs; // until the stream host got the first request for the audio
    double heardMs;
    int streamRequests; // requests the stream host got before the first audio
};

// What a bare run reads of the stream host.
struct StreamHostWatch {
    std::function<int()> requests;        // every request the stream host has had
    std::function<void()> startClock;     // the host's times count from now
    std::function<double()> firstRequest; // ms until its first request for the audio
};

BareTimes bareRun(const QString& url, const StreamHostWatch& host) {
    audio::AudioPlayer player;
    QEventLoop loop;
    bool heard = false;
    const int requestsBefore = host.requests();
    int requests = 0;
    QObject::connect(&player, &audio::AudioPlayer::soundStarted, &loop, [&] {
        heard = true;
        requests = host.requests() - requestsBefore;
        loop.quit();
    });
    // Playing before the load, so that the stream plays as soon as libmpv has it.
    player.play();
    settle(20ms);
    QElapsedTimer clock;
    clock.start();
    host.startClock();
    QCoro::Task<std::optional<std::chrono::microseconds>> loaded =
        player.setRemoteSource(QUrl(url), {}, std::nullopt);
    QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
    if (!heard) {
        loop.exec();
    }
    const double ms = elapsedMs(clock);
    player.dispose();
    if (!heard) {
        throw std::runtime_error("bare libmpv: no audio in time");
    }
    return {host.firstRequest(), ms, requests};
}

// A server on a thread of its own, as a real site and stream host are outside the program:
// the player's own work on its event loop (the snapshot's write after a load) never holds a
// reply back, for the road or for bare libmpv.
class ServerThread {
public:
    ServerThread() {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        inThread([this] { m_server = std::make_unique<fakes::FakeHttpServer>(); });
    }
    ~ServerThread() {
        inThread([this] { m_server.reset(); });
        m_thread.quit();
        m_thread.wait();
    }
    // Runs `work` on the server's thread and waits for it.
    void inThread(const std::function<void()>& work) {
        QMetaObject::invokeMethod(&m_context, work, Qt::BlockingQueuedConnection);
    }
    fakes::FakeHttpServer& server() { return *m_server; }

private:
    QThread m_thread;
    QObject m_context;
    std::unique_ptr<fakes::FakeHttpServer> m_server;
};

class Road {
public:
    Road() {
        site.inThread([this] { route(site.server()); });
        useTemporaryAppCaches(folder, sqlite);
        audioCache = std::make_unique<PlayerAudioCacheRepository>(AppAudioCacheManager::instance());
        store = openPlayerStore(folder.filePath("store"));
        // One site client for all runs, as in the application, where the session's start-up
        // requests have opened its connections before the first play.
        container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
            biliSiteHostsProvider.overrideWith(
                [this](state::ProviderRef&) { return hostsAt(site.server()); }),
            biliSessionStoreOverride(std::make_shared<FakeSessionStore>(signingSession()))});
    }
    ~Road() {
        container->dispose();
        store.reset();
        audioCache.reset();
        useAppCacheEnvironment(std::nullopt);
    }

    QString toneUrl() { return site.server().url(QString::fromLatin1(kTonePath)); }
    int streamRequests() const { return m_streamRequests.load(); }
    // The site's and the stream host's times count from now.
    void startClock() {
        m_viewAt = 0;
        m_playurlAt = 0;
        m_streamAt = 0;
        m_startTicks = std::chrono::steady_clock::now().time_since_epoch().count();
    }
    double firstStreamRequestMs() const { return m_streamAt.load(); }
    // Added to every reply of the site and of the stream host.
    void setReplyDelay(std::chrono::milliseconds delay) { m_delayMs = delay.count(); }

    struct Times {
        double viewMs;      // until the site got the view request
        double playurlMs;   // until the site got the play-URL request
        double streamMs;    // until the stream host got the first request for the audio
        double resolvedMs;  // until the engine is handed the stream (status "connecting")
        double readyMs;     // until the engine reports the source loaded
        double playingMs;   // until the state says playing (libmpv's pause flag dropped)
        double heardMs;     // until the engine reports the first sound
        int streamRequests; // requests the stream host got before the first sound
    };

    Times run(int index) {
        PlayerEngineBackend* engine = nullptr;
        std::unique_ptr<PlayerController> controller = makeEngineController(
            container->read(biliPlayerRepositoryProvider), *audioCache, handler, *store,
            [](const PlayableItem&) {}, &engine);
        settle(20ms);
        PlayableItem item = requestedItem();
        // An item of its own: its audio is in no cache yet.
        item.bvid = QStringLiteral("BV1bench%1").arg(index);
        // As a queued entry from the favourites or the recent list has it.
        item.cid = kCid1;

        QEventLoop loop;
        double resolvedMs = 0;
        double readyMs = 0;
        double playingMs = 0;
        bool heard = false;
        const int requestsBefore = m_streamRequests.load();
        int requests = 0;
        QObject::connect(controller.get(), &state::ControllerBase::stateChanged, &loop, [&] {
            const PlayerState& now = controller->state();
            if (resolvedMs == 0 && now.statusHint == PlayerStatusHint::connectingStream) {
                resolvedMs = sinceStartMs();
            }
            if (readyMs == 0 && now.isReady) {
                readyMs = sinceStartMs();
            }
            if (playingMs == 0 && now.isPlaying) {
                playingMs = sinceStartMs();
            }
        });
        QObject::connect(engine, &PlayerPlaybackBackend::soundStream, &loop, [&] {
            heard = true;
            requests = m_streamRequests.load() - requestsBefore;
            loop.quit();
        });
        QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
        startClock();
        QCoro::Task<void> started = controller->setQueue({item});
        if (!heard) {
            loop.exec();
        }
        const double ms = sinceStartMs();
        async::runUntilDone(controller->dispose());
        controller.reset();
        if (!heard) {
            throw std::runtime_error("road: no audio in time");
        }
        return {m_viewAt, m_playurlAt, m_streamAt, resolvedMs, readyMs, playingMs, ms, requests};
    }

private:
    // On the server's thread.
    void route(fakes::FakeHttpServer& server) {
        server.on("GET", "/x/web-interface/view", [this](const fakes::RecordedRequest&) {
            m_viewAt = sinceStartMs();
            return delayed(fakes::FakeResponse::json(envelope(viewData())));
        });
        const QByteArray playurl = envelope(tonePlayurlData(server));
        server.on("GET", "/x/player/wbi/playurl", [this, playurl](const fakes::RecordedRequest&) {
            m_playurlAt = sinceStartMs();
            return delayed(fakes::FakeResponse::json(playurl));
        });
        server.on("GET", kTonePath, [this](const fakes::RecordedRequest& request) {
            if (m_streamAt == 0) {
                m_streamAt = sinceStartMs();
            }
            ++m_streamRequests;
            return delayed(tone(request));
        });
    }

    // Milliseconds since the run's start, on either thread.
    double sinceStartMs() const {
        return static_cast<double>(std::chrono::steady_clock::now().time_since_epoch().count() -
                                   m_startTicks.load()) *
               1e3 * std::chrono::steady_clock::period::num /
               std::chrono::steady_clock::period::den;
    }

    fakes::FakeResponse delayed(fakes::FakeResponse response) const {
        response.headerDelay = std::chrono::milliseconds(m_delayMs.load());
        return response;
    }

    // The tone, whole or the one range asked for: libmpv reads with Range requests.
    fakes::FakeResponse tone(const fakes::RecordedRequest& request) const {
        fakes::FakeResponse response = fakes::FakeResponse::text(m_tone, 200, "audio/wav");
        const auto range = request.header("Range");
        if (range && range->startsWith("bytes=")) {
            const QList<QByteArray> bounds = range->mid(6).split('-');
            const qsizetype from = bounds.value(0).toLongLong();
            const qsizetype to =
                bounds.value(1).isEmpty() ? m_tone.size() - 1 : bounds.value(1).toLongLong();
            response =
                fakes::FakeResponse::text(m_tone.mid(from, to - from + 1), 206, "audio/wav")
                    .withHeader("Content-Range", QByteArray("bytes ") + QByteArray::number(from) +
                                                     '-' + QByteArray::number(to) + '/' +
                                                     QByteArray::number(m_tone.size()));
        }
        return response.withHeader("Accept-Ranges", "bytes");
    }

    QByteArray m_tone = audio::test::makeWav(30s);
    // Read by the server's thread too.
    std::atomic<std::chrono::steady_clock::rep> m_startTicks{0};
    std::atomic<qint64> m_delayMs{0};
    std::atomic<double> m_viewAt{0};
    std::atomic<double> m_playurlAt{0};
    std::atomic<double> m_streamAt{0};
    std::atomic<int> m_streamRequests{0};
    ServerThread site;
    std::unique_ptr<state::ProviderContainer> container;
    QTemporaryDir folder;
    host::QtSqlDatabasePlugin sqlite;
    std::unique_ptr<PlayerAudioCacheRepository> audioCache;
    std::unique_ptr<BoxStore> store;
    AppAudioHandler handler{nullptr};
};

// One pass of interleaved runs, printed; whether the road's ratio met `target`.
bool measure(Road& road, std::chrono::milliseconds delay, double target) {
    road.setReplyDelay(delay);
    // One of each first, not counted: the library, the codecs and the server warm up.
    const StreamHostWatch host{[&road] { return road.streamRequests(); },
                               [&road] { road.startClock(); },
                               [&road] { return road.firstStreamRequestMs(); }};
    bareRun(road.toneUrl(), host);
    road.run(-1 - static_cast<int>(delay.count()));
    std::vector<double> bare;
    std::vector<double> bareStream;
    std::vector<double> heard;
    std::vector<double> playing;
    std::vector<double> resolved;
    std::vector<double> ready;
    std::vector<double> view;
    std::vector<double> playurl;
    std::vector<double> stream;
    std::vector<double> bareRequests;
    std::vector<double> roadRequests;
    for (int i = 0; i < kRuns; ++i) {
        const BareTimes bareTimes = bareRun(road.toneUrl(), host);
        bare.push_back(bareTimes.heardMs);
        bareStream.push_back(bareTimes.streamMs);
        bareRequests.push_back(bareTimes.streamRequests);
        settle(50ms);
        const Road::Times times = road.run(i + 1000 * static_cast<int>(delay.count()));
        heard.push_back(times.heardMs);
        playing.push_back(times.playingMs);
        resolved.push_back(times.resolvedMs);
        ready.push_back(times.readyMs);
        view.push_back(times.viewMs);
        playurl.push_back(times.playurlMs);
        stream.push_back(times.streamMs);
        roadRequests.push_back(times.streamRequests);
        settle(200ms);
    }
    const double bareMedian = median(bare);
    const double roadMedian = median(heard);
    const double ratio = roadMedian / bareMedian;
    std::printf("%lld ms added to each reply, %d runs each\n",
                static_cast<long long>(delay.count()), kRuns);
    std::printf("  bare libmpv loadfile -> first audio: median %.2f ms (min %.2f, max %.2f)\n",
                bareMedian, *std::min_element(bare.begin(), bare.end()),
                *std::max_element(bare.begin(), bare.end()));
    std::printf("    of which -> first audio request at the stream host: median %.2f ms\n",
                median(bareStream));
    std::printf(
        "  setQueue -> first audio (resolution + load): median %.2f ms (min %.2f, max %.2f)\n",
        roadMedian, *std::min_element(heard.begin(), heard.end()),
        *std::max_element(heard.begin(), heard.end()));
    std::printf("    of which -> view request at the site: median %.2f ms\n", median(view));
    std::printf("    of which -> play-URL request at the site: median %.2f ms\n", median(playurl));
    std::printf("    of which -> stream handed to the engine: median %.2f ms\n", median(resolved));
    std::printf("    of which -> first audio request at the stream host: median %.2f ms\n",
                median(stream));
    std::printf("    of which -> source loaded (ready): median %.2f ms\n", median(ready));
    std::printf("    of which -> state playing (pause flag dropped): median %.2f ms\n",
                median(playing));
    std::printf("  stream requests before the first audio: bare libmpv median %.0f (max %.0f), "
                "the road median %.0f (max %.0f)\n",
                median(bareRequests), *std::max_element(bareRequests.begin(), bareRequests.end()),
                median(roadRequests), *std::max_element(roadRequests.begin(), roadRequests.end()));
    // The road asks the site for the stream's address (view and play URL side by side) before
    // it can ask for the stream: one reply more than bare libmpv at best.
    const double floorRatio = (bareMedian + static_cast<double>(delay.count())) / bareMedian;
    std::printf("  ratio road/bare: %.3f (target <= %.2f) %s; bare plus one reply's delay: %.3f\n",
                ratio, target, ratio <= target ? "ok" : "MISSED", floorRatio);
    return ratio <= target;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("VARNETTE_AUDIO_OUTPUT", "null");
    QCoreApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    try {
        Road road;
        const bool loopback = measure(road, 0ms, 1.1);
        const bool delayed = measure(road, 40ms, 1.3);
        return loopback && delayed ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_time_to_audio: %s\n", error.what());
        return 1;
    }
}
