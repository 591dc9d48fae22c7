// The player controller's transport, volume, track ends, resume rule, restore and shutdown.
#include "tests/app/feature/player/controller/player_controller_fixture.h"

#include "app/feature/player/data/persisted_queue_conversions.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace varnette::app;
using namespace varnette::app::testing;
using std::chrono::microseconds;
using std::chrono::milliseconds;
namespace audio = varnette::audio;

namespace {

// Drives a PlayerController against a fake backend and a real save and load of the queue, and
// checks both the visible state and what was stored. Tests build the controller with make(), send
// commands, and play the engine's part by emitting positions and track ends. A command that can
// finish is awaited; one that a held resolution blocks is launched with start() and watched with
// waitFor(). Tests that loop over cases store their data before make() and dispose and reset the
// controller at the end, so that each case begins with a new controller over the same storage.
PlayerState positioned(std::optional<milliseconds> duration, milliseconds position,
                       bool active = true) {
    PlayerState state;
    state.queue = {video("A", 1)};
    // Without the index the queue still holds an item but no entry is current, which is the last
    // case of the table below and expects 0.
    if (active) {
        state.currentQueueIndex = 0;
    }
    if (duration) {
        state.duration = *duration;
    }
    state.position = position;
    return state;
}

// With a track of 200 s, 2.9 s counts as the start and gives 0, while exactly 3 s is kept. At 198
// s only 2 s remain, so it gives 0; at 197.9 s the remaining 2.1 s are enough to keep it. With an
// unknown duration even 1 s is kept, so the start rule depends on the duration too.
TEST(ResumePositionTest, FollowsTheStartAndEndRules) {
    struct Case {
        std::optional<milliseconds> duration;
        milliseconds position;
        bool active;
        qint64 expected;
    };
    const milliseconds track{200'000};
    const QList<Case> cases{
        {track, milliseconds{2'900}, true, 0},
        {track, milliseconds{3'000}, true, 3000},
        {track, milliseconds{198'000}, true, 0},
        {track, milliseconds{197'900}, true, 197900},
        {std::nullopt, milliseconds{5'000}, true, 5000},
        {std::nullopt, milliseconds{1'000}, true, 1000},
        {track, milliseconds{5'000}, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolveResumePositionMs(positioned(c.duration, c.position, c.active)), c.expected)
            << c.position.count();
    }
}

// toggleMute returns the volume it has just set: 0.6 becomes 0.0, then 0.6 again. The fallback of
// -1 is no possible volume, so a setting that was never written cannot pass the last check.
TEST_F(PlayerControllerTest, MuteRemembersTheVolume) {
    make();
    await(controller->setVolume(0.6));
    EXPECT_EQ(await(controller->toggleMute()), 0.0);
    EXPECT_EQ(state().volume, 0.0);
    EXPECT_EQ(await(controller->toggleMute()), 0.6);
    EXPECT_EQ(settings().readDouble("player.volume", -1), 0.6);
}

TEST_F(PlayerControllerTest, VolumeIsClampedAndAZeroAtStartUnmutesToFull) {
    // Written before make(), because the new controller takes its first volume from the settings.
    await(settings().writeString("player.volume", "0"));
    make();
    EXPECT_EQ(state().volume, 0.0);
    // A controller that starts at 0 has no audible volume to return to, so unmuting gives 1.0 and
    // not 0 again.
    EXPECT_EQ(await(controller->toggleMute()), 1.0);
    await(controller->setVolume(1.5));
    EXPECT_EQ(settings().readDouble("player.volume", -1), 1.0);
    // Clamped to 0.0 on its way to the backend. The toggle after it goes back to 1.0, the clamped
    // result of 1.5, and not to the raw value.
    await(controller->setVolume(-0.2));
    EXPECT_EQ(backend->volumes.last(), 0.0);
    EXPECT_EQ(await(controller->toggleMute()), 1.0);
}

// The texts cover two ways to fail: words that can stand for a floating-point value but are not
// finite, and a text that is no number. The stored text is read as a controller is made, so each
// one needs a controller of its own.
TEST_F(PlayerControllerTest, AStoredVolumeThatIsNoFiniteNumberReadsAsFull) {
    for (const QString text : {"NaN", "inf", "abc"}) {
        await(settings().writeString("player.volume", text));
        PlayerController& player = make();
        EXPECT_EQ(player.state().volume, 1.0) << text.toStdString();
        await(player.dispose());
        controller.reset();
    }
}

TEST_F(PlayerControllerTest, PauseSavesTheResumePositionAndStopSavesZero) {
    make();
    await(controller->setQueue({video("A", 1)}));
    // The position to save comes from the backend's reports, so one has to arrive before the
    // pause; 42 s is then stored as 42000.
    Q_EMIT backend->positionStream(milliseconds{42'000});
    await(controller->pause());
    EXPECT_EQ(repository().load()->resumePositionMs, 42000);
    await(controller->stop());
    EXPECT_EQ(repository().load()->resumePositionMs, 0);
    // A stop is not final: the queue stays, and a play after it starts the current entry again.
    await(controller->play());
    EXPECT_TRUE(state().isPlaying);
}

TEST_F(PlayerControllerTest, TheEndOfATrackFollowsTheQueueMode) {
    make();
    await(controller->setQueue({video("A", 1), video("B", 2)}, 1));
    // Sequence: the last entry is followed by the first; the skip ends once it is saved.
    Q_EMIT backend->playerStateStream({true, audio::AudioProcessingState::completed});
    // The end arrives as a signal and the skip runs on the event loop, so the test polls. Waiting
    // for the saved index as well keeps the skip from still being under way when the mode changes
    // below.
    ASSERT_TRUE(waitFor([&] {
        return state().currentQueueIndex == 0 && state().isPlaying &&
               repository().load()->currentQueueIndex == 0;
    }));

    // Single repeat: the same source plays again from the start, without a reload.
    controller->setQueueMode(PlayerQueueMode::singleRepeat);
    // Both counters are taken before the second end, so a rise in plays belongs to the repeat and
    // an unchanged number of sources shows that nothing was reloaded.
    const qsizetype sources = backend->sources.size();
    const int plays = backend->plays;
    Q_EMIT backend->playerStateStream({true, audio::AudioProcessingState::completed});
    ASSERT_TRUE(waitFor([&] { return !backend->seeks.isEmpty() && backend->plays > plays; }));
    EXPECT_EQ(backend->seeks.last(), microseconds{0});
    EXPECT_EQ(backend->sources.size(), sources);
    EXPECT_TRUE(state().isPlaying);
}

// A sounds while B is held in resolution. If A's end were taken for the end of B, the queue would
// move on to C: the index would be 2 and C would have been resolved.
TEST_F(PlayerControllerTest, AnEndWhileTheNextEntryLoadsIsIgnored) {
    make();
    await(controller->setQueue({video("A", 1), video("B"), video("C", 3)}));
    // This entry was made without a cid, so its key is the bvid alone, unlike the keys of A and C.
    backend->heldResolutions.insert("bvid:B");
    start(controller->skipToQueueIndex(1));
    ASSERT_TRUE(waitFor([&] { return state().isLoading; }));
    // The previous source still sounds and ends now.
    Q_EMIT backend->playerStateStream({true, audio::AudioProcessingState::completed});
    // Gives a handler of the end signal its turn while B is still held; releasing B first would no
    // longer test an end during the load.
    runDueEvents();
    backend->release("bvid:B");
    ASSERT_TRUE(waitFor([&] { return state().isPlaying && !state().isLoading; }));
    // A wrong extra skip could still be running when B starts to play, so the started tasks have
    // to finish before the index is checked.
    ASSERT_TRUE(startedTasksEnd());
    EXPECT_EQ(state().currentQueueIndex, 1);
    EXPECT_FALSE(backend->resolved.contains("bvid:C:cid:3"));
}

// Both ends of the queue wrap around: previous from index 0 gives 2, and next from 2 gives 0.
TEST_F(PlayerControllerTest, SkipsFollowTheQueueOrder) {
    make();
    await(controller->setQueue({video("A", 1), video("B", 2), video("C", 3)}));
    await(controller->skipToPrevious());
    EXPECT_EQ(state().currentQueueIndex, 2);
    await(controller->skipToNext());
    EXPECT_EQ(state().currentQueueIndex, 0);
    // A second skip while the first still loads is ignored.
    backend->heldResolutions.insert("bvid:B:cid:2");
    // Not awaited, since it cannot end before B is released. The second skip is awaited and
    // returns during the hold; had it counted, the index would end at 2 and not at 1.
    start(controller->skipToNext());
    await(controller->skipToNext());
    backend->release("bvid:B:cid:2");
    ASSERT_TRUE(waitFor([&] { return state().isPlaying; }));
    EXPECT_EQ(state().currentQueueIndex, 1);
}

TEST_F(PlayerControllerTest, TogglePlaybackPlaysWhenPausedAndPausesWithASave) {
    make();
    // The last argument loads the entry without playing it, so the single play counted below comes
    // from the toggle.
    await(controller->setQueue({video("A", 1)}, 0, std::nullopt, false));
    await(controller->togglePlayback());
    EXPECT_TRUE(state().isPlaying);
    EXPECT_EQ(backend->plays, 1);
    Q_EMIT backend->positionStream(milliseconds{42'000});
    await(controller->togglePlayback());
    EXPECT_FALSE(state().isPlaying);
    EXPECT_EQ(repository().load()->resumePositionMs, 42000);
}

// A new queue is in sequence mode, so three toggles go through the other two modes and back to the
// start. The queue is set first because the check reads a stored queue for each mode.
TEST_F(PlayerControllerTest, ToggleQueueModeCyclesAndSavesEachMode) {
    make();
    await(controller->setQueue({video("A", 1)}));
    for (const PlayerQueueMode mode :
         {PlayerQueueMode::singleRepeat, PlayerQueueMode::shuffle, PlayerQueueMode::sequence}) {
        controller->toggleQueueMode();
        EXPECT_EQ(state().queueMode, mode);
        // toggleQueueMode returns nothing to await, and its save ends later than the change of
        // state; hence the state is checked at once and the store by polling.
        EXPECT_TRUE(waitFor([&] { return repository().load()->queueMode == mode; }))
            << toString(mode).toStdString();
    }
}

TEST_F(PlayerControllerTest, SetQueueModeWithTheSameModeChangesNothing) {
    make();
    await(controller->setQueue({video("A", 1)}));
    const PlayerState before = state();
    controller->setQueueMode(PlayerQueueMode::sequence);
    EXPECT_EQ(state(), before);
}

// The backend is given three sources: the first load, the quality switch and the change of
// preference. The switch has to pass the reported 10 s as the start of the new source, or the
// track would begin again, and it must not turn a paused player into a playing one.
TEST_F(PlayerControllerTest, AQualitySwitchWhilePausedReloadsAtTheSamePosition) {
    make();
    await(controller->setQueue({video("A", 1)}, 0, std::nullopt, false));
    Q_EMIT backend->positionStream(milliseconds{10'000});
    await(controller->switchCurrentAudioQuality(30216));
    EXPECT_TRUE(state().isReady);
    EXPECT_FALSE(state().isPlaying);
    EXPECT_EQ(backend->sourceStarts.last(), milliseconds{10'000});
    await(controller->setAudioQualityPreference(PlayerAudioQualityPreference::hires));
    EXPECT_EQ(preference, PlayerAudioQualityPreference::hires);
    EXPECT_EQ(backend->sources.size(), 3);
}

TEST_F(PlayerControllerTest, ARestoreIsReadyPausedAtTheSavedPositionAndRecordsNothing) {
    make();
    await(controller->setQueue({video("A", 1), video("B", 2)}, 1, QStringLiteral("list")));
    Q_EMIT backend->positionStream(milliseconds{42'000});
    await(controller->pause());
    await(controller->dispose());
    controller.reset();

    // The first controller played, which may have left entries here; they are cleared so that the
    // check below sees only what the restore records.
    recorded.clear();
    make();
    await(controller->restoreFromPersistence());
    EXPECT_EQ(state().currentQueueIndex, 1);
    EXPECT_TRUE(state().isReady);
    EXPECT_FALSE(state().isPlaying);
    EXPECT_EQ(state().queueSourceLabel, "list");
    EXPECT_EQ(backend->sourceStarts.last(), milliseconds{42'000});
    EXPECT_TRUE(recorded.isEmpty());
    // Ready and paused has to mean that play was never called, not that it was called and then
    // paused.
    EXPECT_EQ(backend->plays, 0);
}

// The queue A, B saved with B current.
void saveQueueOfAAndBAtB(PlayerQueueLocalRepository repository) {
    PlayerQueueToSave queue;
    queue.queue = {video("A", 1), video("B", 2)};
    queue.currentQueueIndex = 1;
    await(repository.save(queue));
}

// A place saved at 25:00 with an old time stamp, so that a test can tell when it is saved again.
void saveSnapshotAt25Minutes(PlayerQueueLocalRepository repository) {
    PersistedPlaybackQueue saved;
    saved.queue = {fromPlayableItem(video("A", 1))};
    saved.currentQueueIndex = 0;
    // 25 min × 60 s × 1000 ms, the value that the later checks compare with.
    saved.resumePositionMs = 1'500'000;
    saved.savedAtEpochMs = 1;
    await(repository.save(saved));
}

// In each case the engine has not reached the saved place, because the load failed or has not
// ended. A save that took the engine's own position would replace 25:00 with 0, so the controller
// has to carry the restored position into its next save, whichever command causes it.
TEST_F(PlayerControllerTest, ARestoreThatDidNotLoadKeepsTheSavedPlaceForTheNextSave) {
    enum class Restore { offline, stillLoading };
    const struct {
        const char* name;
        Restore restore;
        std::function<void(PlayerController&)> save;
    } cases[] = {
        {"offline, quit", Restore::offline, [](PlayerController& c) { await(c.shutdown()); }},
        {"offline, pause", Restore::offline, [](PlayerController& c) { await(c.pause()); }},
        {"offline, mode change", Restore::offline,
         [](PlayerController& c) { c.setQueueMode(PlayerQueueMode::shuffle); }},
        {"loading, quit", Restore::stillLoading, [](PlayerController& c) { await(c.shutdown()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        saveSnapshotAt25Minutes(repository());
        make();
        if (c.restore == Restore::offline) {
            backend->unavailableCodes.insert("bvid:A:cid:1", 0);
            const qsizetype toastsBefore = toasts().size();
            await(controller->restoreFromPersistence());
            // A failed restore shows the failure and stores nothing; nobody asked for that
            // load, so no toast.
            EXPECT_EQ(state().statusHint, PlayerStatusHint::error);
            EXPECT_EQ(state().position, std::chrono::minutes(25));
            EXPECT_EQ(toasts().size(), toastsBefore);
            EXPECT_EQ(repository().load()->savedAtEpochMs, 1);
        } else {
            backend->heldResolutions.insert("bvid:A:cid:1");
            start(controller->restoreFromPersistence());
            ASSERT_TRUE(waitFor([&] { return state().isLoading; }));
        }
        c.save(*controller);
        // The old stamp of 1 has to go first. Otherwise the position check would pass on the
        // untouched snapshot, even if the command had saved nothing.
        ASSERT_TRUE(waitFor([&] { return repository().load()->savedAtEpochMs != 1; }));
        EXPECT_EQ(repository().load()->resumePositionMs, 1'500'000);

        backend->heldResolutions.clear();
        // Only the loading case starts a task, so looking at the last one is enough. It has to end
        // before the controller is reset, as it still runs inside it.
        ASSERT_TRUE(waitFor([&] { return pending.empty() || pending.back().isReady(); }));
        await(controller->dispose());
        controller.reset();
    }
}

// Follows the current item through two steps. Showing the saved entry gives B at once, unless the
// user already has a queue with C. The restore then confirms B from the stored queue, removes it
// when nothing is stored, or leaves C alone.
TEST_F(PlayerControllerTest, TheSavedCurrentEntryShowsUntilTheRestoreTakesItsPlace) {
    SavedQueueCurrentEntry saved;
    saved.item = fromPlayableItem(video("B", 2));
    saved.index = 1;
    saved.queueSourceLabel = QStringLiteral("list");
    const struct {
        const char* name;
        bool stored;
        bool queuedFirst;
        std::optional<QString> shown;
        std::optional<QString> restored;
    } cases[] = {
        {"the saved queue restored", true, false, "bvid:B:cid:2", "bvid:B:cid:2"},
        {"no saved queue after all", false, false, "bvid:B:cid:2", std::nullopt},
        {"a queue the user started first", true, true, "bvid:C:cid:3", "bvid:C:cid:3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored) {
            saveQueueOfAAndBAtB(repository());
        } else {
            await(repository().clear());
        }
        make();
        if (c.queuedFirst) {
            await(controller->setQueue({video("C", 3)}, 0, std::nullopt, false));
        }
        // Counted after any queue of the user's own, so the one extra item is the announcement of
        // the saved entry.
        const qsizetype told = session.items.size();
        controller->showSavedCurrentEntry(saved);
        // Fatal, because the next line reads the item without a check of its own.
        ASSERT_EQ(state().currentItem.has_value(), c.shown.has_value());
        EXPECT_EQ(state().currentItem->stableId(), *c.shown);
        if (!c.queuedFirst) {
            // The bar and the media session show it, the controls wait for the queue.
            EXPECT_FALSE(state().hasQueue());
            EXPECT_EQ(state().queueSourceLabel, "list");
            ASSERT_EQ(session.items.size(), told + 1);
            EXPECT_EQ(session.items.last()->title, "title B");
        }

        await(controller->restoreFromPersistence());
        ASSERT_EQ(state().currentItem.has_value(), c.restored.has_value());
        if (c.restored) {
            EXPECT_EQ(state().currentItem->stableId(), *c.restored);
            EXPECT_TRUE(state().hasQueue());
        }
        await(controller->dispose());
        controller.reset();
    }
}

// The saved entry shows, with its play button, before the start-up restores its queue: a play
// pressed then is kept for the restore, and a pause after it takes it back.
TEST_F(PlayerControllerTest, APlayPressedBeforeTheRestoreIsPlayedByIt) {
    SavedQueueCurrentEntry saved;
    saved.item = fromPlayableItem(video("B", 2));
    saved.index = 1;
    const struct {
        const char* name;
        bool pauseAfter;
        bool plays;
    } cases[] = {
        {"play", false, true},
        {"play, then pause", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        saveQueueOfAAndBAtB(repository());
        make();
        recorded.clear();
        controller->showSavedCurrentEntry(saved);
        await(controller->play());
        if (c.pauseAfter) {
            await(controller->pause());
        }
        // No queue exists yet, so the play is only remembered; nothing may be loaded before the
        // restore.
        EXPECT_TRUE(backend->sources.isEmpty());

        await(controller->restoreFromPersistence());
        EXPECT_EQ(state().currentQueueIndex, 1);
        EXPECT_EQ(state().isPlaying, c.plays);
        EXPECT_EQ(backend->plays > 0, c.plays);
        // The kept play counts as a real one and is recorded once; after the pause the restore
        // loads the entry silently and records nothing.
        EXPECT_EQ(recorded.size(), c.plays ? 1 : 0);
        await(controller->dispose());
        controller.reset();
    }
}

// Before the restore the controller's own queue is empty. If one of these commands saved it, the
// stored A and B would be lost and the restore would find nothing.
TEST_F(PlayerControllerTest, ACommandBeforeTheRestoreKeepsTheSavedQueue) {
    const struct {
        const char* name;
        std::function<void(PlayerController&)> command;
    } cases[] = {
        {"pause", [](PlayerController& c) { await(c.pause()); }},
        {"stop", [](PlayerController& c) { await(c.stop()); }},
        {"mode change", [](PlayerController& c) { c.setQueueMode(PlayerQueueMode::shuffle); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        saveQueueOfAAndBAtB(repository());
        make();
        c.command(*controller);
        // The mode change cannot be awaited, so a save it might have begun gets its turn here,
        // before the store is checked.
        runDueEvents();
        EXPECT_TRUE(repository().load().has_value());

        await(controller->restoreFromPersistence());
        EXPECT_EQ(state().queue.size(), 2);
        EXPECT_EQ(state().currentQueueIndex, 1);
        await(controller->dispose());
        controller.reset();
    }
}

// The store holds A at 25:00 while the user has already brought in B. The restore has to give way
// in all three cases, also while B is still loading. Enqueuing into an empty queue makes B current
// without playing it, while playNext starts it.
TEST_F(PlayerControllerTest, TheRestoreLeavesAQueueTheUserStartedBeforeIt) {
    const struct {
        const char* name;
        std::function<void()> use;
        bool playing;
    } cases[] = {
        {"a queue still loading",
         [this] {
             backend->heldResolutions.insert("bvid:B:cid:2");
             start(controller->setQueue({video("B", 2)}));
             // A fatal failure leaves only this lambda; the loop below still goes on with the
             // case.
             ASSERT_TRUE(waitFor([&] { return state().isLoading; }));
         },
         true},
        {"an enqueued item", [this] { await(controller->enqueue({video("B", 2)})); }, false},
        {"an item to play next", [this] { await(controller->playNext(video("B", 2))); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        saveSnapshotAt25Minutes(repository());
        make();
        c.use();
        const qsizetype resolutions = backend->resolved.size();
        await(controller->restoreFromPersistence());
        EXPECT_EQ(stableIds(state().queue), QStringList{"bvid:B:cid:2"});
        // An unchanged count shows that the restore did not even ask for A, not merely that its
        // result was dropped.
        EXPECT_EQ(backend->resolved.size(), resolutions);

        backend->heldResolutions.clear();
        // Waits until B has replaced A in the store as well, so the user's queue is also what the
        // next start would find.
        EXPECT_TRUE(waitFor([&] {
            const auto saved = repository().load();
            return !state().isLoading && saved && saved->queue.first().bvid == "B";
        }));
        EXPECT_EQ(state().currentItem->stableId(), "bvid:B:cid:2");
        EXPECT_EQ(state().isPlaying, c.playing);
        await(controller->dispose());
        controller.reset();
    }
}

// The restore of A is held while the command runs. Play, pause and seek keep A and decide how it
// starts: 25:00 for the first two, 60 s for the seek. A skip or a new queue replaces it, and their
// entry starts at 0.
TEST_F(PlayerControllerTest, ACommandWhileTheRestoreLoadsWins) {
    const struct {
        const char* name;
        std::function<void(PlayerController&)> command;
        QString current;
        bool playing;
        microseconds position;
    } cases[] = {
        {"play", [](PlayerController& c) { await(c.play()); }, "bvid:A:cid:1", true,
         milliseconds{1'500'000}},
        {"pause", [](PlayerController& c) { await(c.pause()); }, "bvid:A:cid:1", false,
         milliseconds{1'500'000}},
        {"seek", [](PlayerController& c) { await(c.seek(milliseconds{60'000})); }, "bvid:A:cid:1",
         false, milliseconds{60'000}},
        {"skip", [](PlayerController& c) { await(c.skipToNext()); }, "bvid:B:cid:2", true,
         microseconds{0}},
        {"a new queue", [](PlayerController& c) { await(c.setQueue({video("C", 3)})); },
         "bvid:C:cid:3", true, microseconds{0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PersistedPlaybackQueue saved;
        saved.queue = {fromPlayableItem(video("A", 1)), fromPlayableItem(video("B", 2))};
        saved.currentQueueIndex = 0;
        saved.resumePositionMs = 1'500'000;
        await(repository().save(saved));
        make();
        backend->heldResolutions.insert("bvid:A:cid:1");
        start(controller->restoreFromPersistence());
        ASSERT_TRUE(waitFor([&] { return state().isLoading; }));
        c.command(*controller);
        // Released only after the command, so that A's late answer has the chance to overwrite the
        // command's result if the controller let it.
        backend->release("bvid:A:cid:1");
        ASSERT_TRUE(waitFor([&] {
            return std::all_of(pending.begin(), pending.end(),
                               [](const QCoro::Task<void>& task) { return task.isReady(); });
        }));
        EXPECT_EQ(state().currentItem->stableId(), c.current);
        EXPECT_TRUE(state().isReady);
        EXPECT_EQ(state().isPlaying, c.playing);
        // The engine starts the entry where the user left it.
        EXPECT_EQ(backend->sourceStarts.last(), c.position);
        EXPECT_EQ(state().position, c.position);
        await(controller->dispose());
        controller.reset();
        // The next case waits for every task in this list, so it must hold only its own.
        pending.clear();
    }
}

TEST_F(PlayerControllerTest, ShutdownStopsSavesAndDisposesOnce) {
    make();
    await(controller->setQueue({video("A", 1)}));
    // The second call has to do nothing: the backend is still disposed once, and the handler no
    // longer points to the controller.
    await(controller->shutdown());
    await(controller->shutdown());
    EXPECT_EQ(backend->disposes, 1);
    EXPECT_EQ(backend->stops, 2); // shutdown's stop and the disposal's
    EXPECT_EQ(handler.target(), nullptr);
}

} // namespace
