#pragma once

#include "app/common/app_logger.h"
#include "app/feature/comment/domain/comment_state.h"
#include "app/feature/comment/ui/comment_list_model.h"
#include "app/feature/comment/ui/comment_page_bridge.h"
#include "app/feature/comment/ui/comment_paging_bridge.h"
#include "platform/state/subscription.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnette::state {
class ProviderContainer;
} // namespace varnette::state

namespace varnette::app {

class CommentReplyController;

// The reply sheet as QML sees it, the element `CommentReplySheetBridge`: the replies of the
// root comment of its `args` (a CommentReplySheetArgs), followed while the sheet lives.
class CommentReplySheetBridge : public CommentPagingBridge, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant args READ args WRITE setArgs NOTIFY argsChanged)
    Q_PROPERTY(QVariantMap rootCard READ rootCard NOTIFY changed)
    // totalCount and " 条回复".
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(varnette::app::CommentListModel* replies READ replies CONSTANT)

public:
    static constexpr double kLoadMoreDistance = 220;

    explicit CommentReplySheetBridge(QObject* parent = nullptr);
    ~CommentReplySheetBridge() override;

    void classBegin() override {}
    void componentComplete() override;
    void attach(state::ProviderContainer& container);

    QVariant args() const { return m_argsValue; }
    void setArgs(const QVariant& args);
    QVariantMap rootCard() const;
    QString countText() const;
    CommentListModel* replies() { return &m_replies; }

    Q_INVOKABLE void loadNextPage() override;

Q_SIGNALS:
    void argsChanged();

private:
    CommentPaging paging() const override;
    void follow();
    void take(const CommentReplyState& next);
    CommentReplyController* controller() const;

    AppLogger m_logger{QStringLiteral("CommentReplySheetBridge")};
    state::ProviderContainer* m_container = nullptr;
    state::Subscription m_subscription;
    QVariant m_argsValue;
    std::optional<CommentReplySheetArgs> m_args;
    CommentReplyState m_state;
    CommentListModel m_replies{CommentCardPlace::sheetReply};
};

} // namespace varnette::app
