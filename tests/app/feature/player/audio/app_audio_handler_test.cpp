/*
 * Checks the handler between the player and the system's media session, in both directions. Going
 * out, the queue, the current item and playback snapshots become published items and states;
 * coming back, the session's signals become commands on an attached target. The tests drive one
 * side and read what a fake recorded on the other. The last test covers the service that creates
 * the handler from a registered session plugin, which has to be initialized before the handler is
 * asked for.
 */
#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/engine/app_audio_handler.h"
#include "app/feature/player/engine/player_audio_service.h"
#include "platform/async/run_until_done.h"
#include "platform/plugins/plugin_registry.h"
#include "tests/app/feature/player/audio/fake_media_session.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace varnette::app;
using varnette::app::test::FakeCommandTarget;
using varnette::app::test::FakeMediaSession;
using varnette::async::runUntilDone;

namespace {

MediaItem item(QString id, std::optional<std::chrono::microseconds> duration = {}) {
    MediaItem media;
    media.id = id;
    media.title = "title " + id;
    media.duration = duration;
    return media;
}

// Just the bvid is set, so such an entry is known by it: entry b matches the media item with the
// id bvid:b.
PlayableItem entry(QString bvid) {
    PlayableItem playable;
    playable.bvid = bvid;
    return playable;
}

} // namespace

// Compact indices are positions in the controls list of the same row, covering all but stop. With
// both neighbours the list is previous, pause, next, stop and the compact ones are 0, 1, 2;
// without a neighbour its button is left out and the later positions move down.
TEST(AppAudioHandler, ControlsAndCompactIndicesFollowTheNeighboursAndPlaying) {
    using enum MediaAction;
    const struct {
        bool playing, hasPrevious, hasNext;
        QList<MediaAction> controls;
        QList<int> compact;
    } cases[] = {
        {false, false, true, {play, skipToNext, stop}, {0, 1}},
        {true, true, true, {skipToPrevious, pause, skipToNext, stop}, {0, 1, 2}},
        {true, false, false, {pause, stop}, {0}},
        {false, true, false, {skipToPrevious, play, stop}, {0, 1}},
    };
    for (const auto& c : cases) {
        const auto state = buildPlaybackState(
            {.hasNext = c.hasNext, .hasPrevious = c.hasPrevious, .playing = c.playing});
        EXPECT_EQ(state.controls, c.controls);
        EXPECT_EQ(state.compactActionIndices, c.compact);
        // The system actions stay the same in every case, skips included, even where no neighbour
        // exists and no button is shown.
        EXPECT_EQ(state.systemActions,
                  (QList<MediaAction>{seek, seekForward, seekBackward, play, pause, stop,
                                      skipToNext, skipToPrevious}));
    }
}

TEST(AppAudioHandler, SnapshotIsPublishedWithTheQueueIndexOfTheCurrentItem) {
    FakeMediaSession session;
    AppAudioHandler handler(&session);
    handler.updateQueue({entry("a"), entry("b")});
    handler.updateCurrentMediaItem(item("bvid:b"));

    handler.updatePlaybackSnapshot({.bufferedPosition = 9s,
                                    .playing = true,
                                    .position = 4s,
                                    .processingState = MediaProcessingState::ready,
                                    .queueIndex = 1});

    // Setting the queue and the current item published no state; the single one here came from the
    // snapshot.
    ASSERT_EQ(session.states.size(), 1);
    const auto& state = session.states.last();
    EXPECT_EQ(state, handler.playbackState());
    EXPECT_EQ(state.queueIndex, 1);
    EXPECT_EQ(state.position, 4s);
    EXPECT_EQ(state.bufferedPosition, 9s);
    EXPECT_TRUE(state.playing);
    EXPECT_EQ(state.processingState, MediaProcessingState::ready);

    // This item isn't in the queue and the next snapshot gives no index, so the published index
    // must be empty and not the 1 from before.
    handler.updateCurrentMediaItem(item("z"));
    handler.updatePlaybackSnapshot({});
    EXPECT_EQ(handler.playbackState().queueIndex, std::nullopt);
}

TEST(AppAudioHandler, ANewDurationRepublishesTheCurrentItemOnlyWhenItDiffers) {
    FakeMediaSession session;
    AppAudioHandler handler(&session);
    handler.updateCurrentMediaItem(item("a", 10s));
    ASSERT_EQ(session.items.size(), 1);

    // An equal duration publishes nothing, and neither does a snapshot without one, which leaves
    // the known 10 seconds in place.
    handler.updatePlaybackSnapshot({.duration = 10s});
    handler.updatePlaybackSnapshot({});
    EXPECT_EQ(session.items.size(), 1);

    // A differing duration sends the whole item again, with its id and title kept and the new
    // length filled in.
    handler.updatePlaybackSnapshot({.duration = 12s});
    ASSERT_EQ(session.items.size(), 2);
    auto expected = item("a", 12s);
    EXPECT_EQ(session.items.last(), expected);
    EXPECT_EQ(handler.mediaItem(), expected);
}

