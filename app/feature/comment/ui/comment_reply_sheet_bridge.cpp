#include "app/feature/comment/ui/comment_reply_sheet_bridge.h"

#include "app/common/screen_container.h"
#include "app/feature/comment/logic/comment_reply_controller.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"

#include <QTimer>

namespace varnette::app {

CommentReplySheetBridge::CommentReplySheetBridge(QObject* parent)
    : CommentPagingBridge(QStringLiteral("没有更多回复了"), kLoadMoreDistance, parent) {}

CommentReplySheetBridge::~CommentReplySheetBridge() = default;

void CommentReplySheetBridge::componentComplete() {
    if (state::ProviderContainer* container = ScreenContainer::current()) {
        attach(*container);
    } else {
        m_logger.i(QStringLiteral("No state container to attach the reply sheet to"));
    }
}

void CommentReplySheetBridge::attach(state::ProviderContainer& container) {
    m_container = &container;
    follow();
}

void CommentReplySheetBridge::setArgs(const QVariant& args) {
    m_argsValue = args;
    m_args = args.metaType() == QMetaType::fromType<CommentReplySheetArgs>()
                 ? std::optional(args.value<CommentReplySheetArgs>())
                 : std::nullopt;
    if (m_args) {
        m_state = CommentReplyState{};
        m_state.target = m_args->target;
        m_state.rootItem = m_args->rootItem;
    }
    Q_EMIT argsChanged();
    if (m_container) {
        follow();
    }
}

void CommentReplySheetBridge::follow() {
    m_subscription = {};
    if (!m_container || !m_args) {
        return;
    }
    m_subscription = m_container->listen(commentReplyControllerProvider(*m_args),
                                         [this](const std::optional<CommentReplyState>&,
                                                const CommentReplyState& next) { take(next); },
                                         {.fireImmediately = true});
    // After the sheet's first frame.
    QTimer::singleShot(0, this, [this] {
        if (CommentReplyController* replies = controller()) {
            async::spawn(replies->loadInitial(), QStringLiteral("CommentReplySheet.loadInitial"));
        }
    });
}

CommentReplyController* CommentReplySheetBridge::controller() const {
    if (!m_container || !m_args || !m_subscription.isActive()) {
        return nullptr;
    }
    return &m_container->read(commentReplyControllerProvider(*m_args));
}

void CommentReplySheetBridge::take(const CommentReplyState& next) {
    m_state = next;
    m_replies.update(next.items);
    Q_EMIT changed();
}

QVariantMap CommentReplySheetBridge::rootCard() const {
    return commentCardData(m_state.rootItem, CommentCardPlace::sheetRoot);
}

QString CommentReplySheetBridge::countText() const {
    return QString::number(m_state.totalCount) + QStringLiteral(" 条回复");
}

CommentPaging CommentReplySheetBridge::paging() const {
    return commentPagingOf(m_state, m_state.items.isEmpty());
}

void CommentReplySheetBridge::loadNextPage() {
    if (CommentReplyController* replies = controller()) {
        async::spawn(replies->loadNextPage(), QStringLiteral("CommentReplySheet.loadNextPage"));
    }
}

} // namespace varnette::app
