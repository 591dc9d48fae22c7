/*
 * Connects the QML comment page to the CommentController of its current target. A target and a
 * container are both needed, and whichever comes last starts follow, which subscribes and
 * schedules the first load. States then arrive in take, which derives the cards, texts and flags,
 * while the invokable methods pass the page's requests to the controller and do nothing without
 * one.
 */
#include "app/feature/comment/ui/comment_page_bridge.h"

#include "app/common/set_and_notify.h"
#include "app/feature/comment/logic/comment_controller.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"

#include <QTimer>

namespace varnette::app {

CommentPageBridge::CommentPageBridge(QObject* parent)
    : CommentPagingBridge(QStringLiteral("CommentPageBridge"), QStringLiteral("the comment page"),
                          QStringLiteral("没有更多评论了"), kLoadMoreDistance, parent) {
    // Derives the texts, labels and flags from the default state, so QML has consistent values
    // before a controller is followed.
    take(m_state);
}

CommentPageBridge::~CommentPageBridge() = default;

void CommentPageBridge::attached(state::ProviderContainer&) {
    follow();
}

void CommentPageBridge::setTarget(const QVariant& target) {
    m_targetValue = target;
    // The exact type is compared, so a value merely convertible to CommentTarget counts as no
    // target.
    if (target.metaType() == QMetaType::fromType<CommentTarget>()) {
        m_target = target.value<CommentTarget>();
    } else {
        m_target = std::nullopt;
    }
    Q_EMIT targetChanged();
    // Without a container there is nothing to follow yet; attached calls follow later with the
    // target stored here.
    if (container()) {
        follow();
    }
}

void CommentPageBridge::follow() {
    // The old controller and its pending load are let go first, so with the target cleared nothing
    // is followed and a timer already queued does nothing.
    m_controller.reset();
    m_loadScheduled = false;
    if (!container() || !m_target) {
        return;
    }
    m_controller.follow(
        *container(), commentControllerProvider(*m_target),
        [this](const std::optional<CommentState>&, const CommentState& next) { take(next); });
    // After the page's first frame.
    m_loadScheduled = true;
    // If the target changes from A to B before the timers fire, two are queued: the first loads B
    // and clears the flag, the second finds it false. The context object this cancels the timer
    // when the bridge is destroyed.
    QTimer::singleShot(0, this, [this] {
        if (m_loadScheduled) {
            m_loadScheduled = false;
            loadInitial();
        }
    });
}

void CommentPageBridge::take(const CommentState& next) {
    // Stored before the signals go out, because replyArgs and toggleSort read m_state and may be
    // called by a handler.
    m_state = next;
    m_comments.update(next.items);
    using B = CommentPageBridge;
    // Hot or pinned comments alone count as something to show here, while the empty text below
    // looks only at the listed items.
    const bool nothingToShow = next.items.isEmpty() && next.hotItems.isEmpty() && !next.topItem;
    showPaging(commentPagingOf(next, nothingToShow));
    setAndNotify(this, m_topCard,
                 next.topItem
                     ? QVariant::fromValue(commentCardData(*next.topItem, CommentCardPlace::pinned))
                     : QVariant(),
                 &B::topCardChanged);
    QVariantList hotCards;
    for (const CommentItem& item : next.hotItems) {
        hotCards.append(QVariant::fromValue(commentCardData(item, CommentCardPlace::list)));
    }
    setAndNotify(this, m_hotCards, hotCards, &B::hotCardsChanged);
    const QString emptyText = !next.items.isEmpty() ? QString()
                              : next.isReadOnly ? QStringLiteral("当前评论区为只读状态")
                                                : QStringLiteral("还没有评论");
    setAndNotify(this, m_emptyText, emptyText, &B::emptyTextChanged);
    setAndNotify(this, m_sortLabel, labelOf(next.sort), &B::sortLabelChanged);
    // With a single order on offer there is nothing to switch to, and toggleSort relies on this
    // flag.
    setAndNotify(this, m_sortEnabled, offeredSorts(next.supportedSorts).size() > 1,
                 &B::sortEnabledChanged);
    setAndNotify(this, m_isRefreshing, next.isRefreshing, &B::isRefreshingChanged);
}

QString CommentPageBridge::title() const {
    const QString trimmed = m_target ? m_target->title.trimmed() : QString();
    return trimmed.isEmpty() ? QStringLiteral("评论") : trimmed;
}

void CommentPageBridge::loadInitial() {
    if (CommentController* comments = m_controller.get()) {
        // A call from QML cannot await the task, so it is handed to spawn with a name.
        async::spawn(comments->loadInitial(), QStringLiteral("CommentPage.loadInitial"));
    }
}

void CommentPageBridge::refresh() {
    if (CommentController* comments = m_controller.get()) {
        async::spawn(comments->refresh(), QStringLiteral("CommentPage.refresh"));
    }
}

void CommentPageBridge::loadNextPage() {
    if (CommentController* comments = m_controller.get()) {
        async::spawn(comments->loadNextPage(), QStringLiteral("CommentPage.loadNextPage"));
    }
}

void CommentPageBridge::toggleSort() {
    CommentController* comments = m_controller.get();
    if (!comments || !sortEnabled()) {
        return;
    }
    async::spawn(comments->changeSort(nextSortOf(m_state.sort, m_state.supportedSorts)),
                 QStringLiteral("CommentPage.changeSort"));
}

// Returns an invalid QVariant without a target, for an unknown list name, for an index out of
// range and for a comment without replies.
QVariant CommentPageBridge::replyArgs(const QString& list, int index) const {
    if (!m_target) {
        return {};
    }
    std::optional<CommentItem> item;
    // The hot cards are built from m_state.hotItems in the same order, so a card's index is also
    // its item's; itemAt checks the range for the list.
    if (list == QLatin1String("hot") && index >= 0 && index < m_state.hotItems.size()) {
        item = m_state.hotItems.at(index);
    } else if (list == QLatin1String("list")) {
        item = m_comments.itemAt(index);
    }
    if (!item || item->replyCount < 1) {
        return {};
    }
    return QVariant::fromValue(CommentReplySheetArgs{*m_target, *item});
}

} // namespace varnette::app
