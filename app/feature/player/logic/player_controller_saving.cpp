// The player controller's saves of the user's changes: a failed one is told, and an edit of
// the queue whose save failed is undone, so that the screen shows what is stored.
#include "app/feature/player/logic/player_controller.h"

#include "app/common/unsaved_change_notice.h"

namespace varnette::app {

namespace {

const QString kQueueChange = QStringLiteral("播放队列");

} // namespace

QCoro::Task<bool> PlayerController::saveQueueOrTell() {
    try {
        co_await persistQueueSnapshot();
        co_return true;
    } catch (...) {
        tellUnsavedChange(kQueueChange, std::current_exception());
    }
    co_return false;
}

QCoro::Task<void> PlayerController::saveQueueEdit(PlayerState before) {
    const auto alive = liveness();
    const PlayerState edited = state();
    const bool saved = co_await saveQueueOrTell();
    if (saved || !alive) {
        co_return;
    }
    const PlayerState& now = state();
    // A later change of the queue is newer than the edit and stays.
    if (now.queueMode != edited.queueMode || stableIdsOf(now.queue) != stableIdsOf(edited.queue)) {
        co_return;
    }
    PlayerState next = now;
    next.queue = before.queue;
    next.queueMode = before.queueMode;
    next.currentQueueIndex = before.currentQueueIndex;
    next.currentItem = before.currentItem;
    // The current entry keeps what its load resolved since.
    if (now.currentItem) {
        const qsizetype at = stableIdsOf(before.queue).indexOf(now.currentItem->stableId());
        if (at >= 0) {
            next.queue.replace(at, *now.currentItem);
            next.currentQueueIndex = int(at);
            next.currentItem = now.currentItem;
        }
    }
    m_deps.queueManager.resetForQueue();
    setState(next);
    publishMediaSession();
}

} // namespace varnette::app
