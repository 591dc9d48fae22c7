#pragma once

#include "app/common/app_logger.h"
#include "app/feature/comment/domain/comment_state.h"
#include "app/feature/comment/ui/comment_list_model.h"
#include "app/feature/comment/ui/comment_paging_bridge.h"
#include "platform/state/subscription.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

Q_DECLARE_METATYPE(varnette::app::CommentReplySheetArgs)

namespace varnette::state {
class ProviderContainer;
} // namespace varnette::state

namespace varnette::app {

class CommentController;

// The comment page as QML sees it, the element `CommentPageBridge`. It follows the comment
// list of its target while it lives, loads the first page once after its first frame, and
// decides every section, text and paging request; the root comments are a list model told of
// later pages as inserted rows.
class CommentPageBridge : public CommentPagingBridge, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // A CommentTarget, or anything else for none.
    Q_PROPERTY(QVariant target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool hasTarget READ hasTarget NOTIFY targetChanged)
    Q_PROPERTY(QString title READ title NOTIFY targetChanged)
    Q_PROPERTY(QString bvid READ bvid NOTIFY targetChanged)
    Q_PROPERTY(QString coverUrl READ coverUrl NOTIFY targetChanged)
    // The pinned comment's card, or null.
    Q_PROPERTY(QVariant topCard READ topCard NOTIFY changed)
    Q_PROPERTY(QVariantList hotCards READ hotCards NOTIFY changed)
    Q_PROPERTY(varnette::app::CommentListModel* comments READ comments CONSTANT)
    // "" while comments show, else the empty card's text.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString sortLabel READ sortLabel NOTIFY changed)
    Q_PROPERTY(bool sortEnabled READ sortEnabled NOTIFY changed)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY changed)

public:
    // Scrolled this near the end (in logical pixels), the page asks for the next page.
    static constexpr double kLoadMoreDistance = 240;

    explicit CommentPageBridge(QObject* parent = nullptr);
    ~CommentPageBridge() override;

    void classBegin() override {}
    void componentComplete() override;
    void attach(state::ProviderContainer& container);

    QVariant target() const { return m_targetValue; }
    void setTarget(const QVariant& target);
    bool hasTarget() const { return m_target.has_value(); }
    QString title() const;
    QString bvid() const { return m_target ? m_target->bvid : QString(); }
    QString coverUrl() const { return m_target ? m_target->coverUrl : QString(); }
    QVariant topCard() const;
    QVariantList hotCards() const;
    CommentListModel* comments() { return &m_comments; }
    QString emptyText() const;
    QString sortLabel() const { return labelOf(m_state.sort); }
    bool sortEnabled() const { return offeredSorts(m_state.supportedSorts).size() > 1; }
    bool isRefreshing() const { return m_state.isRefreshing; }

    Q_INVOKABLE void loadInitial();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void loadNextPage() override;
    Q_INVOKABLE void toggleSort();
    // The reply sheet's key for a hot comment ("hot") or a row of the list ("list").
    Q_INVOKABLE QVariant replyArgs(const QString& list, int index) const;

Q_SIGNALS:
    void targetChanged();

private:
    CommentPaging paging() const override;
    void follow();
    void take(const CommentState& next);
    bool nothingToShow() const;
    CommentController* controller() const;

    AppLogger m_logger{QStringLiteral("CommentPageBridge")};
    state::ProviderContainer* m_container = nullptr;
    state::Subscription m_subscription;
    QVariant m_targetValue;
    std::optional<CommentTarget> m_target;
    CommentState m_state;
    CommentListModel m_comments{CommentCardPlace::list};
    bool m_complete = false;
    bool m_loadScheduled = false;
};

} // namespace varnette::app
