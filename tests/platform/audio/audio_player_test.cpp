/*
 * Drives a real AudioPlayer through libmpv, with tones served by a local HTTP server or written to
 * a temporary folder. Calls that take time are awaited with runUntilDone, which hands back their
 * result or throws their error, while QTest::qWaitFor keeps the event loop turning until a
 * condition holds. The fixture's recorder follows the player from the start, so tests compare what
 * was announced with the player's present state and with the requests the server logged. Two tests
 * build their own player, one to change libmpv's events and one to count threads.
 */
#include "platform/async/run_until_done.h"
#include "platform/audio/audio_errors.h"
#include "platform/audio/audio_player.h"
#include "platform/audio/mpv_api.h"
#include "tests/fakes/fake_http_server.h"
#include "tests/platform/audio/audio_player_recorder.h"
#include "tests/platform/audio/wav_fixture.h"
#include "tests/support/qt_printers.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace varnette::audio;
using namespace varnette::audio::test;
using varnette::async::runUntilDone;
using varnette::fakes::FakeHttpServer;
using varnette::fakes::FakeResponse;

namespace {

// Long enough that a start or seek to 2 s still leaves a second to play before the end.
constexpr auto toneLength = 3s;

// The recorder is connected in the constructor, before a test body can load anything, so a test
// sees the signals of its first load too. Both paths serve the same tone, so a test tells the two
// sources apart by the request path or by the position, not by the sound.
class AudioPlayerTest : public ::testing::Test {
protected:
    AudioPlayerTest() {
        server.serveStatic("/tone.wav", makeWav(toneLength), "audio/wav");
        server.serveStatic("/other.wav", makeWav(toneLength), "audio/wav");
        recorder.follow(player);
    }

    QUrl url(QStringView path) const { return QUrl(server.url(path)); }

    // Waits for the load to end and returns the duration it reported. A failed load leaves as an
    // exception, which AMissingStreamFailsTheLoad relies on. Loading does not start playback by
    // itself; a test calls play() for that.
    std::optional<std::chrono::microseconds>
    loadTone(std::optional<std::chrono::microseconds> start = {}, QStringView path = u"/tone.wav") {
        return runUntilDone(player.setRemoteSource(url(path), {}, start));
    }

    // Looks at the player's present state, not at the recorder, so it suits states that last.
    // Gives false once the limit has passed, so callers wrap it in an assertion.
    bool waitFor(AudioProcessingState state, std::chrono::milliseconds limit = 8s) {
        return QTest::qWaitFor([&] { return player.playerState().processingState == state; },
                               static_cast<int>(limit.count()));
    }

    FakeHttpServer server;
    AudioPlayer player;
    AudioPlayerRecorder recorder;
};

// libmpv's own functions, except that the observed "audio-pts" never reports a change: as
// while libmpv's next playback tick, which carries that change, is still to come.
MpvApi withoutAudioPositionChanges() {
    MpvApi api = mpvApi();
    // An event to be hidden is dropped and the next one is fetched with the same timeout. When
    // none is waiting, libmpv returns MPV_EVENT_NONE, whose id differs, so the loop ends. The id
    // is tested before data is cast, because data points to an mpv_event_property only for
    // property changes.
    api.wait_event = [](mpv_handle* handle, double timeout) {
        for (;;) {
            mpv_event* event = mpvApi().wait_event(handle, timeout);
            if (event->event_id != MPV_EVENT_PROPERTY_CHANGE ||
                std::strcmp(static_cast<mpv_event_property*>(event->data)->name, "audio-pts") !=
                    0) {
                return event;
            }
        }
    };
    return api;
}

// Accepts a difference on either side: with 3 s expected and 50 ms tolerance, 2.95 s to 3.05 s
// passes. The text shows both values in microseconds when it does not.
void expectNear(std::chrono::microseconds actual, std::chrono::microseconds expected,
                std::chrono::microseconds tolerance) {
    EXPECT_LE(std::chrono::abs(actual - expected), tolerance)
        << actual.count() << " us, expected " << expected.count() << " us";
}

} // namespace

TEST_F(AudioPlayerTest, StartsIdleAtFullVolume) {
    EXPECT_EQ(player.playerState(), (AudioPlayerState{false, AudioProcessingState::idle}));
    EXPECT_EQ(player.volume(), 1.0);
    EXPECT_EQ(player.duration(), std::nullopt);
}

