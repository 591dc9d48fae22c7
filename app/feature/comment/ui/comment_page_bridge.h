#pragma once

#include "app/feature/comment/domain/comment_state.h"
#include "app/feature/comment/ui/comment_list_model.h"
#include "app/feature/comment/ui/comment_paging_bridge.h"
#include "platform/state/followed.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

Q_DECLARE_METATYPE(varnette::app::CommentReplySheetArgs)

namespace varnette::app {

class CommentController;

// The comment page as QML sees it, the element `CommentPageBridge`. It follows the comment
// list of its target while it lives, loads the first page once after its first frame, and
// decides every section, text and paging request; the root comments are a list model told of
// later pages as inserted rows.
class CommentPageBridge : public CommentPagingBridge {
    Q_OBJECT
    QML_ELEMENT
    // A CommentTarget, or anything else for none.
    Q_PROPERTY(QVariant target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool hasTarget READ hasTarget NOTIFY targetChanged)
    Q_PROPERTY(QString title READ title NOTIFY targetChanged)
    Q_PROPERTY(QString bvid READ bvid NOTIFY targetChanged)
    Q_PROPERTY(QString coverUrl READ coverUrl NOTIFY targetChanged)
    // The pinned comment's CommentCard, or undefined.
    Q_PROPERTY(QVariant topCard READ topCard NOTIFY topCardChanged)
    // CommentCard values.
    Q_PROPERTY(QVariantList hotCards READ hotCards NOTIFY hotCardsChanged)
    Q_PROPERTY(varnette::app::CommentListModel* comments READ comments CONSTANT)
    // "" while comments show, else the empty card's text.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY emptyTextChanged)
    Q_PROPERTY(QString sortLabel READ sortLabel NOTIFY sortLabelChanged)
    Q_PROPERTY(bool sortEnabled READ sortEnabled NOTIFY sortEnabledChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY isRefreshingChanged)

public:
    // Scrolled this near the end (in logical pixels), the page asks for the next page.
    static constexpr double kLoadMoreDistance = 240;

    explicit CommentPageBridge(QObject* parent = nullptr);
    ~CommentPageBridge() override;

    QVariant target() const { return m_targetValue; }
    void setTarget(const QVariant& target);
    bool hasTarget() const { return m_target.has_value(); }
    QString title() const;
    QString bvid() const { return m_target ? m_target->bvid : QString(); }
    QString coverUrl() const { return m_target ? m_target->coverUrl : QString(); }
    QVariant topCard() const { return m_topCard; }
    QVariantList hotCards() const { return m_hotCards; }
    CommentListModel* comments() { return &m_comments; }
    QString emptyText() const { return m_emptyText; }
    QString sortLabel() const { return m_sortLabel; }
    bool sortEnabled() const { return m_sortEnabled; }
    bool isRefreshing() const { return m_isRefreshing; }

    Q_INVOKABLE void loadInitial();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void loadNextPage() override;
    Q_INVOKABLE void toggleSort();
    // The reply sheet's key for a hot comment ("hot") or a row of the list ("list").
    Q_INVOKABLE QVariant replyArgs(const QString& list, int index) const;

Q_SIGNALS:
    void targetChanged();
    void topCardChanged();
    void hotCardsChanged();
    void emptyTextChanged();
    void sortLabelChanged();
    void sortEnabledChanged();
    void isRefreshingChanged();

private:
    void attached(state::ProviderContainer& container) override;
    void follow();
    void take(const CommentState& next);

    state::Followed<CommentController> m_controller;
    QVariant m_targetValue;
    std::optional<CommentTarget> m_target;
    CommentState m_state;
    QVariant m_topCard;
    QVariantList m_hotCards;
    QString m_emptyText;
    QString m_sortLabel;
    bool m_sortEnabled = false;
    bool m_isRefreshing = false;
    CommentListModel m_comments{CommentCardPlace::list};
    bool m_loadScheduled = false;
};

} // namespace varnette::app
