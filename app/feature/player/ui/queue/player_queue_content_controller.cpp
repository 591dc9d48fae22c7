/*
 * Carries the queue view's actions to the player and closes the frame around the view. Play,
 * remove and clear are spawned as coroutines, while reordering and mode changes go straight to the
 * bridge. Play closes the frame before it skips; remove and clear change the queue first. The view
 * can be destroyed while a task is suspended, so the tasks hold guarded pointers across their
 * awaits.
 */
#include "app/feature/player/ui/queue/player_queue_content_controller.h"

#include "app/common/app_logger.h"
#include "app/common/overlay/desktop_side_panels.h"
#include "app/feature/player/logic/player_controller.h"
#include "app/feature/player/ui/player_bridge.h"
#include "app/feature/player/ui/queue/player_queue_texts.h"
#include "platform/async/spawn.h"

#include <QPointer>
#include <exception>

namespace varnette::app {

PlayerQueueContentController::PlayerQueueContentController(QObject* parent)
    : PlayerQueueContentController(PlayerBridge::instance(), parent) {}

PlayerQueueContentController::PlayerQueueContentController(PlayerBridge& bridge, QObject* parent)
    : QObject(parent)
    , m_bridge(bridge) {
    // The summary is made of the queue's length and its mode, so a change of either has to
    // announce it.
    connect(&m_bridge, &PlayerBridge::queueModeChanged, this,
            &PlayerQueueContentController::summaryChanged);
    connect(m_bridge.queue(), &PlayerQueueModel::countChanged, this,
            &PlayerQueueContentController::summaryChanged);
}

void PlayerQueueContentController::setInSidePanel(bool inSidePanel) {
    if (m_inSidePanel == inSidePanel) {
        return;
    }
    m_inSidePanel = inSidePanel;
    Q_EMIT inSidePanelChanged();
}

QString PlayerQueueContentController::summary() const {
    return queueSummaryText(m_bridge.queue()->rowCount(),
                            static_cast<PlayerQueueMode>(m_bridge.queueMode()));
}

QString PlayerQueueContentController::detailOf(const QVariant& item) const {
    // A variant that can't be converted yields a default-constructed item, not an error.
    return queueRowDetail(item.value<PlayableItem>());
}

void PlayerQueueContentController::play(int index) {
    async::spawn(playAt(index), QStringLiteral("playing a queue entry"));
}

void PlayerQueueContentController::remove(int index) {
    async::spawn(removeAt(index), QStringLiteral("removing a queue entry"));
}

void PlayerQueueContentController::clear() {
    async::spawn(clearAll(), QStringLiteral("clearing the queue"));
}

void PlayerQueueContentController::reorder(int from, int to) {
    if (from != to) {
        m_bridge.reorderQueueItem(from, to);
    }
}

void PlayerQueueContentController::toggleMode() {
    m_bridge.toggleQueueMode();
}

QCoro::Task<> PlayerQueueContentController::playAt(int index) {
    // Closing the frame may destroy this controller, so the guard is on the bridge and nothing
    // after the await touches a member.
    QPointer<PlayerBridge> bridge(&m_bridge);
    co_await closeFrame();
    // Looked up only after the close; with no bridge or no controller by then, the task ends
    // without playing.
    if (PlayerController* player = bridge ? bridge->controller() : nullptr) {
        co_await player->skipToQueueIndex(index);
    }
}

QCoro::Task<> PlayerQueueContentController::removeAt(int index) {
    QPointer<PlayerQueueContentController> self(this);
    PlayerController* player = m_bridge.controller();
    if (!player) {
        co_return;
    }
    co_await player->removeQueueItemAt(index);
    // The view is tested first, since closeFrame needs it alive. Removing one of three entries
    // leaves the frame open.
    if (self && player->state().queue.isEmpty()) {
        co_await closeFrame();
    }
}

QCoro::Task<> PlayerQueueContentController::clearAll() {
    QPointer<PlayerQueueContentController> self(this);
    // Without a controller the clearing is skipped but the frame still closes, unlike in removeAt.
    if (PlayerController* player = m_bridge.controller()) {
        co_await player->clearQueue();
    }
    if (self) {
        co_await closeFrame();
    }
}

QCoro::Task<> PlayerQueueContentController::closeFrame() {
    // The panel's close is awaited, so a caller resumes after it; the sheet only gets a signal.
    if (m_inSidePanel) {
        co_await DesktopSidePanels::instance()->close(kPanelTag);
    } else {
        Q_EMIT closeRequested();
    }
}

} // namespace varnette::app