TEST_F(AudioPlayerTest, RemoteSourceSendsEachHeaderOnceAndReportsTheDuration) {
    // The cookie holds a comma and a semicolon, so a header list that was split at commas would
    // show up as a wrong value.
    const AudioHeaders headers{{"User-Agent", "Varnette-Test/1.0"},
                               {"Referer", "https://www.bilibili.com/"},
                               {"Origin", "https://www.bilibili.com"},
                               {"Cookie", "SESSDATA=a%2Cb,c; bili_jct=d"}};

    const auto duration = runUntilDone(player.setRemoteSource(url(u"/tone.wav"), headers, {}));

    ASSERT_TRUE(duration);
    expectNear(*duration, toneLength, 50ms);
    EXPECT_EQ(player.playerState(), (AudioPlayerState{false, AudioProcessingState::ready}));
    ASSERT_FALSE(server.requests().isEmpty());
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.path, "/tone.wav");
        for (const auto& [name, value] : headers) {
            // Comparing the whole list of values finds a header sent twice as well as one that is
            // absent or altered.
            EXPECT_EQ(request.headerValues(name.toUtf8()), QList<QByteArray>{value.toUtf8()})
                << name.toStdString();
        }
    }
}

TEST_F(AudioPlayerTest, HeadersBelongToTheirSourceOnly) {
    runUntilDone(player.setRemoteSource(url(u"/tone.wav"), {{"Cookie", "SESSDATA=x"}}, {}));
    // Requests from this index on belong to the second source. The ASSERT_GT below makes sure
    // there are some, since the loop would pass without checking anything otherwise.
    const auto first = server.requests().size();

    loadTone({}, u"/other.wav");

    ASSERT_GT(server.requests().size(), first);
    for (auto i = first; i < server.requests().size(); ++i) {
        EXPECT_FALSE(server.requests()[i].header("Cookie"));
    }
}

TEST_F(AudioPlayerTest, TheCookieStaysWithTheSourcesHostWhenTheStreamIsRedirected) {
    // A second loopback address gives a different host without leaving the machine.
    FakeHttpServer otherHost(QHostAddress(QStringLiteral("127.0.0.2")));
    otherHost.serveStatic("/tone.wav", makeWav(toneLength), "audio/wav");
    // The first host only answers with a redirect, so the load can succeed only if the player
    // follows it to the other host.
    server.on("GET", "/moved.wav", [&](const auto&) {
        return FakeResponse::text("", 302).withHeader("Location",
                                                      otherHost.url(u"/tone.wav").toLatin1());
    });
    const AudioHeaders headers{{"User-Agent", "Varnette-Test/1.0"},
                               {"Cookie", "SESSDATA=s; bili_jct=j"}};

    ASSERT_TRUE(runUntilDone(player.setRemoteSource(url(u"/moved.wav"), headers, {})));

    ASSERT_FALSE(server.requests().isEmpty());
    EXPECT_EQ(server.requests().first().header("Cookie"), "SESSDATA=s; bili_jct=j");
    ASSERT_FALSE(otherHost.requests().isEmpty());
    // The User-Agent check shows that the other headers do travel along the redirect, so the
    // absent cookie is not just a sign that all headers were lost.
    for (const auto& request : otherHost.requests()) {
        EXPECT_FALSE(request.header("Cookie")) << request.toString().toStdString();
        EXPECT_EQ(request.header("User-Agent"), "Varnette-Test/1.0");
    }
}

TEST_F(AudioPlayerTest, StartPositionIsHonoured) {
    loadTone(2s);
    player.play();

    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.positions.isEmpty(); }, 5000));
    // The first position announced has to be near the 2 s asked for: 100 ms early is allowed, and
    // up to 500 ms may have played before the report. A start from zero would give a value far
    // below.
    EXPECT_GE(recorder.positions.first(), 1900ms);
    EXPECT_LT(recorder.positions.first(), 2500ms);
}