TEST(AppAudioHandler, ClearSessionEmptiesQueueAndCurrentItem) {
    FakeMediaSession session;
    AppAudioHandler handler(&session);
    handler.updateQueue({entry("a")});
    handler.updateCurrentMediaItem(item("a"));

    // Playing with both neighbours would show four controls, so the two left after clearing prove
    // that the state was reset too.
    handler.updatePlaybackSnapshot({.hasNext = true, .hasPrevious = true, .playing = true});

    handler.clearSession();

    EXPECT_TRUE(handler.queue().isEmpty());
    EXPECT_EQ(handler.mediaItem(), std::nullopt);
    // The session is told of the missing item explicitly; otherwise the system would go on showing
    // the old one.
    EXPECT_EQ(session.items.last(), std::nullopt);
    // Nothing is left to skip to or to play.
    EXPECT_EQ(session.states.last().controls,
              (QList<MediaAction>{MediaAction::play, MediaAction::stop}));
    EXPECT_FALSE(session.states.last().playing);
}

TEST(AppAudioHandler, SessionCommandsReachTheTargetAndTheMainButtonFollowsPlaying) {
    FakeMediaSession session;
    AppAudioHandler handler(&session);
    FakeCommandTarget target;

    // Without a target a request is dropped quietly, and it isn't kept for a target attached
    // later: the list below starts with the second request.
    Q_EMIT session.playRequested();
    EXPECT_TRUE(target.commands.isEmpty());

    handler.attachTarget(&target);
    Q_EMIT session.playRequested();
    Q_EMIT session.pauseRequested();
    Q_EMIT session.stopRequested();
    // The target gets the position in microseconds, so 1500 ms is recorded as 1500000.
    Q_EMIT session.seekRequested(1500ms);
    Q_EMIT session.nextRequested();
    Q_EMIT session.previousRequested();
    Q_EMIT session.volumeRequested(0.5);
    // The single button carries no direction, so the handler decides by the last snapshot: play
    // while not playing, pause after the snapshot that says playing.
    Q_EMIT session.playPauseRequested();
    handler.updatePlaybackSnapshot({.playing = true});
    Q_EMIT session.playPauseRequested();

    EXPECT_EQ(target.commands, (QStringList{"play", "pause", "stop", "seek 1500000", "skipToNext",
                                            "skipToPrevious", "volume 0.5", "play", "pause"}));
}

TEST(AppAudioHandler, OnlyTheAttachedTargetDetachesItself) {
    AppAudioHandler handler(nullptr);
    FakeCommandTarget first;
    FakeCommandTarget second;
    handler.attachTarget(&first);

    // Detaching a target that isn't the attached one changes nothing, so an old player going away
    // late can't cut off its successor.
    handler.detachTarget(&second);
    runUntilDone(handler.skipToNext());
    handler.detachTarget(&first);
    // With no target left the skip still completes, and the first target's list keeps its single
    // command.
    runUntilDone(handler.skipToNext());

    EXPECT_EQ(first.commands, QStringList{"skipToNext"});
    EXPECT_EQ(handler.target(), nullptr);
}

TEST(PlayerAudioService, HandlerBeforeInitializeIsAStateErrorThenInitializeRunsOnce) {
    // The service holds its handler for the whole process, so this needs to run before anything
    // else there initializes it.
    try {
        PlayerAudioService::handler();
        FAIL() << "the handler was there before initialize";
    } catch (const AudioServiceStateError& error) {
        EXPECT_EQ(error.message(), "PlayerAudioService has not been initialized.");
    }

    varnette::plugins::PluginRegistry registry;
    // The registry takes ownership of the fake, and the returned reference is how the test reads
    // what it recorded.
    auto& session = registry.registerPlugin(QStringLiteral("media_session"),
                                            std::make_unique<FakeMediaSession>());
    runUntilDone(PlayerAudioService::initialize(&registry));
    auto* handler = &PlayerAudioService::handler();
    // The second call must neither replace the handler, which others may already hold, nor
    // configure the session again.
    runUntilDone(PlayerAudioService::initialize(&registry));

    EXPECT_EQ(&PlayerAudioService::handler(), handler);
    ASSERT_EQ(session.configs.size(), 1);
    EXPECT_EQ(session.configs.first(), (MediaSessionConfig{"com.example.varnette.channel.audio",
                                                           "Varnette Playback", true}));
    // Shows that the handler is connected to the registered session: an update on it arrives
    // there.
    handler->updateCurrentMediaItem(item("a"));
    EXPECT_EQ(session.items.size(), 1);
}
