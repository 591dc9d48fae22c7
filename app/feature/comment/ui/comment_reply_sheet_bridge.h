/*
 * Declares the bridge that takes the reply sheet's args from QML and gives back the root card, the
 * count text and the reply rows, next to the paging properties of its base.
 */
#pragma once

#include "app/feature/comment/domain/comment_state.h"
#include "app/feature/comment/ui/comment_card.h"
#include "app/feature/comment/ui/comment_list_model.h"
#include "app/feature/comment/ui/comment_page_bridge.h"
#include "app/feature/comment/ui/comment_paging_bridge.h"
#include "platform/state/followed.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnette::app {

class CommentReplyController;

// The reply sheet as QML sees it, the element `CommentReplySheetBridge`: the replies of the
// root comment of its `args` (a CommentReplySheetArgs), followed while the sheet lives.
class CommentReplySheetBridge : public CommentPagingBridge {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant args READ args WRITE setArgs NOTIFY argsChanged)
    Q_PROPERTY(CommentCard rootCard READ rootCard NOTIFY rootCardChanged)
    // totalCount and " 条回复".
    Q_PROPERTY(QString countText READ countText NOTIFY countTextChanged)
    Q_PROPERTY(varnette::app::CommentListModel* replies READ replies CONSTANT)

public:
    // Handed to the paging base, in the unit QML uses for the distance it passes to scrolled().
    static constexpr double kLoadMoreDistance = 220;

    explicit CommentReplySheetBridge(QObject* parent = nullptr);
    // Defaulted in the .cpp, where CommentReplyController is a complete type.
    ~CommentReplySheetBridge() override;

    QVariant args() const { return m_argsValue; }
    void setArgs(const QVariant& args);
    CommentCard rootCard() const { return m_rootCard; }
    QString countText() const { return m_countText; }
    // Points at a member, so it stays the same for the bridge's whole life and must not be used
    // after it.
    CommentListModel* replies() { return &m_replies; }

    Q_INVOKABLE void loadNextPage() override;

Q_SIGNALS:
    void argsChanged();
    void rootCardChanged();
    void countTextChanged();

private:
    void attached(state::ProviderContainer& container) override;
    void follow();
    // Besides calling show(), this refills the reply rows, which show() leaves alone.
    void take(const CommentReplyState& next);
    void show(const CommentReplyState& state);

    state::Followed<CommentReplyController> m_controller;
    // The args as they were set, even of a wrong type, so the property reads back what was
    // written.
    QVariant m_argsValue;
    // Empty unless the last args set were of the right type.
    std::optional<CommentReplySheetArgs> m_args;
    CommentReplyState m_state;
    CommentCard m_rootCard;
    QString m_countText;
    CommentListModel m_replies{CommentCardPlace::sheetReply};
};

} // namespace varnette::app