TEST_F(AudioPlayerTest, TheEndCompletesOnceWhilePlayingAndASeekPlaysItAgain) {
    // Starting at 2.5 s of 3 s leaves half a second to play, which keeps the wait for the end
    // short.
    loadTone(2500ms);
    player.play();

    ASSERT_TRUE(waitFor(AudioProcessingState::completed));
    EXPECT_EQ(player.playerState(), (AudioPlayerState{true, AudioProcessingState::completed}));
    ASSERT_TRUE(player.duration());
    // At the end the position is exactly the duration, not the last tick before it, so a progress
    // display can reach its full length.
    EXPECT_EQ(recorder.positions.last(), *player.duration());

    // The file stayed open: a seek plays its end again, and that end completes once more.
    // libmpv's events come in order, so what the first end still had to report has come by
    // the time the seek is done, a second before the end comes again.
    runUntilDone(player.seek(2s));
    EXPECT_EQ(recorder.completionsWhilePlaying(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.completionsWhilePlaying() == 2; }, 8000));
    // Likewise by the time a pause is done.
    runUntilDone(player.pause());
    EXPECT_EQ(recorder.completionsWhilePlaying(), 2);
    EXPECT_TRUE(recorder.errors.isEmpty());
}

TEST_F(AudioPlayerTest, ReplacingAPlayingSourceGivesNoErrorAndNoCompletion) {
    loadTone();
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.playerState().playing; }, 3000));
    // Two positions show that sound is really advancing, so the replacement below interrupts
    // running playback and not merely a loaded source.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.positions.size() >= 2; }, 3000))
        << "the tone is heard";

    const auto duration = loadTone({}, u"/other.wav");
    // Positions of the new source come after all that the replaced one's end reported.
    const auto heard = recorder.positions.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.positions.size() >= heard + 2; }, 3000))
        << "the new tone is heard";

    EXPECT_TRUE(duration);
    EXPECT_TRUE(recorder.errors.isEmpty());
    EXPECT_EQ(recorder.completionsWhilePlaying(), 0);
    // The playing flag outlasts the replacement: no second play() is called, yet the new source is
    // ready and playing.
    EXPECT_EQ(player.playerState(), (AudioPlayerState{true, AudioProcessingState::ready}));
}

TEST_F(AudioPlayerTest, ALoadReplacedBeforeItFinishesIsInterrupted) {
    // Neither load is awaited before both are requested, so the second call finds the first one
    // unfinished. The first then ends with an exception instead of waiting forever, and the second
    // completes normally.
    auto first = player.setRemoteSource(url(u"/tone.wav"), {}, {});
    auto second = player.setRemoteSource(url(u"/other.wav"), {}, {});

    EXPECT_THROW(runUntilDone(std::move(first)), AudioLoadInterruptedError);
    EXPECT_TRUE(runUntilDone(std::move(second)));
    EXPECT_EQ(player.playerState().processingState, AudioProcessingState::ready);
}

TEST_F(AudioPlayerTest, AMissingStreamFailsTheLoad) {
    // A try block is used because the error's code and message are checked too, which EXPECT_THROW
    // alone would not allow.
    try {
        loadTone({}, u"/missing.wav");
        FAIL() << "the load of a 404 succeeded";
    } catch (const AudioLoadError& error) {
        EXPECT_TRUE(error.code());
        EXPECT_FALSE(error.message().isEmpty());
    }
    EXPECT_EQ(player.playerState().processingState, AudioProcessingState::idle);
    // The caller learns of a failed load from the exception; playbackErrorOccurred is not sent as
    // well.
    EXPECT_TRUE(recorder.errors.isEmpty());
    EXPECT_FALSE(server.requests().isEmpty());
}

