// Time to audio on this machine, both ways in one run:
//   bare:  libmpv through our front end, `loadfile` of the tone's address on the loopback
//          stream host until the first "playback-restart";
//   road:  PlayerController.setQueue of one item, resolved against the loopback fake site
//          (view and signed play-URL requests), loaded by the real loader and engine, until
//          the state says isPlaying.
// Each run of the road has a fresh controller (so a fresh loader memory and libmpv handle) and
// an item of its own, so neither the memory nor the audio cache shortcuts the resolution; the
// site client stays, warm as in the application. The libmpv handle is made before the clock
// starts in both. Audio output null.
#include "platform/audio/mpv_client.h"
#include "platform/audio/mpv_options.h"
#include "platform/audio/mpv_value.h"
#include "tests/app/feature/player/controller/loopback_player_rig.h"
#include "tests/platform/audio/wav_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cstdio>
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

double bareRun(const QString& url) {
    QEventLoop loop;
    bool restarted = false;
    audio::MpvClient client(audio::mpvApi(),
                            audio::mpvStartOptions(audio::audioOutputFromEnvironment()),
                            [&](const mpv_event& event) {
                                if (event.event_id == MPV_EVENT_PLAYBACK_RESTART) {
                                    restarted = true;
                                    loop.quit();
                                }
                            });
    // Playing, as the road ends playing.
    client.setProperty("pause", audio::MpvValue::flag(false));
    settle(20ms);
    QElapsedTimer clock;
    clock.start();
    client.command(audio::MpvValue::map({{"name", audio::MpvValue::text("loadfile")},
                                         {"url", audio::MpvValue::text(url.toUtf8())},
                                         {"flags", audio::MpvValue::text("replace")}}));
    QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
    if (!restarted) {
        loop.exec();
    }
    const double ms = elapsedMs(clock);
    client.destroy();
    if (!restarted) {
        throw std::runtime_error("bare libmpv: no playback-restart in time");
    }
    return ms;
}

class Road {
public:
    Road() {
        server.on("GET", "/x/web-interface/view", [this](const fakes::RecordedRequest&) {
            m_viewAt = elapsedMs(m_clock);
            return fakes::FakeResponse::json(envelope(viewData()));
        });
        const QByteArray playurl = envelope(tonePlayurlData(server));
        server.on("GET", "/x/player/wbi/playurl", [this, playurl](const fakes::RecordedRequest&) {
            m_playurlAt = elapsedMs(m_clock);
            return fakes::FakeResponse::json(playurl);
        });
        server.on("GET", kTonePath, [this](const fakes::RecordedRequest& request) {
            if (m_streamAt == 0) {
                m_streamAt = elapsedMs(m_clock);
            }
            return tone(request);
        });
        useTemporaryAppCaches(folder, sqlite);
        audioCache = std::make_unique<PlayerAudioCacheRepository>(AppAudioCacheManager::instance());
        store = openPlayerStore(folder.filePath("store"));
        // One site client for all runs, as in the application, where the session's start-up
        // requests have opened its connections before the first play.
        container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
            biliSiteHostsProvider.overrideWith(
                [this](state::ProviderRef&) { return hostsAt(server); }),
            biliSessionStoreOverride(std::make_shared<FakeSessionStore>(signingSession()))});
    }
    ~Road() {
        container->dispose();
        store.reset();
        audioCache.reset();
        useAppCacheEnvironment(std::nullopt);
    }

    QString toneUrl() const { return server.url(QString::fromLatin1(kTonePath)); }

    struct Times {
        double viewMs;     // until the site got the view request
        double playurlMs;  // until the site got the play-URL request
        double streamMs;   // until the stream host got the first request for the audio
        double resolvedMs; // until the engine is handed the stream (status "connecting")
        double readyMs;    // until the engine reports the source loaded
        double playingMs;
    };

    Times run(int index) {
        std::unique_ptr<PlayerController> controller =
            makeEngineController(container->read(biliPlayerRepositoryProvider), *audioCache,
                                 handler, *store, [](const PlayableItem&) {});
        settle(20ms);
        PlayableItem item = requestedItem();
        // An item of its own: its audio is in no cache yet.
        item.bvid = QStringLiteral("BV1bench%1").arg(index);

        QEventLoop loop;
        QElapsedTimer& clock = m_clock;
        m_viewAt = m_playurlAt = m_streamAt = 0;
        double resolvedMs = 0;
        double readyMs = 0;
        QObject::connect(controller.get(), &state::ControllerBase::stateChanged, &loop, [&] {
            const PlayerState& now = controller->state();
            if (resolvedMs == 0 && now.statusHint == PlayerStatusHint::connectingStream) {
                resolvedMs = elapsedMs(clock);
            }
            if (readyMs == 0 && now.isReady) {
                readyMs = elapsedMs(clock);
            }
            if (now.isPlaying) {
                loop.quit();
            }
        });
        QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
        clock.start();
        QCoro::Task<void> started = controller->setQueue({item});
        if (!controller->state().isPlaying) {
            loop.exec();
        }
        const double ms = elapsedMs(clock);
        const bool playing = controller->state().isPlaying;
        async::runUntilDone(controller->dispose());
        controller.reset();
        if (!playing) {
            throw std::runtime_error("road: not playing in time");
        }
        return {m_viewAt, m_playurlAt, m_streamAt, resolvedMs, readyMs, ms};
    }

