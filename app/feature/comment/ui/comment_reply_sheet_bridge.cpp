/*
 * Follows the reply controller that belongs to the sheet's args and republishes its states to QML.
 * Following needs both a container and valid args, so whichever of attached() and setArgs() comes
 * second starts it. States then arrive in take(), which fills the reply rows and the shown
 * properties, while a scroll near the end goes back to the controller through loadNextPage().
 */
#include "app/feature/comment/ui/comment_reply_sheet_bridge.h"

#include "app/common/set_and_notify.h"
#include "app/feature/comment/logic/comment_reply_controller.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"

#include <QTimer>

namespace varnette::app {

CommentReplySheetBridge::CommentReplySheetBridge(QObject* parent)
    : CommentPagingBridge(QStringLiteral("CommentReplySheetBridge"),
                          QStringLiteral("the reply sheet"), QStringLiteral("没有更多回复了"),
                          kLoadMoreDistance, parent) {
    show(m_state);
}

CommentReplySheetBridge::~CommentReplySheetBridge() = default;

void CommentReplySheetBridge::attached(state::ProviderContainer&) {
    follow();
}

void CommentReplySheetBridge::setArgs(const QVariant& args) {
    m_argsValue = args;
    // A variant of any other type counts as no args; what was shown last then stays, as show() is
    // skipped.
    m_args = args.metaType() == QMetaType::fromType<CommentReplySheetArgs>()
                 ? std::optional(args.value<CommentReplySheetArgs>())
                 : std::nullopt;
    if (m_args) {
        // A fresh state with just the target and root comment puts the root card up before the
        // controller's first state.
        m_state = CommentReplyState{};
        m_state.target = m_args->target;
        m_state.rootItem = m_args->rootItem;
        show(m_state);
    }
    Q_EMIT argsChanged();
    if (container()) {
        follow();
    }
}

void CommentReplySheetBridge::follow() {
    // Let go first, so that without args no earlier controller stays followed.
    m_controller.reset();
    if (!container() || !m_args) {
        return;
    }
    m_controller.follow(*container(), commentReplyControllerProvider(*m_args),
                        [this](const std::optional<CommentReplyState>&,
                               const CommentReplyState& next) { take(next); });
    // After the sheet's first frame.
    QTimer::singleShot(0, this, [this] {
        // Looked up when the timer fires, as the controller may have been dropped or replaced
        // since.
        if (CommentReplyController* replies = m_controller.get()) {
            async::spawn(replies->loadInitial(), QStringLiteral("CommentReplySheet.loadInitial"));
        }
    });
}

void CommentReplySheetBridge::take(const CommentReplyState& next) {
    m_state = next;
    m_replies.update(next.items);
    show(next);
}

void CommentReplySheetBridge::show(const CommentReplyState& state) {
    using B = CommentReplySheetBridge;
    // The root card does not count as content here: an empty reply list alone lets the loading or
    // error section show.
    showPaging(commentPagingOf(state, state.items.isEmpty()));
    setAndNotify(this, m_rootCard, commentCardData(state.rootItem, CommentCardPlace::sheetRoot),
                 &B::rootCardChanged);
    setAndNotify(this, m_countText, QString::number(state.totalCount) + QStringLiteral(" 条回复"),
                 &B::countTextChanged);
}

void CommentReplySheetBridge::loadNextPage() {
    if (CommentReplyController* replies = m_controller.get()) {
        async::spawn(replies->loadNextPage(), QStringLiteral("CommentReplySheet.loadNextPage"));
    }
}

} // namespace varnette::app