TEST_F(AudioPlayerTest, FileSourcesPlayAndAMissingFileFails) {
    QTemporaryDir folder;
    const auto path = folder.filePath(QStringLiteral("tone.wav"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(makeWav(toneLength));
    // Closing writes out what QFile still buffers, so the player finds the complete tone.
    file.close();

    const auto duration = runUntilDone(player.setFileSource(path, {}));
    ASSERT_TRUE(duration);
    expectNear(*duration, toneLength, 50ms);

    EXPECT_THROW(
        runUntilDone(player.setFileSource(folder.filePath(QStringLiteral("gone.wav")), {})),
        AudioLoadError);
    // The failed load does not bring back the file that was loaded before it: the player ends up
    // idle.
    EXPECT_EQ(player.playerState().processingState, AudioProcessingState::idle);
}

TEST_F(AudioPlayerTest, SourcesOtherThanHttpAddressesAndFilePathsAreRefused) {
    // A local file, another network scheme, an address form of libmpv's own, and an http address
    // without a host.
    const QString remote[] = {"file:///etc/passwd", "ftp://127.0.0.1/a.wav", "av://lavfi:sine",
                              "http:///no-host"};
    for (const auto& address : remote) {
        EXPECT_THROW(runUntilDone(player.setRemoteSource(QUrl(address), {}, {})),
                     AudioSourceRefusedError)
            << address.toStdString();
    }
    // Address forms are refused as paths even when they name a local file, and so is an empty
    // path.
    const QString files[] = {"file:///etc/passwd", "file:tone.wav", "memory://abc", "lavf://x", ""};
    for (const auto& path : files) {
        EXPECT_THROW(runUntilDone(player.setFileSource(path, {})), AudioSourceRefusedError)
            << path.toStdString();
    }
    // A line break in a value, a line break in a name, and a zero character in a value.
    const AudioHeaders badHeaders[] = {{{"Cookie", "a=1\r\nX-Injected: 1"}},
                                       {{"X-A\nB", "1"}},
                                       {{"Referer", QStringLiteral("a%1b").arg(QChar(u'\0'))}}};
    for (const auto& headers : badHeaders) {
        EXPECT_THROW(runUntilDone(player.setRemoteSource(url(u"/tone.wav"), headers, {})),
                     AudioSourceRefusedError);
    }
    // The header cases used an address that the server does serve, so an empty log shows that they
    // were refused before a connection carried any request.
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(player.playerState().processingState, AudioProcessingState::idle);
}

TEST_F(AudioPlayerTest, PauseCompletesPausedAndVolumeIsClampedAndAnnounced) {
    loadTone();
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.playerState().playing; }, 3000));

    runUntilDone(player.pause());
    EXPECT_FALSE(player.playerState().playing);

    // The repeated 0.5 changes nothing and is not announced; 2.0 is cut to 1.0, and the signal
    // carries the cut value. Three calls therefore give two entries.
    player.setVolume(0.5);
    player.setVolume(0.5);
    player.setVolume(2.0);
    EXPECT_EQ(recorder.volumes, (QList<double>{0.5, 1.0}));
    EXPECT_EQ(player.volume(), 1.0);
}

TEST_F(AudioPlayerTest, PositionUpdatesComeAFewTimesASecond) {
    loadTone();
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.positions.isEmpty(); }, 3000));
    const auto before = recorder.positions.size();
    const auto from = recorder.positions.last();
    // A second and a half of the tone played, counted in its own time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.positions.last() - from >= 1500ms; }, 5000));

    // Over 1.5 s of tone, 4 to 9 updates mean about 2.7 to 6 a second. Measuring by position and
    // not by the clock keeps a slow start of the output from changing the result.
    const auto updates = recorder.positions.size() - before;
    EXPECT_GE(updates, 4);
    EXPECT_LE(updates, 9);
    EXPECT_TRUE(std::is_sorted(recorder.positions.begin(), recorder.positions.end()));
}

TEST_F(AudioPlayerTest, SoundStartsOncePerSourceAndOnlyWhilePlaying) {
    QSignalSpy sounds(&player, &AudioPlayer::soundStarted);
    loadTone();
    // A seek moves the position without making sound, so a changed position alone must not count
    // as a start.
    runUntilDone(player.seek(1s));
    EXPECT_EQ(sounds.count(), 0) << "paused";

    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sounds.count() == 1; }, 3000));
    // Pausing, resuming and seeking back to the beginning all stay within the same source, so the
    // count remains 1.
    runUntilDone(player.pause());
    player.play();
    runUntilDone(player.seek(0s));
    EXPECT_EQ(sounds.count(), 1);

    // The player is still in its playing state, so the next source starts to sound, and is
    // counted, without another play().
    loadTone({}, u"/other.wav");
    EXPECT_TRUE(QTest::qWaitFor([&] { return sounds.count() == 2; }, 3000));
}

