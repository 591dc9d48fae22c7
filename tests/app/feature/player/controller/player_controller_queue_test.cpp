// The player controller's queue operations and loads, over the fake backend; an edit over a
// store that refuses to write is undone and told.
#include "tests/app/feature/player/controller/player_controller_fixture.h"
#include "tests/support/log_capture.h"

#include <functional>
#include <gtest/gtest.h>

using namespace varnette::app;
using namespace varnette::app::testing;
using std::chrono::microseconds;

namespace {

// Drives the controller's queue edits and loads, mostly by comparing its state with what the fake
// backend, the media handler and the saved snapshot saw. An entry without a cid gains 900 when it
// loads, so "bvid:A" turning into "bvid:A:cid:900" shows which entries were loaded. To catch a
// load midway, a test holds an id in heldResolutions, starts the operation without awaiting it,
// acts, and then releases the id. startedTasksEnd() is needed before checking that a stale load
// did nothing, since its task may finish later than the newer one.
TEST_F(PlayerControllerTest, SetQueueDropsRepeatsAndStartsTheFirstOccurrence) {
    make();
    PlayableItem again = video("A");
    again.title = "A again";
    await(controller->setQueue({video("A"), video("B"), again}, 2));

    EXPECT_EQ(stableIds(state().queue), (QStringList{"bvid:A:cid:900", "bvid:B"}));
    EXPECT_EQ(state().currentQueueIndex, 0);
    EXPECT_EQ(state().currentItem->title, "title A");
    EXPECT_TRUE(state().isReady);
    EXPECT_TRUE(state().isPlaying);
    EXPECT_FALSE(state().isLoading);
    EXPECT_EQ(recorded.size(), 1);
    ASSERT_TRUE(repository().load());
    EXPECT_EQ(repository().load()->currentQueueIndex, 0);
}

TEST_F(PlayerControllerTest, AQueueWithoutRepeatsIsTakenAsGivenWithoutACopyOfItsItems) {
    // The item's resolution is held below so that the list is compared while the load is still
    // under way.
    make();
    const QList<PlayableItem> items{video("A"), video("B"), video("C")};
    backend->heldResolutions.insert("bvid:B");
    start(controller->setQueue(items, 1));
    // Equal data pointers mean the queue shares the caller's list. setQueue runs up to its first
    // suspension when called, so the queue is already in the state here.
    EXPECT_EQ(state().queue.sharedList().constData(), items.constData());
    EXPECT_EQ(state().currentItem->stableId(), "bvid:B");
    backend->release("bvid:B");
    ASSERT_TRUE(waitFor([&] { return state().isPlaying; }));
}

// Each load completes its entry beside the list set, which a long queue would otherwise copy
// whole at each track: the queue keeps sharing that list, while its readers, the media session
// and the saved snapshot see the completed entries.
TEST_F(PlayerControllerTest, ATrackChangeLeavesTheQueueSharingTheListSet) {
    make();
    QList<PlayableItem> items;
    // Entries carry no cid, so each load has something to complete, which is what could force a
    // copy of the list.
    for (int n = 0; n < 10000; ++n) {
        items.append(video(QString::number(n)));
    }
    await(controller->setQueue(items));
    await(controller->skipToNext());

    EXPECT_EQ(state().queue.sharedList().constData(), items.constData());
    // Entries 0 and 1 have been loaded and read as completed, while entry 2 still has no cid,
    // though all three come from the untouched shared list.
    EXPECT_EQ(stableIds(state().queue).mid(0, 3),
              (QStringList{"bvid:0:cid:900", "bvid:1:cid:900", "bvid:2"}));
    EXPECT_EQ(state().queue[1], *state().currentItem);
    EXPECT_TRUE(handler.queue().isSharedWith(state().queue));
    const std::optional<PersistedPlaybackQueue> saved = repository().load();
    ASSERT_TRUE(saved);
    // The snapshot must hold the completed entries as well, not the bare ones of the shared list.
    EXPECT_EQ(saved->queue[0].cid, 900);
    EXPECT_EQ(saved->queue[1].cid, 900);
    EXPECT_FALSE(saved->queue[2].cid);
}

TEST_F(PlayerControllerTest, StartIndexIsClampedIntoTheList) {
    // With three entries the valid indexes are 0 to 2: 10 becomes 2, which is C, and -5 becomes 0,
    // which is A.
    const QList<std::pair<int, QString>> cases{{10, "bvid:C:cid:900"}, {-5, "bvid:A:cid:900"}};
    make();
    for (const auto& [startIndex, expected] : cases) {
        await(controller->setQueue({video("A"), video("B"), video("C")}, startIndex));
        EXPECT_EQ(state().currentItem->stableId(), expected) << startIndex;
    }
}

TEST_F(PlayerControllerTest, AnEmptySetQueueTakesNoGenerationSoTheRunningLoadFinishes) {
    make();
    backend->heldResolutions.insert("bvid:A");
    start(controller->setQueue({video("A")}));
    // If this empty call counted as a newer queue, A's result would be dropped on release and
    // playback would never start.
    await(controller->setQueue({}));
    backend->release("bvid:A");
    ASSERT_TRUE(waitFor([&] { return state().isPlaying; }));
    EXPECT_EQ(state().currentItem->stableId(), "bvid:A:cid:900");
}

TEST_F(PlayerControllerTest, ALoadOvertakenByANewerQueueWritesNothing) {
    // Where the newer queue still holds the old entry, only the generation tells the old
    // load that it is stale.
    const struct {
        // In the second case A is still queued, so finding the entry by id would not expose the
        // old load. Its id must stay "bvid:A" without a cid.
        QList<PlayableItem> newer;
        QStringList queue;
    } cases[] = {
        {{video("B")}, {"bvid:B:cid:900"}},
        {{video("B"), video("A")}, {"bvid:B:cid:900", "bvid:A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queue.join(' ').toStdString());
        make();
        backend->heldResolutions.insert("bvid:A");
        start(controller->setQueue({video("A")}));
        await(controller->setQueue(c.newer));
        backend->release("bvid:A");
        // Waits for the overtaken task too; checking earlier could pass simply because it had not
        // yet woken.
        ASSERT_TRUE(startedTasksEnd());
        EXPECT_EQ(stableIds(state().queue), c.queue);
        EXPECT_EQ(backend->sources, QStringList{"bvid:B:cid:900"});
        // Each round builds its own controller, so this one is shut down before make() replaces
        // it.
        await(controller->dispose());
        controller.reset();
    }
}

TEST_F(PlayerControllerTest, UnavailableEntriesAreEachTriedOnceWithOneToast) {
    make();
    for (const QString id : {"bvid:A", "bvid:B", "bvid:C"}) {
        // A nonzero site code lets the player move on to the next entry; the next test uses 0,
        // which does not.
        backend->unavailableCodes.insert(id, -404);
    }
    const QStringList toastsBefore = toasts();
    // A fails, then B, then C, and with nothing left the load ends on index 2. The only toast
    // names A, the first failure, while the state's error names C, the entry it stopped at.
    await(controller->setQueue({video("A"), video("B"), video("C")}));

    EXPECT_EQ(backend->resolved, (QStringList{"bvid:A", "bvid:B", "bvid:C"}));
    EXPECT_EQ(toasts().size() - toastsBefore.size(), 1);
    EXPECT_EQ(toasts().last(), "unavailable bvid:A");
    EXPECT_EQ(state().currentQueueIndex, 2);
    EXPECT_EQ(state().statusHint, PlayerStatusHint::error);
    EXPECT_EQ(state().errorMessage, "unavailable bvid:C");
    EXPECT_FALSE(state().isLoading);
}

TEST_F(PlayerControllerTest, AFailureWithoutASiteCodeToastsOnceAndDoesNotSkip) {
    make();
    backend->unavailableCodes.insert("bvid:A", 0);
    const qsizetype toastsBefore = toasts().size();
    await(controller->setQueue({video("A"), video("B")}));
    // B was never resolved, so the player stayed on A instead of skipping.
    EXPECT_EQ(backend->resolved, QStringList{"bvid:A"});
    ASSERT_EQ(toasts().size(), toastsBefore + 1);
    EXPECT_EQ(toasts().last(), "unavailable bvid:A");
    EXPECT_EQ(state().errorMessage, "unavailable bvid:A");
    // play retries the failed entry.
    backend->unavailableCodes.clear();
    await(controller->play());
    EXPECT_TRUE(state().isPlaying);
    EXPECT_EQ(state().currentQueueIndex, 0);
}

TEST_F(PlayerControllerTest, AFailedLoadSilencesThePreviousItemAndLeavesTheQueueUsable) {
    make();
    await(controller->setQueue({video("A")}));
    // Gives A nonzero positions, so the zeros checked below show a reset and not values that were
    // never set.
    Q_EMIT backend->positionStream(std::chrono::seconds(30));
    Q_EMIT backend->bufferedPositionStream(std::chrono::seconds(50));
    ASSERT_TRUE(state().isPlaying);
    // Counted here because the first load may have stopped the engine too; only the difference
    // matters.
    const int stopsBefore = backend->stops;

    backend->unavailableCodes.insert("bvid:B", 0);
    await(controller->setQueue({video("B"), video("C")}));

    EXPECT_EQ(state().currentItem->stableId(), "bvid:B");
    EXPECT_EQ(state().statusHint, PlayerStatusHint::error);
    EXPECT_EQ(state().position, microseconds{0});
    EXPECT_EQ(state().bufferedPosition, microseconds{0});
    // The engine still held A's source: it is stopped, so A neither sounds on nor reports
    // itself ready and playing under B.
    EXPECT_EQ(backend->stops, stopsBefore + 1);
    EXPECT_FALSE(state().isPlaying);
    EXPECT_FALSE(state().isReady);
    // A failed entry still counts as settled: its load is over, although it is not ready.
    EXPECT_TRUE(state().hasSettledEntry());

    // Next leaves the failed entry for the next one.
    await(controller->skipToNext());
    EXPECT_EQ(state().currentItem->stableId(), "bvid:C:cid:900");
    EXPECT_TRUE(state().isPlaying);
}

TEST_F(PlayerControllerTest, EnqueueIntoAnEmptyQueuePreparesTheFirstItemPaused) {
    make();
    // Enqueuing loads the first item but does not start it, and an item that was only prepared
    // does not enter the recent list.
    await(controller->enqueue({video("A"), video("B")}));
    EXPECT_TRUE(state().isReady);
    EXPECT_FALSE(state().isPlaying);
    EXPECT_EQ(backend->plays, 0);
    EXPECT_TRUE(recorded.isEmpty());

    // Entries already queued change nothing.
    const PlayerState before = state();
    await(controller->enqueue({video("B")}));
    EXPECT_EQ(state(), before);
}

TEST_F(PlayerControllerTest, PlayNextMovesOrInsertsAfterTheCurrentEntry) {
    make();
    // The entries have their cids already, so loading leaves the ids alone and the lists below
    // show only the moves.
    await(controller->setQueue({video("A", 1), video("B", 2), video("C", 3)}));
    await(controller->playNext(video("C", 3)));
    EXPECT_EQ(stableIds(state().queue),
              (QStringList{"bvid:A:cid:1", "bvid:C:cid:3", "bvid:B:cid:2"}));
    // D is new, so it is inserted at index 1, giving A, D, C, B.
    await(controller->playNext(video("D", 4)));
    EXPECT_EQ(state().queue[1].stableId(), "bvid:D:cid:4");
    // The current entry moves one place later and stays current.
    await(controller->playNext(video("A", 1)));
    EXPECT_EQ(state().queue[1].stableId(), "bvid:A:cid:1");
    EXPECT_EQ(state().currentQueueIndex, 1);
    // One source in total: moving entries around the current one never reloads it.
    EXPECT_EQ(backend->sources.size(), 1);
}

TEST_F(PlayerControllerTest, ReorderDuringALoadWritesTheResultAtTheEntrysNewPlace) {
    make();
    backend->heldResolutions.insert("bvid:A");
    start(controller->setQueue({video("A"), video("B", 2), video("C", 3)}));
    // The target is a slot counted before A is taken out. Slot 3 lies past the last entry, so A
    // lands at index 2 once the others have closed up.
    await(controller->reorderQueueItem(0, 3));
    backend->release("bvid:A");
    ASSERT_TRUE(waitFor([&] { return state().isPlaying; }));
    // The load began with A at index 0. Writing its result there would have put A's completed
    // entry over B.
    EXPECT_EQ(stableIds(state().queue),
              (QStringList{"bvid:B:cid:2", "bvid:C:cid:3", "bvid:A:cid:900"}));
    EXPECT_EQ(state().currentQueueIndex, 2);
}

TEST_F(PlayerControllerTest, PlayNextOfAQueuedEntryDuringALoadKeepsTheLoadOnItsEntry) {
    make();
    await(controller->setQueue({video("A", 1), video("B"), video("C", 3)}));
    backend->heldResolutions.insert("bvid:B");
    start(controller->skipToQueueIndex(1));
    ASSERT_TRUE(waitFor([&] { return state().isLoading; }));
    // A moves behind the loading entry, which takes index 0.
    await(controller->playNext(video("A", 1)));
    backend->release("bvid:B");
    // A was playing before the skip, so isPlaying alone might be true too early; the load must be
    // over as well.
    ASSERT_TRUE(waitFor([&] { return state().isPlaying && !state().isLoading; }));
    EXPECT_EQ(stableIds(state().queue),
              (QStringList{"bvid:B:cid:900", "bvid:A:cid:1", "bvid:C:cid:3"}));
    EXPECT_EQ(state().currentQueueIndex, 0);
}

TEST_F(PlayerControllerTest, RemovingAnotherEntryDuringALoadRestartsItAtItsNewIndex) {
    make();
    backend->heldResolutions.insert("bvid:B");
    start(controller->setQueue({video("A", 1), video("B"), video("C", 3)}, 1));
    ASSERT_TRUE(waitFor([&] { return state().isLoading; }));
    // Started, not awaited: B is still held, so the load this sets off cannot finish before the
    // release below.
    start(controller->removeQueueItemAt(0));
    // The old load is dropped and the entry loads again at its new index.
    ASSERT_TRUE(waitFor([&] { return backend->resolved.count("bvid:B") == 2; }));
    EXPECT_EQ(state().currentQueueIndex, 0);
    backend->release("bvid:B");
    ASSERT_TRUE(waitFor([&] { return state().isPlaying; }));
    EXPECT_EQ(state().currentQueueIndex, 0);
    EXPECT_EQ(state().currentItem->stableId(), "bvid:B:cid:900");
    EXPECT_FALSE(state().isLoading);
}

TEST_F(PlayerControllerTest, StopDuringALoadClearsLoadingAndPlayLoadsAgain) {
    make();
    backend->heldResolutions.insert("bvid:A");
    start(controller->setQueue({video("A")}));
    await(controller->stop());
    EXPECT_FALSE(state().isLoading);
    EXPECT_FALSE(state().statusHint.has_value());
    // The resolution arrives after the stop. Its result must not reach the engine, hence the empty
    // source list below.
    backend->release("bvid:A");
    ASSERT_TRUE(startedTasksEnd());
    EXPECT_TRUE(backend->sources.isEmpty());
    await(controller->play());
    EXPECT_TRUE(state().isPlaying);
}

TEST_F(PlayerControllerTest, AQueueSetWhileAClearStopsTheEngineWins) {
    make();
    await(controller->setQueue({video("A", 1)}));
    // Keeps the clear suspended in the engine's stop, so that the new queue is set in the middle
    // of it.
    backend->holdStops = true;
    start(controller->clearQueue());
    await(controller->setQueue({video("B", 2)}));
    backend->holdStops = false;
    // The last started task is the clear. Once it resumes it must see that a newer queue exists
    // and leave the state, the handler and the snapshot alone.
    ASSERT_TRUE(waitFor([&] { return pending.back().isReady(); }));

    EXPECT_EQ(stableIds(state().queue), QStringList{"bvid:B:cid:2"});
    EXPECT_TRUE(state().isPlaying);
    EXPECT_EQ(handler.queue().size(), 1);
    ASSERT_TRUE(repository().load());
    EXPECT_EQ(repository().load()->queue.first().bvid, "B");
}

TEST_F(PlayerControllerTest, ClearQueueEmptiesThePlayerAndDropsTheRunningLoad) {
    make();
    // The label is set so that its absence from the expected state below shows that the clear
    // drops it.
    await(controller->setQueue({video("A", 1)}, 0, QStringLiteral("list")));
    controller->setQueueMode(PlayerQueueMode::shuffle);
    await(controller->setVolume(0.4));
    backend->heldResolutions.insert("bvid:B:cid:2");
    start(controller->setQueue({video("B", 2)}));
    ASSERT_TRUE(waitFor([&] { return state().isLoading; }));

    await(controller->clearQueue());
    backend->release("bvid:B:cid:2");
    ASSERT_TRUE(startedTasksEnd());
    // Queue mode and volume belong to the player and outlive the queue; every other field is back
    // at its default.
    PlayerState empty;
    empty.queueMode = PlayerQueueMode::shuffle;
    empty.volume = 0.4;
    EXPECT_EQ(state(), empty);
    EXPECT_FALSE(repository().load());
    EXPECT_TRUE(handler.queue().isEmpty());
    EXPECT_FALSE(handler.mediaItem());
    EXPECT_FALSE(backend->sources.contains("bvid:B:cid:2"));
}

// The engine's last steps of the stopped source can still be on their way after a clear.
TEST_F(PlayerControllerTest, EngineStepsAfterAClearLeaveTheEmptyPlayerEmpty) {
    make();
    await(controller->setQueue({video("A", 1)}));
    await(controller->clearQueue());
    const PlayerState cleared = state();

    // A duration or position taken in now would give the empty player values that belong to no
    // entry.
    Q_EMIT backend->durationStream(std::chrono::seconds(200));
    Q_EMIT backend->positionStream(std::chrono::seconds(30));
    Q_EMIT backend->bufferedPositionStream(std::chrono::seconds(60));
    runDueEvents();
    EXPECT_EQ(state(), cleared);
    EXPECT_FALSE(handler.mediaItem());
}

TEST_F(PlayerControllerTest, ReplaceCurrentQueueItemPlaysTheNewItemInTheEntrysPlace) {
    make();
    // Without a queue the item becomes the queue.
    await(controller->replaceCurrentQueueItem(video("C", 3)));
    EXPECT_EQ(stableIds(state().queue), QStringList{"bvid:C:cid:3"});
    EXPECT_TRUE(state().isPlaying);

    // Set up paused, so the isPlaying checked at the end comes from the later operations and not
    // from this one.
    await(controller->setQueue({video("A", 1), video("B"), video("D", 4)}, 0,
                               QStringLiteral("list"), false));
    backend->heldResolutions.insert("bvid:B");
    start(controller->skipToQueueIndex(1));
    ASSERT_TRUE(waitFor([&] { return state().isLoading; }));
    // Replacing the entry that loads: its load gives way to the new item's.
    await(controller->replaceCurrentQueueItem(video("C", 3)));
    backend->release("bvid:B");
    ASSERT_TRUE(startedTasksEnd());
    EXPECT_EQ(stableIds(state().queue),
              (QStringList{"bvid:A:cid:1", "bvid:C:cid:3", "bvid:D:cid:4"}));
    // The replacement keeps index 1 and the source label; only the entry changes.
    EXPECT_EQ(state().currentQueueIndex, 1);
    EXPECT_EQ(state().queueSourceLabel, "list");
    EXPECT_TRUE(state().isPlaying);
    EXPECT_FALSE(backend->sources.contains("bvid:B:cid:900"));
    EXPECT_EQ(recorded.last().stableId(), "bvid:C:cid:3");
}

TEST_F(PlayerControllerTest, AnExpiredRememberedStreamIsResolvedOnceMore) {
    make();
    await(controller->setQueue({video("A", 1), video("B", 2)}));
    await(controller->skipToQueueIndex(1));
    backend->expiredOnce.insert("bvid:A:cid:1");
    await(controller->skipToQueueIndex(0));
    EXPECT_TRUE(state().isPlaying);
    EXPECT_FALSE(state().hasError());
    // One resolution for the first load, one for the skip back that yields the expired stream, and
    // one for the retry that plays.
    EXPECT_EQ(backend->resolved.count("bvid:A:cid:1"), 3);
}

TEST_F(PlayerControllerTest, AFailedSaveAfterAStartKeepsPlaying) {
    make();
    // With its box closed, the snapshot can no longer be written.
    await(snapshotBox->close());
    await(controller->setQueue({video("A", 1)}));
    EXPECT_TRUE(state().isPlaying);
    EXPECT_TRUE(state().isReady);
    EXPECT_FALSE(state().hasError());
    const int sourcesBefore = int(backend->sources.size());
    await(controller->play());
    // The failed save did not mark the load as failed: play() goes on with the source the engine
    // has and sets no new one.
    EXPECT_EQ(backend->sources.size(), sourcesBefore);
}

TEST_F(PlayerControllerTest, RemovingTheOnlyEntryClearsTheQueueAndTheSnapshot) {
    make();
    await(controller->setQueue({video("A", 1)}));
    // Makes sure a snapshot existed, so its absence at the end is due to the removal.
    ASSERT_TRUE(repository().load());
    await(controller->removeQueueItemAt(0));
    EXPECT_FALSE(state().hasQueue());
    EXPECT_FALSE(repository().load());
}

TEST_F(PlayerControllerTest, RemovingTheCurrentPausedEntryLoadsItsSuccessorPaused) {
    make();
    await(controller->setQueue({video("A", 1), video("B", 2)}, 0, std::nullopt, false));
    await(controller->removeQueueItemAt(0));
    // B slides into index 0 and is loaded in A's stead, but stays paused because A was.
    EXPECT_EQ(state().currentItem->stableId(), "bvid:B:cid:2");
    EXPECT_TRUE(state().isReady);
    EXPECT_FALSE(state().isPlaying);
}

// Adds a store whose writes fail on demand: while `failing` is set, the writer returns -1 instead
// of writing.
class PlayerControllerSavingTest : public PlayerControllerTest {
protected:
    PlayerControllerSavingTest() {
        reopenStore([this](QFile& file, qint64 offset, QByteArrayView bytes) -> qint64 {
            return failing ? -1 : writeAtOffset(file, offset, bytes);
        });
        // The store was reopened with the new writer, so the boxes the base constructor opened
        // have to be opened again on it.
        open(QStringLiteral("prefs"));
        snapshotBox = open(QStringLiteral("player_queue_snapshot"));
    }

    bool failing = false;
};

TEST_F(PlayerControllerSavingTest, AnEditThatWasNotSavedIsUndoneAndToldOnce) {
    make();
    await(controller->setQueue({video("A", 1), video("B", 2), video("C", 3)}));
    const QStringList stored = stableIds(state().queue);
    const QString told = QStringLiteral("播放队列未能保存");
    ASSERT_FALSE(toasts().contains(told));
    // Each edit would visibly change the queue or its mode: the reorder, for one, makes C, A, B. A
    // match with `stored` afterwards therefore means that it was undone.
    const struct {
        const char* name;
        std::function<void(PlayerController&)> edit;
    } edits[] = {
        {"reorder", [](PlayerController& c) { await(c.reorderQueueItem(2, 0)); }},
        {"enqueue", [](PlayerController& c) { await(c.enqueue({video("D", 4)})); }},
        {"play next", [](PlayerController& c) { await(c.playNext(video("D", 4))); }},
        {"remove", [](PlayerController& c) { await(c.removeQueueItemAt(2)); }},
        {"mode", [](PlayerController& c) { c.setQueueMode(PlayerQueueMode::shuffle); }},
    };
    varnette::testing::LogCapture log;
    // Set only after the first queue was saved, so the store holds a good snapshot to compare
    // with.
    failing = true;
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        e.edit(*controller);
        // setQueueMode returns nothing to await, so its undoing is waited for on the event loop
        // like the others.
        EXPECT_TRUE(waitFor([&] {
            return stableIds(state().queue) == stored &&
                   state().queueMode == PlayerQueueMode::sequence;
        }));
        // Undoing an edit must not disturb playback: A stays current and goes on playing.
        EXPECT_EQ(state().currentQueueIndex, 0);
        EXPECT_EQ(state().currentItem->stableId(), "bvid:A:cid:1");
        EXPECT_TRUE(state().isPlaying);
        QStringList saved;
        const auto snapshot = repository().load();
        ASSERT_TRUE(snapshot);
        for (const PersistedPlayableItem& item : snapshot->queue) {
            saved.append(toPlayableItem(item).stableId());
        }
        // The store still has the last queue that was written, so state and snapshot agree again.
        EXPECT_EQ(saved, stored);
    }
    // Five failures in a row give the user one toast, while the log gets a line for each of them.
    EXPECT_EQ(toasts().count(told), 1);
    EXPECT_EQ(log.appLines().filter(QStringLiteral("[Store] 播放队列 was not saved")).size(),
              qsizetype(std::size(edits)));
    failing = false;
}

} // namespace
