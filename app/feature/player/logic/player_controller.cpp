// The queue operations and the loading core of the player controller.
#include "app/feature/player/logic/player_controller.h"
#include "app/common/failure_text.h"
#include "app/feature/player/logic/player_fresh_entry.h"
#include "app/feature/player/logic/prepared_queue.h"

#include "app/common/toast_util.h"
#include "app/feature/player/data/bili_player_exception.h"
#include "app/feature/player/engine/app_audio_handler.h"
#include "platform/async/spawn.h"

#include <QStringList>
#include <exception>

namespace varnette::app {

using std::chrono::microseconds;

namespace {

// The hints that stand only while a load runs. removeQueueItemAt clears just these when it drops a
// load, so that an error hint is left standing.
bool isLoadingHint(const std::optional<PlayerStatusHint>& hint) {
    return hint == PlayerStatusHint::resolvingAudio || hint == PlayerStatusHint::connectingStream ||
           hint == PlayerStatusHint::loadingCache;
}

// What a failed load step threw, kept so that the handling can await outside the catch.
struct LoadFailure {
    // True only for a BiliPlayerException. Together with a code other than 0 it sends
    // loadQueueIndex on to another entry; every other failure ends at the entry that failed.
    bool isPlayerError = false;
    std::optional<int> code;
    QString message;
};

} // namespace

// Empty when no quality was chosen for the item; the resolution then gets no preferred id.
std::optional<int> PlayerController::rememberedQuality(const PlayableItem& item) const {
    return m_preferredQualityIds.value(item.stableId(), std::nullopt);
}

QCoro::Task<void> PlayerController::setQueue(QList<PlayableItem> items, int startIndex,
                                             std::optional<QString> sourceLabel, bool autoplay) {
    // Named: g++ 12 destroys a temporary of an awaited call twice.
    PreparedQueue prepared = prepareQueue(items, startIndex);
    co_await setPreparedQueue(std::move(prepared), std::move(sourceLabel), autoplay);
}

QCoro::Task<void> PlayerController::setPreparedQueue(PreparedQueue prepared,
                                                     std::optional<QString> sourceLabel,
                                                     bool autoplay) {
    noteUserCommand();
    // An empty list returns before a generation is taken, so what plays or loads now goes on
    // undisturbed.
    if (prepared.items.isEmpty()) {
        co_return;
    }
    m_queueTouched = true;
    // Taken before the state changes, so that a load in flight finds itself outdated at its next
    // check. It is handed on in the options; loadQueueIndex would otherwise take another one.
    const int generation = nextGeneration();
    const QList<PlayableItem>& queue = prepared.items;
    // A start out of range moves to the nearest end: with 3 items, 7 becomes 2 and -1 becomes 0.
    // The bounds are valid only because the empty list has returned above.
    const int start = std::clamp(prepared.startIndex, 0, int(queue.size()) - 1);
    m_preferredQualityIds.clear();
    m_deps.queueManager.resetForQueue();
    PlayerState next = withFreshEntry(state());
    next.queue = queue;
    next.currentQueueIndex = start;
    next.currentItem = queue[start];
    next.queueSourceLabel = sourceLabel;
    setState(next);
    publishMediaSession();
    LoadOptions options;
    options.generation = generation;
    co_await loadQueueIndex(start, autoplay, microseconds{0}, options);
}

QCoro::Task<void> PlayerController::enqueue(QList<PlayableItem> items) {
    noteUserCommand();
    if (items.isEmpty()) {
        co_return;
    }
    // The ids already queued go into the filter with the new items. When nothing is kept, the
    // queue is neither changed nor saved.
    QSet<QString> queued;
    for (const PlayableItem& entry : state().queue) {
        queued.insert(entry.stableId());
    }
    const QList<PlayableItem> kept = dedupeQueueItems(items, std::move(queued));
    if (kept.isEmpty()) {
        co_return;
    }
    m_queueTouched = true;
    QList<PlayableItem> queue = state().queue.toList();
    queue += kept;
    // With an active entry only the list grows. No generation is taken, so the current track, or
    // its load, carries on. Without one the joined list is set as a new queue from its first item,
    // under the same label and without starting to play.
    if (state().hasActiveQueueIndex()) {
        const PlayerState before = state();
        PlayerState next = state();
        next.queue = queue;
        setState(next);
        publishMediaSession();
        co_await saveQueueEdit(before);
        co_return;
    }
    const std::optional<QString> label = state().queueSourceLabel;
    co_await setQueue(queue, 0, label, false);
}

// An item that is already queued is moved, not inserted a second time. A new one goes in behind
// the active entry, or becomes a queue of its own when no entry is active.
QCoro::Task<void> PlayerController::playNext(PlayableItem item) {
    noteUserCommand();
    m_queueTouched = true;
    const QString id = item.stableId();
    const PlayerQueue& queue = state().queue;
    std::optional<int> found;
    for (int i = 0; i < queue.size(); ++i) {
        if (queue[i].stableId() == id) {
            found = i;
            break;
        }
    }
    const bool active = state().hasActiveQueueIndex();
    if (found) {
        int target = 0;
        if (active) {
            const int current = *state().currentQueueIndex;
            // An item from behind the current one goes to the slot right after it: found at 5 with
            // 3 current, the target is 4.
            target = *found >= current ? current + 1 : current;
        }
        co_await reorderQueueItem(*found, target);
        co_return;
    }
    if (active) {
        const PlayerState before = state();
        QList<PlayableItem> queue = state().queue.toList();
        // With the last entry current this index equals the list's size, which insert() takes as
        // an append.
        queue.insert(*state().currentQueueIndex + 1, item);
        PlayerState next = state();
        next.queue = std::move(queue);
        setState(next);
        publishMediaSession();
        co_await saveQueueEdit(before);
        co_return;
    }
    QList<PlayableItem> single{item};
    co_await setQueue(single);
}

QCoro::Task<void> PlayerController::reorderQueueItem(int from, int to) {
    noteUserCommand();
    const int length = int(state().queue.size());
    // `to` may equal the length, meaning the end of the list, whereas `from` must name an existing
    // entry.
    if (from < 0 || from >= length || to < 0 || to > length) {
        co_return;
    }
    const PlayerState before = state();
    const QueueReorderResult result =
        m_deps.queueManager.reorder(state().currentQueueIndex, to, from, state().queue);
    // Only the order and the current index change, and no generation is taken: a running load
    // continues and finds its entry again by id through locateLoadingEntry.
    PlayerState next = state();
    next.queue = result.queue;
    next.currentQueueIndex = result.currentIndex;
    next.currentItem =
        result.currentIndex ? std::optional(result.queue[*result.currentIndex]) : std::nullopt;
    setState(next);
    publishMediaSession();
    co_await saveQueueEdit(before);
}

QCoro::Task<void> PlayerController::removeQueueItemAt(int index) {
    noteUserCommand();
    if (index < 0 || index >= state().queue.size()) {
        co_return;
    }
    const PlayableItem removed = state().queue[index];
    // The item's chosen quality and its resolved entries go with it, so adding it again later
    // starts from a new resolution.
    m_preferredQualityIds.remove(removed.stableId());
    const QueueRemovalResult result =
        m_deps.queueManager.removeAt(state().currentQueueIndex, state().queue, index);
    m_backend.removeResolvedEntryCachesForItem(removed);
    // Removing the last item is a full clear: clearQueue takes its own generation, stops the
    // engine and empties the saved queue.
    if (result.queue.isEmpty()) {
        co_await clearQueue();
        co_return;
    }
    const int generation = nextGeneration();
    const PlayerState before = state();
    const std::optional<int> oldIndex = state().currentQueueIndex;
    // Read before the state is rewritten below, where removing the current entry sets isPlaying to
    // false. It decides whether the entry that takes its place starts to play.
    const bool wasPlaying = state().isPlaying;
    // The new generation drops a load of the entry that stays current; it starts again below.
    const bool interruptedLoad = state().isLoading && !result.removedCurrent;
    PlayerState next = state();
    next.queue = result.queue;
    next.currentQueueIndex = result.currentIndex;
    next.currentItem =
        result.currentIndex ? std::optional(result.queue[*result.currentIndex]) : std::nullopt;
    // These values describe the removed entry and must not show under the one that follows it.
    if (result.removedCurrent) {
        next.audioStream = {};
        next.availableParts = {};
        next.duration = std::nullopt;
        next.position = microseconds{0};
        next.bufferedPosition = microseconds{0};
        next.isReady = false;
        next.isPlaying = false;
        next.statusHint = std::nullopt;
    }
    next.isBuffering = false;
    next.errorMessage = std::nullopt;
    if (interruptedLoad) {
        next.isLoading = false;
        if (isLoadingHint(next.statusHint)) {
            next.statusHint = std::nullopt;
        }
    }
    setState(next);
    publishMediaSession();
    LoadOptions options;
    options.generation = generation;
    // Three outcomes. A removed current entry is followed by a load of its successor from the
    // beginning. An interrupted load starts again with the autoplay and place it had: removing an
    // earlier item while the current one loads at 30 s loads that same entry at 30 s under its new
    // index. Otherwise the track goes on and only the edit is saved.
    if (result.removedCurrent && result.currentIndex && oldIndex) {
        co_await loadQueueIndex(*result.currentIndex, wasPlaying, microseconds{0}, options);
    } else if (interruptedLoad && result.currentIndex) {
        co_await loadQueueIndex(*result.currentIndex, m_loadingAutoplay, m_loadingStart, options);
    } else {
        co_await saveQueueEdit(before);
    }
}

QCoro::Task<void> PlayerController::clearQueue() {
    noteUserCommand();
    m_queueTouched = true;
    // Outdates a running load before the engine is stopped, so that it cannot start sound or write
    // its entry into the state while the stop is awaited.
    const int generation = nextGeneration();
    m_deps.queueManager.resetForQueue();
    m_preferredQualityIds.clear();
    const auto alive = liveness();
    co_await m_backend.stop();
    // A queue set while the engine stopped is newer than this clear.
    if (!alive || !isCurrent(generation)) {
        co_return;
    }
    PlayerState next = withFreshEntry(state());
    next.queue = {};
    next.currentItem = std::nullopt;
    next.currentQueueIndex = std::nullopt;
    next.queueSourceLabel = std::nullopt;
    next.isLoading = false;
    setState(next);
    if (m_deps.audioHandler) {
        m_deps.audioHandler->clearSession();
    }
    // Reached only when no newer command took a generation during the stop; otherwise this would
    // delete what a newer queue had saved.
    co_await m_deps.queueRepository->clear();
}

// Swaps the active entry for another item at the same index and plays it from the beginning, even
// when the player was paused. Without an active entry the item becomes the whole queue.
QCoro::Task<void> PlayerController::replaceCurrentQueueItem(PlayableItem item) {
    noteUserCommand();
    if (!state().hasActiveQueueIndex()) {
        QList<PlayableItem> single{item};
        const std::optional<QString> label = state().queueSourceLabel;
        co_await setQueue(single, 0, label, true);
        co_return;
    }
    const int index = *state().currentQueueIndex;
    const int generation = nextGeneration();
    const PlayableItem old = state().queue[index];
    // What was remembered for the old item is dropped by its id, so the copy is taken before the
    // list is changed.
    m_preferredQualityIds.remove(old.stableId());
    m_backend.removeResolvedEntryCachesForItem(old);
    PlayerState next = withFreshEntry(state());
    next.queue.replace(index, item);
    next.currentItem = item;
    next.currentQueueIndex = index;
    setState(next);
    publishMediaSession();
    LoadOptions options;
    options.generation = generation;
    co_await loadQueueIndex(index, true, microseconds{0}, options);
}

QCoro::Task<void> PlayerController::skipToQueueIndex(int index) {
    noteUserCommand();
    // The current index passes this check too: skipping to the active entry loads it again from
    // the beginning.
    if (index < 0 || index >= state().queue.size()) {
        co_return;
    }
    const int generation = nextGeneration();
    PlayerState next = withFreshEntry(state());
    next.currentItem = state().queue[index];
    next.currentQueueIndex = index;
    setState(next);
    publishMediaSession();
    LoadOptions options;
    options.generation = generation;
    co_await loadQueueIndex(index, true, microseconds{0}, options);
}

// Finds where a loading entry stands now, since the queue may have been reordered or shortened
// during a wait. The current index is tried first because an id may occur twice: for ids a, b, a
// with index 2 current, "a" gives 2 and not 0. Empty when the entry has left the queue.
std::optional<int> PlayerController::locateLoadingEntry(const QString& stableId) const {
    const PlayerState& now = state();
    if (now.hasActiveQueueIndex() && now.queue[*now.currentQueueIndex].stableId() == stableId) {
        return now.currentQueueIndex;
    }
    int index = 0;
    for (const PlayableItem& entry : now.queue) {
        if (entry.stableId() == stableId) {
            return index;
        }
        ++index;
    }
    return std::nullopt;
}

// Answers true when this entry, or one reached by skipping unavailable ones, was loaded and is
// still the current load. An index out of range, a failure and a load overtaken by a newer one all
// answer false.
QCoro::Task<bool> PlayerController::loadQueueIndex(int index, bool autoplay, microseconds start,
                                                   LoadOptions options) {
    if (index < 0 || index >= state().queue.size()) {
        co_return false;
    }
    // A caller that already took a generation passes it in; a second one would outdate the first.
    // It is written back to the options because skipUnavailableQueueItem reads it from there
    // without a check.
    const int generation = options.generation ? *options.generation : nextGeneration();
    options.generation = generation;
    // Copied, since the list may change while the load waits.
    const PlayableItem entry = state().queue[index];
    const QString stableId = entry.stableId();
    logPlayerEvent(QStringLiteral("loadQueueIndex:start"),
                   {{QStringLiteral("generation"), generation},
                    {QStringLiteral("queueIndex"), index},
                    {QStringLiteral("autoplay"), autoplay},
                    {QStringLiteral("stableId"), stableId},
                    {QStringLiteral("title"), entry.title},
                    {QStringLiteral("positionMs"), qint64(start.count() / 1000)}});
    PlayerState next = withFreshEntry(state());
    next.currentItem = entry;
    next.currentQueueIndex = index;
    next.isLoading = true;
    next.statusHint = PlayerStatusHint::resolvingAudio;
    // Until the engine reports from the new source, the entry stands where the load starts
    // it: a save meanwhile, or after a failed load, keeps that place instead of 0.
    next.position = start;
    setState(next);
    publishMediaSession();
    // Kept in members, not only as parameters: runLoad reads them again after its waits and so
    // follows a change made while it loads.
    m_loadingAutoplay = autoplay;
    m_loadingStart = start;

    const auto alive = liveness();
    std::optional<LoadFailure> failure;
    bool started = false;
    try {
        started = co_await runLoad(index, autoplay, start, generation, stableId);
    } catch (const BiliPlayerException& error) {
        failure = LoadFailure{true, error.code(), error.message()};
    } catch (...) {
        failure = LoadFailure{false, std::nullopt, screenFailureText(std::current_exception())};
    }
    // Liveness is tested first, because isCurrent must not be called on a destroyed controller. An
    // overtaken load drops its failure too: the state now belongs to the newer one.
    if (!alive || !isCurrent(generation)) {
        co_return false;
    }
    if (failure) {
        // Only a player error with a code other than 0 moves on to another entry. A missing code,
        // a code of 0 or any other exception stops at this entry and shows the failure.
        if (failure->isPlayerError && failure->code && *failure->code != 0) {
            co_return co_await skipUnavailableQueueItem(autoplay, failure->message, index, stableId,
                                                        std::move(options));
        }
        co_return co_await failCurrentLoad(failure->message, generation, options.persistAfterLoad,
                                           !options.hasShownUnavailableToast);
    }
    // No exception, yet no sound: runLoad gave up because it was overtaken or its entry left the
    // queue.
    if (!started) {
        co_return false;
    }
    if (options.persistAfterLoad) {
        // The audio already plays: a failed save must not turn that into a failure state.
        co_await saveQueueOrTell();
        if (!alive) {
            co_return false;
        }
    }
    publishMediaSession();
    co_return true;
}

// Resolves the entry, gives its source to the engine, writes the result into the state and then
// plays or pauses. After each wait it checks that it still counts and returns false if not.
// `index` is good only for the first read; from then on the entry is found by its id. Failures are
// left to loadQueueIndex.
QCoro::Task<bool> PlayerController::runLoad(int index, bool autoplay, microseconds start,
                                            int generation, QString stableId) {
    const auto alive = liveness();
    // Whether this load is still the one that counts: the controller lives, no newer load
    // started, and (where asked) the entry is still in the queue.
    const auto stillOurs = [&] { return alive && isCurrent(generation); };
    const auto entryStillOurs = [&] { return stillOurs() && locateLoadingEntry(stableId); };
    // Forgets the download still pending for the previous track, which would otherwise be taken
    // for this one's.
    m_cacheOnSound.reset();
    const PlayableItem entry = state().queue[index];
    const std::optional<int> quality = rememberedQuality(entry);
    // Asked before the resolution, which itself remembers the entry: asked afterwards, the answer
    // would be yes for a fresh entry too and the retry below would lose its condition.
    const bool fromMemory = m_backend.hasResolvedEntry(entry, quality);
    ResolvedQueueEntry resolved = co_await m_backend.resolveQueueEntry(entry, quality);
    if (!entryStillOurs()) {
        co_return false;
    }
    auto onStatusHint = [this, alive](PlayerStatusHint hint) {
        if (!alive) {
            return;
        }
        PlayerState next = state();
        next.statusHint = hint;
        setState(next);
    };
    std::optional<microseconds> duration;
    bool retry = false;
    // A seek during the resolution moved the place to start at.
    start = m_loadingStart;
    try {
        const std::optional<QString> label = state().queueSourceLabel;
        duration =
            co_await m_backend.setSourceForEntry(resolved, start, onStatusHint, label, autoplay);
    } catch (...) {
        // Stream addresses expire: a remembered entry may be stale, so resolve it once more.
        if (!fromMemory) {
            // An entry fetched just now is not stale, so its failure goes straight to
            // loadQueueIndex.
            throw;
        }
        retry = true;
    }
    if (retry) {
        if (!entryStillOurs()) {
            co_return false;
        }
        logPlayerEvent(QStringLiteral("loadQueueIndex:memory-entry-retry"),
                       {{QStringLiteral("stableId"), stableId}});
        const PlayerAudioQualityPreference preference = currentPreference();
        // The loader remembers an entry under the key of the requested item and that of the
        // completed one. Both are cleared, or the next resolution could return the same expired
        // address from memory.
        m_backend.clearResolvedEntryCache(entry, preference, quality);
        m_backend.clearResolvedEntryCache(resolved.item, preference, quality);
        // This attempt has no catch around it: a second failure leaves runLoad, so a load retries
        // at most once.
        resolved = co_await m_backend.resolveQueueEntry(entry, quality);
        if (!entryStillOurs()) {
            co_return false;
        }
        start = m_loadingStart;
        const std::optional<QString> label = state().queueSourceLabel;
        duration =
            co_await m_backend.setSourceForEntry(resolved, start, onStatusHint, label, autoplay);
    }
    if (!stillOurs()) {
        co_return false;
    }
    // The engine was opened at `start`. If that was 0 and the user moved to 90 s meanwhile, the
    // two differ and the engine is sent to 90 s before the state is filled.
    if (m_loadingStart != start) {
        // A seek while the engine opened the source.
        co_await m_backend.seek(m_loadingStart);
        if (!stillOurs()) {
            co_return false;
        }
    }
    // Located after the last wait before the state is written, so that the entry lands at its
    // present index, which may differ from `index`.
    const std::optional<int> at = locateLoadingEntry(stableId);
    if (!at) {
        co_return false;
    }
    applyResolvedCurrentEntry(duration, resolved, *at);
    m_deps.queueManager.recordVisit(*at, state().queueMode, state().queue);
    if (autoplay && m_deps.recordRecent) {
        m_deps.recordRecent(resolved.item);
    }
    publishMediaSession();
    // Reads the member, not the parameter, so the latest wish counts. The explicit pause is needed
    // because setSourceForEntry was given `autoplay` and may already have asked the engine to
    // play.
    if (m_loadingAutoplay) {
        co_await m_backend.play();
    } else {
        co_await m_backend.pause();
    }
    if (!stillOurs()) {
        co_return false;
    }
    // Downloaded once it is heard: a second download of the stream beside the engine's own
    // would hold back the first sound.
    m_cacheOnSound = resolved;
    co_return true;
}

void PlayerController::applyResolvedCurrentEntry(std::optional<microseconds> duration,
                                                 const ResolvedQueueEntry& entry, int index) {
    PlayerState next = state();
    // Beside the list, which stays shared with its setter and the screens: a copy of a long
    // queue at each track would cost what the queue holds.
    if (index >= 0 && index < next.queue.size()) {
        next.queue.replace(index, entry.item);
    }
    // The completed item replaces the requested one both here and in the queue, so the two stay
    // the same.
    next.currentItem = entry.item;
    next.audioStream = entry.audioStream;
    next.currentQueueIndex = index;
    next.isLoading = false;
    next.isReady = true;
    // The duration the engine reports comes first, then the one given with the stream; with
    // neither it is unknown, and the previous track's value must not remain.
    if (duration) {
        next.duration = duration;
    } else if (entry.audioStream && entry.audioStream->duration) {
        next.duration = microseconds(*entry.audioStream->duration);
    } else {
        next.duration = std::nullopt;
    }
    next.availableParts = entry.availableParts;
    next.statusHint = std::nullopt;
    next.errorMessage = std::nullopt;
    setState(next);
}

// Goes on to the next entry after an unavailable one. It and loadQueueIndex call each other, and
// the options carry what must survive between them: the generation, the failed ids and whether a
// message was shown. If A and B fail in turn, the set holds A, then A and B, and only A's message
// is shown.
QCoro::Task<bool> PlayerController::skipUnavailableQueueItem(bool autoplay, QString message,
                                                             int failedIndex,
                                                             QString failedStableId,
                                                             LoadOptions options) {
    if (!options.hasShownUnavailableToast) {
        ToastUtil::show(message);
    }
    options.skippedUnavailableStableIds.insert(failedStableId);
    std::optional<int> nextIndex;
    if (state().hasQueue()) {
        nextIndex = m_deps.queueManager.resolveNextAvailableIndex(
            failedIndex, state().queueMode, state().queue, options.skippedUnavailableStableIds);
    }
    // Nothing is left to try, so the last failure becomes the state. It is not announced again,
    // since a message was already shown for this chain.
    if (!nextIndex) {
        co_return co_await failCurrentLoad(message, *options.generation, options.persistAfterLoad,
                                           false);
    }
    options.hasShownUnavailableToast = true;
    // Runs under the same generation, so a newer command ends the whole chain. The place of the
    // failed entry does not carry over: the next one starts at 0.
    co_return co_await loadQueueIndex(*nextIndex, autoplay, microseconds{0}, std::move(options));
}

// Puts the current entry into the error state and answers false in every case, so that callers can
// return its result directly. `persist` also saves the queue; `announce` shows the message only
// together with it.
QCoro::Task<bool> PlayerController::failCurrentLoad(QString message, int generation, bool persist,
                                                    bool announce) {
    const auto alive = liveness();
    // The previous item's source is still set: it must not sound on, nor report positions and
    // a ready state, under the entry that failed.
    try {
        co_await m_backend.stop();
    } catch (...) {
        m_logger.w(QStringLiteral("Stopping the engine after a failed load failed"),
                   std::current_exception());
    }
    // The stop is a wait as well: a load started meanwhile must not have its state overwritten
    // with this error.
    if (!alive || !isCurrent(generation)) {
        co_return false;
    }
    PlayerState next = state();
    next.isLoading = false;
    next.isReady = false;
    next.isPlaying = false;
    next.isBuffering = false;
    next.statusHint = PlayerStatusHint::error;
    next.errorMessage = message;
    next.audioStream = {};
    next.duration = std::nullopt;
    next.availableParts = {};
    // The entry stands where its load started it (the saved place of a restore, else 0).
    next.position = m_loadingStart;
    next.bufferedPosition = microseconds{0};
    setState(next);
    publishMediaSession();
    // The start-up's restore (which saves nothing) fails quietly: nobody asked for that load.
    if (announce && persist) {
        ToastUtil::show(message.trimmed().isEmpty() ? QStringLiteral("播放失败，请稍后重试")
                                                    : message);
    }
    if (persist) {
        co_await persistQueueSnapshot();
    }
    co_return false;
}

// With details generation 3 and queueIndex 1 the text is "[PlayerDebug] loadQueueIndex:start |
// generation=3, queueIndex=1"; without details the bar is left out. A value that QVariant cannot
// turn into a string appears as nothing after its "=".
QString formatPlayerEvent(const QString& event, const QList<QPair<QString, QVariant>>& details) {
    QString text = QStringLiteral("[PlayerDebug] ") + event;
    if (!details.isEmpty()) {
        QStringList parts;
        for (const auto& [key, value] : details) {
            parts.append(key + QLatin1Char('=') + value.toString());
        }
        text += QStringLiteral(" | ") + parts.join(QStringLiteral(", "));
    }
    return text;
}

void PlayerController::logPlayerEvent(const QString& event, const Details& details) const {
    m_logger.d(formatPlayerEvent(event, details));
}

} // namespace varnette::app