// With "audio-pts" changes withheld, a player that waited for one to announce the start would
// never send soundStarted and the wait would time out. Both orders of play() and load are tried,
// because the start is reached differently: as the load ends, or at the later play().
TEST(AudioPlayerSound, TheStartIsToldAsPlaybackStartsNotAtLibmpvsNextPositionTick) {
    FakeHttpServer server;
    server.serveStatic("/tone.wav", makeWav(toneLength), "audio/wav");
    struct Case {
        const char* name;
        bool playBeforeTheLoad;
    };
    for (const auto& [name, playBeforeTheLoad] :
         {Case{"play before the load", true}, Case{"play once loaded", false}}) {
        SCOPED_TRACE(name);
        // The altered functions go in through the constructor, hence no fixture here. Each case
        // gets a new player, so the first case leaves neither a playing state nor a count to the
        // second.
        AudioPlayer player(withoutAudioPositionChanges());
        QSignalSpy sounds(&player, &AudioPlayer::soundStarted);
        if (playBeforeTheLoad) {
            player.play();
        }
        runUntilDone(player.setRemoteSource(QUrl(server.url(u"/tone.wav")), {}, std::nullopt));
        if (!playBeforeTheLoad) {
            player.play();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return sounds.count() == 1; }, 3000));
    }
}

TEST_F(AudioPlayerTest, PlayDuringALoadPlaysTheNewSourceOnceItStarts) {
    // The old source rests at 2 s while the new one starts at zero, so the check for a position
    // below 1 s at the end tells which of them is heard.
    loadTone(2s);
    QSignalSpy sounds(&player, &AudioPlayer::soundStarted);
    auto loading = player.setRemoteSource(url(u"/other.wav"), {}, std::nullopt);
    player.play();
    // The paused source being replaced is not resumed meanwhile.
    EXPECT_FALSE(player.playerState().playing);
    runUntilDone(std::move(loading));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sounds.count() == 1; }, 3000));
    EXPECT_TRUE(player.playerState().playing);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !recorder.positions.isEmpty() && recorder.positions.last() < 1s; }, 3000));
}

TEST_F(AudioPlayerTest, StopClosesTheSourceAndEndsALoadInProgress) {
    loadTone();
    player.play();
    runUntilDone(player.stop());
    EXPECT_EQ(player.playerState(), (AudioPlayerState{false, AudioProcessingState::idle}));
    EXPECT_EQ(player.duration(), std::nullopt);

    // The second half stops a load that is not yet finished: its task has to end with an
    // exception, so that whoever awaits it is released, and the player has to stay idle.
    auto load = player.setRemoteSource(url(u"/tone.wav"), {}, {});
    runUntilDone(player.stop());
    EXPECT_THROW(runUntilDone(std::move(load)), AudioLoadInterruptedError);
    EXPECT_EQ(player.playerState().processingState, AudioProcessingState::idle);
}

TEST(AudioPlayerLifetime, DisposeLeavesNoThreadBehindAndRefusesLaterCalls) {
    FakeHttpServer server;
    server.serveStatic("/tone.wav", makeWav(toneLength), "audio/wav");
    // Counted once the server exists and before the player does, so any threads of the server are
    // in the figure and a difference comes from the player.
    const int threadsBefore = threadCount();
    {
        AudioPlayer player;
        runUntilDone(player.setRemoteSource(QUrl(server.url(u"/tone.wav")), {}, {}));
        player.play();
        // Without this wait, equal counts after dispose() could merely mean that the player had
        // not started a thread yet.
        EXPECT_TRUE(QTest::qWaitFor([&] { return threadCount() > threadsBefore; }, 3000));
        // Left unfinished on purpose, to show that dispose() ends a load in progress with its own
        // error type, not the one used for an interrupted load.
        auto pending = player.setRemoteSource(QUrl(server.url(u"/tone.wav")), {}, {});

        player.dispose();

        EXPECT_THROW(runUntilDone(std::move(pending)), AudioPlayerDisposedError);
        // Compared straight after dispose(), with no waiting loop, so the threads have to be gone
        // when the call returns or while the pending load is awaited.
        EXPECT_EQ(threadCount(), threadsBefore);
        // play() throws from the call itself; the error of seek() is checked through its awaited
        // result.
        EXPECT_THROW(player.play(), AudioPlayerDisposedError);
        EXPECT_THROW(runUntilDone(player.seek(1s)), AudioPlayerDisposedError);
    }
    EXPECT_EQ(threadCount(), threadsBefore);
}
