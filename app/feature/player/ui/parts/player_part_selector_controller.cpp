/*
 * Keeps a snapshot of the parts, the current item and the queue, and acts on it when a part is
 * chosen or the other parts are added. setInputs replaces the three values together, refreshes the
 * list model and then signals once; the count, the detail text and the index are worked out from
 * them on each read. Both actions first copy what they need, then close the selector's frame, and
 * only after that look up the player and act on it.
 */
#include "app/feature/player/ui/parts/player_part_selector_controller.h"

#include "app/common/overlay/desktop_side_panels.h"
#include "app/common/toast_util.h"
#include "app/feature/player/logic/player_controller.h"
#include "app/feature/player/ui/player_bridge.h"
#include "platform/async/spawn.h"

#include <QPointer>
#include <QSet>

namespace varnette::app {

namespace {

int partNumber(const PlayableItem& part, int row) {
    // A part's own page wins over the row: page 5 in row 2 is 5, and a part without a page in row
    // 2 is 2.
    return part.page.value_or(row);
}

QString partTitle(const PlayableItem& part, int row) {
    const QString badge = QStringLiteral("P") + QString::number(partNumber(part, row));
    // A page title that is missing or only whitespace leaves the bare badge: page 3 gives "P3 ·
    // Intro" with the title "Intro" and "P3" without one.
    const QString pageTitle = part.pageTitle.value_or(QString()).trimmed();
    return pageTitle.isEmpty() ? badge : badge + QStringLiteral(" · ") + pageTitle;
}

} // namespace

int PlayerPartListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and a row has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant PlayerPartListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case TitleRole:
        return row.title;
    case BadgeRole:
        return row.badge;
    case IsCurrentRole:
        return row.isCurrent;
    default:
        return {};
    }
}

QHash<int, QByteArray> PlayerPartListModel::roleNames() const {
    return {{TitleRole, "title"}, {BadgeRole, "badge"}, {IsCurrentRole, "isCurrent"}};
}

void PlayerPartListModel::update(const QList<PlayableItem>& parts,
                                 const std::optional<PlayableItem>& current) {
    QList<Row> rows;
    rows.reserve(parts.size());
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const PlayableItem& part = parts.at(i);
        // The list's row number: the add-all row comes first.
        const int number = static_cast<int>(i) + 1;
        // The key tells which old and new rows are the same part. The prefix keeps a page from
        // matching a cid with the same digits: cid 12 gives "12", page 12 gives "page:12".
        rows.append(Row{
            .key = part.cid ? QString::number(*part.cid)
                            : QStringLiteral("page:") + QString::number(partNumber(part, number)),
            .title = partTitle(part, number),
            .badge = QStringLiteral("P") + QString::number(partNumber(part, number)),
            .isCurrent = current && part == *current,
        });
    }
    replaceRows(
        m_rows, rows, [](const Row& row) { return row.key; },
        [](const Row& before, const Row& after) -> state::ToldRoles {
            // Rows paired by key with the same title and badge can differ only in the current
            // mark, so that role alone is named.
            if (before.title == after.title && before.badge == after.badge) {
                return QList<int>{IsCurrentRole};
            }
            return QList<int>{};
        });
}

PlayerPartSelectorController::PlayerPartSelectorController(QObject* parent)
    : PlayerPartSelectorController(PlayerBridge::instance(), parent) {}

PlayerPartSelectorController::PlayerPartSelectorController(PlayerBridge& bridge, QObject* parent)
    : QObject(parent)
    , m_bridge(bridge) {}

void PlayerPartSelectorController::captureFromPlayer() {
    // Without a controller the earlier inputs stay and no signal is sent.
    if (PlayerController* player = m_bridge.controller()) {
        const PlayerState& state = player->state();
        setInputs(state.availableParts, state.currentItem, state.queue);
    }
}

