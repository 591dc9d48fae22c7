// How the player controller turns the engine's events into its state, and what it publishes
// to the media session.
#include "tests/app/feature/player/controller/player_controller_fixture.h"

#include "app/feature/player/engine/player_media_item.h"
#include "platform/audio/audio_processing_state.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

using namespace varnette::app;
using namespace varnette::app::testing;
using std::chrono::microseconds;
using std::chrono::seconds;
namespace audio = varnette::audio;

namespace {

// Drives the controller through a scripted backend: a test loads a queue, emits the backend's
// signals by hand and reads state() and the media session's `handler` straight after, with no
// event loop turn between, so the controller has to react within the emit. Loads that must stay
// unfinished are begun with start() and watched through `pending`; the others are awaited to their
// end. This first test crosses engine events with four load situations, and like the other
// table-driven test it disposes of the controller after each case so that the next begins afresh.
TEST_F(PlayerControllerTest, EngineStateEventsFollowTheLoadAndTheFailure) {
    using enum audio::AudioProcessingState;
    using Hint = PlayerStatusHint;
    // What the controller has behind it when the event arrives: a finished load, one whose stream
    // has no duration, one still resolving, or one whose resolution threw.
    enum class From { paused, noDuration, loading, failed };
    // Completion moves the position to the stream's end: from 50 s it goes to the fake's 200 s,
    // but stays at 50 s when no duration is known.
    const struct {
        const char* name;
        From from;
        audio::AudioPlayerState event;
        bool ready;
        bool buffering;
        std::optional<Hint> hint;
        int positionSeconds;
    } cases[] = {
        {"buffering", From::paused, {true, buffering}, true, true, Hint::buffering, 50},
        {"loading a source", From::paused, {true, loading}, false, true, Hint::buffering, 50},
        {"idle", From::paused, {false, idle}, false, false, {}, 50},
        {"completed", From::paused, {false, completed}, true, false, {}, 200},
        {"completed, no duration", From::noDuration, {false, completed}, true, false, {}, 50},
        // While a load runs, readiness and the hint are the load's.
        {"ready, loading", From::loading, {true, ready}, false, false, Hint::resolvingAudio, 50},
        {"buffers, loading",
         From::loading,
         {true, buffering},
         false,
         true,
         Hint::resolvingAudio,
         50},
        // A failure's hint stays until something clears the error.
        {"buffering, failed", From::failed, {false, buffering}, true, true, Hint::error, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make();
        if (c.from == From::noDuration) {
            backend->streamDuration = std::nullopt;
        } else if (c.from == From::loading) {
            // This is the stable id of video("A", 1). The fake looks it up while resolving, so it
            // has to be held before setQueue starts.
            backend->heldResolutions.insert("bvid:A:cid:1");
        } else if (c.from == From::failed) {
            // The fake throws for an id that is in this table, whatever code is stored with it.
            backend->unavailableCodes.insert("bvid:A:cid:1", 0);
        }
        start(controller->setQueue({video("A", 1)}, 0, std::nullopt, false));
        // A finished load publishes once more after its save; the event must come after that.
        ASSERT_TRUE(waitFor([&] {
            return c.from == From::loading ? state().isLoading : pending.back().isReady();
        }));
        // Gives every case the same known position, different from both zero and the duration, so
        // a move or a reset would show.
        Q_EMIT backend->positionStream(seconds(50));

        Q_EMIT backend->playerStateStream(c.event);
        EXPECT_EQ(state().isReady, c.ready);
        EXPECT_EQ(state().isPlaying, c.event.playing);
        EXPECT_EQ(state().isBuffering, c.buffering);
        EXPECT_EQ(state().statusHint, c.hint);
        EXPECT_EQ(state().position, seconds(c.positionSeconds));
        // The session gets the engine's own processing state even while a load keeps isReady
        // false: in the "ready, loading" case it is told ready.
        EXPECT_EQ(handler.playbackState().processingState,
                  mapAudioProcessingState(audio::processingStateName(c.event.processingState)));

        // Lets a held resolution finish, so that its task does not outlive the controller disposed
        // of below.
        backend->heldResolutions.clear();
        ASSERT_TRUE(waitFor([&] { return pending.back().isReady(); }));
        await(controller->dispose());
        controller.reset();
    }
}

// An error event alone leaves the entry ready; it is the idle event after it that makes play()
// load instead of resume.
TEST_F(PlayerControllerTest, AnEngineErrorShowsTheFailureAndPlayLoadsTheEntryAgain) {
    make();
    await(controller->setQueue({video("A", 1)}));
    Q_EMIT backend->errorStream({-13, QStringLiteral("the stream broke off")});
    EXPECT_FALSE(state().isPlaying);
    EXPECT_FALSE(state().isBuffering);
    EXPECT_TRUE(state().isReady);
    EXPECT_EQ(state().statusHint, PlayerStatusHint::error);
    EXPECT_EQ(state().errorMessage, QStringLiteral("播放器错误: the stream broke off"));
    EXPECT_FALSE(handler.playbackState().playing);

    // The engine then gives up the source: the entry is no longer ready, so play loads it.
    Q_EMIT backend->playerStateStream({false, audio::AudioProcessingState::idle});
    EXPECT_FALSE(state().isReady);
    // Counted before play(), since the fake records a source only when an entry is loaded into the
    // engine, not when playback merely resumes.
    const qsizetype sources = backend->sources.size();
    await(controller->play());
    EXPECT_EQ(backend->sources.size(), sources + 1);
    EXPECT_TRUE(state().isPlaying);
    EXPECT_FALSE(state().hasError());
}

TEST_F(PlayerControllerTest, TheMediaSessionOffersTheNeighboursTheQueueHas) {
    // Two entries offer both directions even at the first one, while a single repeated entry
    // offers next but not previous. Repeat mode without a queue offers neither.
    const struct {
        const char* name;
        // Run after make() in each pass, so the lambdas capture `this` and reach the controller of
        // that pass.
        std::function<void()> setUp;
        bool next;
        bool previous;
    } cases[] = {
        {"one entry", [this] { await(controller->setQueue({video("A", 1)})); }, false, false},
        {"two entries",
         [this] {
             await(controller->setQueue({video("A", 1), video("B", 2)}));
         },
         true, true},
        {"one entry repeated",
         [this] {
             await(controller->setQueue({video("A", 1)}));
             controller->setQueueMode(PlayerQueueMode::singleRepeat);
         },
         true, false},
        {"no queue, repeat mode",
         [this] { controller->setQueueMode(PlayerQueueMode::singleRepeat); }, false, false},
        {"a cleared queue",
         [this] {
             await(controller->setQueue({video("A", 1), video("B", 2)}));
             await(controller->clearQueue());
         },
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make();
        c.setUp();
        const QList<MediaAction>& controls = handler.playbackState().controls;
        EXPECT_EQ(controls.contains(MediaAction::skipToNext), c.next);
        EXPECT_EQ(controls.contains(MediaAction::skipToPrevious), c.previous);
        await(controller->dispose());
        controller.reset();
    }
}

TEST_F(PlayerControllerTest, TheMediaSessionShowsTheQueueEntryUntilItsStreamIsKnown) {
    make();
    backend->heldResolutions.insert("bvid:A:cid:1");
    // The spaces around the title check that it is trimmed before it becomes the album.
    start(controller->setQueue({video("A", 1), video("B", 2)}, 0, QStringLiteral(" 收藏 ")));
    ASSERT_TRUE(waitFor([&] { return state().isLoading; }));
    ASSERT_EQ(handler.queue().size(), 2);
    ASSERT_TRUE(handler.mediaItem());
    EXPECT_EQ(handler.mediaItem()->id, "bvid:A:cid:1");
    EXPECT_EQ(handler.mediaItem()->album, "收藏");
    // The duration comes with the resolved stream, so it is unknown while the resolution is held
    // and becomes 200 s after the release.
    EXPECT_EQ(handler.mediaItem()->duration, std::nullopt);
    EXPECT_EQ(handler.playbackState().processingState, MediaProcessingState::loading);

    backend->release("bvid:A:cid:1");
    ASSERT_TRUE(waitFor([&] { return state().isPlaying; }));
    EXPECT_EQ(handler.mediaItem()->duration, seconds(200));
    EXPECT_EQ(handler.playbackState().queueIndex, 0);
    EXPECT_TRUE(handler.playbackState().playing);
}

TEST_F(PlayerControllerTest, PositionStepsTellTheMediaSessionOnlyOfAJump) {
    make();
    QList<PlayableItem> queue;
    for (int i = 0; i < 50; ++i) {
        queue.append(video(QStringLiteral("Q%1").arg(i), i + 1));
    }
    await(controller->setQueue(queue));
    ASSERT_TRUE(state().isPlaying);
    QSignalSpy queueRebuilds(&handler, &AppAudioHandler::queueChanged);
    // Taken once the queue is loaded and playing, so the comparisons below count only what is
    // published afterwards.
    const qsizetype items = session.items.size();
    const qsizetype states = session.states.size();

    // Steps that follow the clock, as playing gives them: the session moves on by itself.
    QElapsedTimer clock;
    clock.start();
    for (int step = 0; step < 20; ++step) {
        // The reported position equals the time that really passed, so it agrees with what the
        // session works out from its last state. A position off that clock would count as a jump.
        const microseconds played = std::chrono::milliseconds(clock.elapsed());
        Q_EMIT backend->positionStream(played);
        Q_EMIT backend->bufferedPositionStream(played + seconds(10));
    }
    EXPECT_EQ(queueRebuilds.count(), 0);
    EXPECT_EQ(session.items.size(), items);
    EXPECT_EQ(session.states.size(), states);

    // A seek is a jump: the position alone is told again.
    await(controller->seek(seconds(90)));
    // The fake's seek emits the new position itself, yet the command and that event together may
    // add only one state.
    ASSERT_EQ(session.states.size(), states + 1);
    EXPECT_EQ(session.states.last().position, seconds(90));
    EXPECT_EQ(session.items.size(), items);

    // A pause tells the playback state; a new mode the neighbours; neither rebuilds the queue.
    await(controller->pause());
    EXPECT_FALSE(session.states.last().playing);
    controller->setQueueMode(PlayerQueueMode::singleRepeat);
    EXPECT_EQ(queueRebuilds.count(), 0);
    EXPECT_EQ(session.items.size(), items);

    // A change of the queue is told once, with the entries it holds now.
    await(controller->removeQueueItemAt(49));
    // Index 49 is the last of the 50 entries and not the one playing, so the removal changes the
    // queue without starting another load.
    EXPECT_EQ(queueRebuilds.count(), 1);
    EXPECT_EQ(handler.queue().size(), 49);
}

TEST_F(PlayerControllerTest, TheMediaSessionHoldsTheStatesQueueAndTheCurrentPlaceInIt) {
    make();
    QList<PlayableItem> queue;
    for (int i = 0; i < 1000; ++i) {
        queue.append(video(QStringLiteral("Q%1").arg(i), i + 1));
    }
    await(controller->setQueue(queue, 600));
    ASSERT_TRUE(state().isPlaying);
    // The session was given the state's own list: no entry was converted for it.
    EXPECT_TRUE(handler.queue().isSharedWith(state().queue));
    EXPECT_EQ(handler.playbackState().queueIndex, 600);

    await(controller->skipToNext());
    ASSERT_TRUE(state().isPlaying);
    EXPECT_TRUE(handler.queue().isSharedWith(state().queue));
    EXPECT_EQ(handler.playbackState().queueIndex, 601);
    // Entry i was given cid i + 1, so the step from 600 to 601 ends at Q601 with cid 602.
    EXPECT_EQ(handler.mediaItem()->id, "bvid:Q601:cid:602");
}

TEST_F(PlayerControllerTest, TheAudioIsCachedOnceItIsFirstHeard) {
    make();
    await(controller->setQueue({video("A", 1), video("B", 2)}));
    ASSERT_TRUE(state().isPlaying);
    EXPECT_TRUE(backend->cached.isEmpty()) << "before the first sound";
    // Sound is reported twice for one load, and only the first report may hand the entry to the
    // cache.
    Q_EMIT backend->soundStream();
    Q_EMIT backend->soundStream();
    EXPECT_EQ(backend->cached, QStringList({"bvid:A:cid:1"}));

    // A load that is not heard yet leaves nothing behind for the next sound.
    await(controller->skipToQueueIndex(1));
    // Entry B is loaded and left without a sound, so it must not appear in the list. A appears
    // again because its second load is heard anew.
    await(controller->skipToQueueIndex(0));
    Q_EMIT backend->soundStream();
    EXPECT_EQ(backend->cached, QStringList({"bvid:A:cid:1", "bvid:A:cid:1"}));
}

TEST_F(PlayerControllerTest, TheMediaSessionFollowsTheVolumeAndSetsIt) {
    // Stored before make(), because the controller takes its starting volume from the settings and
    // nothing else sets it before the first check.
    await(settings().writeString("player.volume", "0.4"));
    make();
    EXPECT_EQ(handler.volume(), 0.4);
    await(controller->setVolume(0.6));
    EXPECT_EQ(handler.volume(), 0.6);
    // A change that starts in the engine reaches the session too, without a call to setVolume.
    Q_EMIT backend->volumeStream(0.7);
    EXPECT_EQ(handler.volume(), 0.7);

    // The system's volume control.
    await(handler.setVolume(0.25));
    // A volume set on the session travels the other way, through the controller to its state, the
    // engine and the stored setting.
    EXPECT_EQ(state().volume, 0.25);
    EXPECT_EQ(handler.volume(), 0.25);
    EXPECT_EQ(backend->volumes.last(), 0.25);
    // The fallback of -1 lies outside the volumes used here, so a missing setting cannot be taken
    // for a saved one.
    EXPECT_EQ(settings().readDouble("player.volume", -1), 0.25);
}

} // namespace
