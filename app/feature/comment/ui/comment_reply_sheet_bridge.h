#pragma once

#include "app/common/app_logger.h"
#include "app/feature/comment/domain/comment_state.h"
#include "app/feature/comment/ui/comment_list_model.h"
#include "app/feature/comment/ui/comment_page_bridge.h"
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
class CommentReplySheetBridge : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant args READ args WRITE setArgs NOTIFY argsChanged)
    Q_PROPERTY(QVariantMap rootCard READ rootCard NOTIFY changed)
    // totalCount and " 条回复".
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    // "loading", "error" or "content".
    Q_PROPERTY(QString section READ section NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(varnette::app::CommentListModel* replies READ replies CONSTANT)
    Q_PROPERTY(QString loadMoreErrorMessage READ loadMoreErrorMessage NOTIFY changed)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY changed)
    // "" without replies, else "继续上滑加载更多" or "没有更多回复了".
    Q_PROPERTY(QString footerText READ footerText NOTIFY changed)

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
    QString section() const;
    QString errorMessage() const { return m_state.errorMessage.value_or(QString()); }
    CommentListModel* replies() { return &m_replies; }
    QString loadMoreErrorMessage() const {
        return m_state.loadMoreErrorMessage.value_or(QString());
    }
    bool isLoadingMore() const { return m_state.isLoadingMore; }
    QString footerText() const;

    Q_INVOKABLE void loadNextPage();
    Q_INVOKABLE void scrolled(double remaining);

Q_SIGNALS:
    void argsChanged();
    void changed();

private:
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