void PlayerPartSelectorController::setInputs(QList<PlayableItem> parts,
                                             std::optional<PlayableItem> current,
                                             PlayerQueue queue) {
    m_parts = std::move(parts);
    m_current = std::move(current);
    m_queue = std::move(queue);
    // The model comes before the signal, so a handler of inputsChanged finds rows that match the
    // new parts.
    m_model.update(m_parts, m_current);
    Q_EMIT inputsChanged();
}

QList<PlayableItem> PlayerPartSelectorController::missingParts() const {
    QSet<QString> queued;
    for (const PlayableItem& entry : m_queue) {
        queued.insert(entry.stableId());
    }
    QList<PlayableItem> missing;
    for (const PlayableItem& part : m_parts) {
        // Of three parts, with the first one current and the second queued, only the third is
        // missing. Without a current item the queue alone decides.
        if ((!m_current || part != *m_current) && !queued.contains(part.stableId())) {
            missing.append(part);
        }
    }
    return missing;
}

QString PlayerPartSelectorController::addAllDetail() const {
    const int n = missingCount();
    if (n == 0) {
        return QStringLiteral("其余分P已全部在队列中");
    }
    return QStringLiteral("将 ") + QString::number(n) + QStringLiteral(" 个其余分P追加到当前队列");
}

int PlayerPartSelectorController::currentPartIndex() const {
    if (!m_current) {
        return -1;
    }
    for (qsizetype i = 0; i < m_parts.size(); ++i) {
        if (m_parts.at(i).stableId() == m_current->stableId()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void PlayerPartSelectorController::choose(int partIndex) {
    async::spawn(chooseAt(partIndex), QStringLiteral("switching to a part"));
}

void PlayerPartSelectorController::addAll() {
    // With nothing to add the selector stays open and no toast is shown.
    if (missingCount() > 0) {
        async::spawn(addMissing(), QStringLiteral("adding the other parts"));
    }
}

QCoro::Task<> PlayerPartSelectorController::chooseAt(int partIndex) {
    if (partIndex < 0 || partIndex >= m_parts.size()) {
        co_return;
    }
    // What is needed after the wait is copied into the coroutine here. No member is read after the
    // co_await, so closing the frame may destroy this controller.
    const PlayableItem part = m_parts.at(partIndex);
    const std::optional<PlayableItem> opened = m_current;
    QPointer<PlayerBridge> bridge(&m_bridge);
    co_await closeFrame();
    PlayerController* player = bridge ? bridge->controller() : nullptr;
    if (!player || (opened && part == *opened)) {
        co_return;
    }
    // Another video may have started since the selector opened: its entry is not ours.
    const std::optional<PlayableItem>& now = player->state().currentItem;
    // The cid is not compared, so another part of the same video still passes. A missing item,
    // then or now, ends the switch.
    if (!now || !opened || now->bvid != opened->bvid || now->aid != opened->aid) {
        co_return;
    }
    async::spawn(player->replaceCurrentQueueItem(part), QStringLiteral("replacing the part"));
}

QCoro::Task<> PlayerPartSelectorController::addMissing() {
    // Fixed before the frame closes; the toast counts this same list, so its number is what was
    // handed to enqueue.
    const QList<PlayableItem> missing = missingParts();
    QPointer<PlayerBridge> bridge(&m_bridge);
    co_await closeFrame();
    PlayerController* player = bridge ? bridge->controller() : nullptr;
    if (!player) {
        co_return;
    }
    // Awaited, unlike the replacement in chooseAt, because the toast may only follow a finished
    // enqueue; an exception here skips it.
    co_await player->enqueue(missing);
    // The selector closed before the enqueue, so no row of it is left to check: the toast is
    // the only sign that the parts were added.
    ToastUtil::show(QStringLiteral("已将 ") + QString::number(missing.size()) +
                    QStringLiteral(" 个分P加入队列"));
}

QCoro::Task<> PlayerPartSelectorController::closeFrame() {
    // The side panel's close is awaited. Otherwise the task only emits the signal, and the closing
    // is left to its receiver.
    if (m_inSidePanel) {
        co_await DesktopSidePanels::instance()->close(kPanelTag);
    } else {
        Q_EMIT closeRequested();
    }
}

} // namespace varnette::app
