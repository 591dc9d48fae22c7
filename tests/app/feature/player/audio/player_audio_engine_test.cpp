/*
 * Runs the audio engine against a local HTTP server and temporary files that serve a generated
 * three-second WAV. A source is set first, which yields the duration, and transport calls follow.
 * Signal spies watch the engine's streams, and the server's request log shows which headers were
 * sent. Qt's event loop has to run for progress to arrive, so the tests wait through runUntilDone
 * or qWaitFor.
 */
#include "app/feature/player/engine/player_audio_engine.h"
#include "platform/async/run_until_done.h"
#include "platform/audio/audio_errors.h"
#include "tests/fakes/fake_http_server.h"
#include "tests/platform/audio/audio_printers.h"
#include "tests/platform/audio/wav_fixture.h"
#include "tests/support/qt_printers.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace varnette::app;
using varnette::async::runUntilDone;
using varnette::audio::AudioPlayerState;
using varnette::audio::AudioProcessingState;
using varnette::audio::test::makeWav;
using varnette::fakes::FakeHttpServer;

namespace {

class PlayerAudioEngineTest : public ::testing::Test {
protected:
    PlayerAudioEngineTest() { server.serveStatic("/tone.wav", makeWav(3s), "audio/wav"); }

    // Declared before the engine, so the server outlives it and is still there while the engine
    // shuts down.
    FakeHttpServer server;
    PlayerAudioEngine engine;
};

} // namespace

TEST_F(PlayerAudioEngineTest, RemoteSourceWithHeadersPlaysAndTheStreamsFollow) {
    // The spies are attached before the load, or the first values of each stream would be missed.
    QSignalSpy states(&engine, &PlayerAudioEngine::playerStateStream);
    QSignalSpy positions(&engine, &PlayerAudioEngine::positionStream);
    QSignalSpy durations(&engine, &PlayerAudioEngine::durationStream);
    QSignalSpy volumes(&engine, &PlayerAudioEngine::volumeStream);

    const auto duration = runUntilDone(engine.setRemoteSource(
        QUrl(server.url(u"/tone.wav")), varnette::audio::AudioHeaders{{"Cookie", "SESSDATA=x"}}, 1s,
        MediaItem{.id = "bvid:BV1A:cid:7"}));
    engine.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return positions.size() >= 2; }, 5000));
    engine.setVolume(0.25);

    ASSERT_TRUE(duration);
    EXPECT_NEAR(std::chrono::duration<double>(*duration).count(), 3.0, 0.05);
    EXPECT_EQ(engine.volume(), 0.25);
    EXPECT_EQ(volumes.size(), 1);
    EXPECT_FALSE(durations.isEmpty());
    // Playback was asked to begin at 1 s. A first position of at least 900 ms shows that it did
    // not start from 0, with 100 ms of tolerance.
    EXPECT_GE(positions.first().first().value<std::chrono::microseconds>(), 900ms);
    EXPECT_EQ(states.last().first().value<AudioPlayerState>(),
              (AudioPlayerState{true, AudioProcessingState::ready}));
    // The headers must go with every request the engine makes for the source, not just the first.
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.header("Cookie"), QByteArray("SESSDATA=x"));
    }
}

TEST_F(PlayerAudioEngineTest, NoHeadersSendsNoneAndFailuresAreTheFrontEndsErrors) {
    runUntilDone(engine.setRemoteSource(QUrl(server.url(u"/tone.wav")), std::nullopt, std::nullopt,
                                        MediaItem{}));
    for (const auto& request : server.requests()) {
        EXPECT_FALSE(request.header("Cookie"));
    }

    // A path the server does not serve and a file that does not exist both surface as the same
    // AudioLoadError.
    EXPECT_THROW(runUntilDone(engine.setRemoteSource(QUrl(server.url(u"/missing")), std::nullopt,
                                                     std::nullopt, MediaItem{})),
                 varnette::audio::AudioLoadError);
    QTemporaryDir folder;
    EXPECT_THROW(
        runUntilDone(engine.setFileSource(folder.filePath("none.m4a"), std::nullopt, MediaItem{})),
        varnette::audio::AudioLoadError);
}

TEST_F(PlayerAudioEngineTest, TransportCallsCompleteAndDisposeEndsTheEngine) {
    QTemporaryDir folder;
    QFile file(folder.filePath("tone.wav"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(makeWav(3s));
    // Closing flushes the data to disk before the engine opens the file by name.
    file.close();

    runUntilDone(engine.setFileSource(file.fileName(), std::nullopt, MediaItem{}));
    engine.play();
    runUntilDone(engine.seek(2s));
    runUntilDone(engine.pause());
    runUntilDone(engine.stop());
    engine.dispose();

    // After dispose the error is thrown by the play call itself, with no task to await.
    EXPECT_THROW(engine.play(), varnette::audio::AudioPlayerDisposedError);
}