private:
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
    QElapsedTimer m_clock;
    double m_viewAt = 0;
    double m_playurlAt = 0;
    double m_streamAt = 0;
    fakes::FakeHttpServer server;
    std::unique_ptr<state::ProviderContainer> container;
    QTemporaryDir folder;
    host::QtSqlDatabasePlugin sqlite;
    std::unique_ptr<PlayerAudioCacheRepository> audioCache;
    std::unique_ptr<BoxStore> store;
    AppAudioHandler handler{nullptr};
};

} // namespace

int main(int argc, char** argv) {
    qputenv("VARNETTE_AUDIO_OUTPUT", "null");
    QCoreApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    try {
        Road road;
        // One of each first, not counted: the library, the codecs and the server warm up.
        bareRun(road.toneUrl());
        road.run(-1);
        std::vector<double> bare;
        std::vector<double> whole;
        std::vector<double> resolved;
        std::vector<double> ready;
        std::vector<double> view;
        std::vector<double> playurl;
        std::vector<double> stream;
        for (int i = 0; i < kRuns; ++i) {
            bare.push_back(bareRun(road.toneUrl()));
            settle(50ms);
            const Road::Times times = road.run(i);
            whole.push_back(times.playingMs);
            resolved.push_back(times.resolvedMs);
            ready.push_back(times.readyMs);
            view.push_back(times.viewMs);
            playurl.push_back(times.playurlMs);
            stream.push_back(times.streamMs);
            settle(200ms);
        }
        const double bareMedian = median(bare);
        const double roadMedian = median(whole);
        std::printf("runs: %d each\n", kRuns);
        std::printf(
            "bare libmpv loadfile -> playback-restart: median %.2f ms (min %.2f, max %.2f)\n",
            bareMedian, *std::min_element(bare.begin(), bare.end()),
            *std::max_element(bare.begin(), bare.end()));
        std::printf(
            "setQueue -> isPlaying (resolution + load): median %.2f ms (min %.2f, max %.2f)\n",
            roadMedian, *std::min_element(whole.begin(), whole.end()),
            *std::max_element(whole.begin(), whole.end()));
        std::printf("  of which setQueue -> view request at the site: median %.2f ms\n",
                    median(view));
        std::printf("  of which setQueue -> play-URL request at the site: median %.2f ms\n",
                    median(playurl));
        std::printf("  of which setQueue -> stream handed to the engine: median %.2f ms\n",
                    median(resolved));
        std::printf(
            "  of which setQueue -> first audio request at the stream host: median %.2f ms\n",
            median(stream));
        std::printf("  of which setQueue -> source loaded (ready): median %.2f ms\n",
                    median(ready));
        std::printf("ratio road/bare: %.3f\n", roadMedian / bareMedian);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_time_to_audio: %s\n", error.what());
        return 1;
    }
    return 0;
}
