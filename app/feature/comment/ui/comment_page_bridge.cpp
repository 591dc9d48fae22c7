#include "app/feature/comment/ui/comment_page_bridge.h"

#include "app/common/screen_container.h"
#include "app/feature/comment/logic/comment_controller.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"

#include <QTimer>

namespace varnette::app {

CommentPageBridge::CommentPageBridge(QObject* parent)
    : CommentPagingBridge(QStringLiteral("没有更多评论了"), kLoadMoreDistance, parent) {}

CommentPageBridge::~CommentPageBridge() = default;

void CommentPageBridge::componentComplete() {
    m_complete = true;
    if (state::ProviderContainer* container = ScreenContainer::current()) {
        attach(*container);
    } else {
        m_logger.i(QStringLiteral("No state container to attach the comment page to"));
    }
}

void CommentPageBridge::attach(state::ProviderContainer& container) {
    m_container = &container;
    follow();
}

void CommentPageBridge::setTarget(const QVariant& target) {
    m_targetValue = target;
    if (target.metaType() == QMetaType::fromType<CommentTarget>()) {
        m_target = target.value<CommentTarget>();
    } else {
        m_target = std::nullopt;
    }
    Q_EMIT targetChanged();
    if (m_container) {
        follow();
    }
}

void CommentPageBridge::follow() {
    m_subscription = {};
    m_loadScheduled = false;
    if (!m_container || !m_target) {
        return;
    }
    m_subscription = m_container->listen(
        commentControllerProvider(*m_target),
        [this](const std::optional<CommentState>&, const CommentState& next) { take(next); },
        {.fireImmediately = true});
    // After the page's first frame.
    m_loadScheduled = true;
    QTimer::singleShot(0, this, [this] {
        if (m_loadScheduled) {
            m_loadScheduled = false;
            loadInitial();
        }
    });
}

CommentController* CommentPageBridge::controller() const {
    if (!m_container || !m_target || !m_subscription.isActive()) {
        return nullptr;
    }
    return &m_container->read(commentControllerProvider(*m_target));
}

void CommentPageBridge::take(const CommentState& next) {
    m_state = next;
    m_comments.update(next.items);
    Q_EMIT changed();
}

QString CommentPageBridge::title() const {
    const QString trimmed = m_target ? m_target->title.trimmed() : QString();
    return trimmed.isEmpty() ? QStringLiteral("评论") : trimmed;
}

bool CommentPageBridge::nothingToShow() const {
    return m_state.items.isEmpty() && m_state.hotItems.isEmpty() && !m_state.topItem;
}

CommentPaging CommentPageBridge::paging() const {
    return commentPagingOf(m_state, nothingToShow());
}

QVariant CommentPageBridge::topCard() const {
    return m_state.topItem ? QVariant(commentCardData(*m_state.topItem, CommentCardPlace::pinned))
                           : QVariant();
}

QVariantList CommentPageBridge::hotCards() const {
    QVariantList cards;
    for (const CommentItem& item : m_state.hotItems) {
        cards.append(commentCardData(item, CommentCardPlace::list));
    }
    return cards;
}

QString CommentPageBridge::emptyText() const {
    if (!m_state.items.isEmpty()) {
        return {};
    }
    return m_state.isReadOnly ? QStringLiteral("当前评论区为只读状态")
                              : QStringLiteral("还没有评论");
}

void CommentPageBridge::loadInitial() {
    if (CommentController* comments = controller()) {
        async::spawn(comments->loadInitial(), QStringLiteral("CommentPage.loadInitial"));
    }
}

void CommentPageBridge::refresh() {
    if (CommentController* comments = controller()) {
        async::spawn(comments->refresh(), QStringLiteral("CommentPage.refresh"));
    }
}

void CommentPageBridge::loadNextPage() {
    if (CommentController* comments = controller()) {
        async::spawn(comments->loadNextPage(), QStringLiteral("CommentPage.loadNextPage"));
    }
}

void CommentPageBridge::toggleSort() {
    CommentController* comments = controller();
    if (!comments || !sortEnabled()) {
        return;
    }
    async::spawn(comments->changeSort(nextSortOf(m_state.sort, m_state.supportedSorts)),
                 QStringLiteral("CommentPage.changeSort"));
}

QVariant CommentPageBridge::replyArgs(const QString& list, int index) const {
    if (!m_target) {
        return {};
    }
    std::optional<CommentItem> item;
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
