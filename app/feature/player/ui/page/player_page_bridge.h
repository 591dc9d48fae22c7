#pragma once

#include "app/common/screen_bridge.h"
#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/domain/player_state.h"
#include "app/feature/player/ui/page/player_page_texts.h"
#include "platform/state/followed.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

class FavoritesController;
class PlayerController;
class PlayerCoverColorController;
class PlayerOnlineAudienceController;

// What a player page (the desktop page or the compact page with its three pages) shows beyond
// the player bridge: the shown item (the current one, else the item the page was opened
// for), its liked mark, the cover accent colour, the listener badge and the information
// texts, and the page's own actions. It follows the player without its position: the
// properties notify only when what they show changes, never at the pace of the progress.
class PlayerPageBridge : public ScreenBridge {
    Q_OBJECT
    QML_ELEMENT
    // The route's PlayableItem, or null.
    Q_PROPERTY(QVariant initialItem READ initialItem WRITE setInitialItem NOTIFY initialItemChanged)
    // Whether the page shows the listener count (the compact main page does).
    Q_PROPERTY(bool followsAudience READ followsAudience WRITE setFollowsAudience NOTIFY
                   followsAudienceChanged)
    Q_PROPERTY(QVariant shownItem READ shownItem NOTIFY shownChanged)
    Q_PROPERTY(bool hasShownItem READ hasShownItem NOTIFY shownChanged)
    Q_PROPERTY(QString coverUrl READ coverUrl NOTIFY shownChanged)
    Q_PROPERTY(QString title READ title NOTIFY shownChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY shownChanged)
    Q_PROPERTY(bool canOpenComments READ canOpenComments NOTIFY shownChanged)
    Q_PROPERTY(bool canPickParts READ canPickParts NOTIFY shownChanged)
    // "" for no badge.
    Q_PROPERTY(QString commentBadge READ commentBadge NOTIFY shownChanged)
    Q_PROPERTY(QString partBadge READ partBadge NOTIFY shownChanged)
    Q_PROPERTY(QVariantList metaRows READ metaRows NOTIFY shownChanged)
    Q_PROPERTY(QVariantList statEntries READ statEntries NOTIFY shownChanged)
    // "" for no description card.
    Q_PROPERTY(QString description READ description NOTIFY shownChanged)
    // "" for no status line; in the error colour when statusIsError.
    Q_PROPERTY(QString statusText READ statusText NOTIFY shownChanged)
    Q_PROPERTY(bool statusIsError READ statusIsError NOTIFY shownChanged)
    Q_PROPERTY(bool liked READ liked NOTIFY likedChanged)
    Q_PROPERTY(bool hasAccentColor READ hasAccentColor NOTIFY accentColorChanged)
    // Invalid while there is none: the screens take the theme's primary colour then.
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY accentColorChanged)
    // "" without a count to show.
    Q_PROPERTY(QString audienceLabel READ audienceLabel NOTIFY audienceLabelChanged)

public:
    explicit PlayerPageBridge(QObject* parent = nullptr);
    ~PlayerPageBridge() override;

    QVariant initialItem() const;
    void setInitialItem(const QVariant& item);
    bool followsAudience() const { return m_followsAudience; }
    void setFollowsAudience(bool follows);

    QVariant shownItem() const;
    bool hasShownItem() const { return m_shown.item.has_value(); }
    QString coverUrl() const { return m_shown.item ? m_shown.item->coverUrl : QString(); }
    QString title() const;
    QString subtitle() const { return m_shown.subtitle; }
    bool canOpenComments() const { return m_shown.item && m_shown.item->aid > 0; }
    bool canPickParts() const { return m_shown.item && m_shown.partCount > 1; }
    QString commentBadge() const { return m_shown.commentBadge; }
    QString partBadge() const { return m_shown.partBadge; }
    QVariantList metaRows() const;
    QVariantList statEntries() const;
    QString description() const { return m_shown.description; }
    QString statusText() const { return m_shown.statusText; }
    bool statusIsError() const { return m_shown.statusIsError; }
    bool liked() const { return m_liked; }
    bool hasAccentColor() const { return m_accent.has_value(); }
    QColor accentColor() const { return m_accent.value_or(QColor()); }
    QString audienceLabel() const { return m_audienceLabel; }

    // Runs the initial-item load now (QML calls it after the first frame and after the frame
    // that follows a changed item).
    Q_INVOKABLE void loadInitialItem();
    // Likes or unlikes the shown item; the toast shows only while this page lives.
    Q_INVOKABLE void toggleLike();
    // The shown item's CommentTarget, or null when it has no aid.
    Q_INVOKABLE QVariant commentTarget() const;
    // Opens the video in the site's application, else its web page.
    Q_INVOKABLE void openInApp();

    QCoro::Task<void> toggleLikeOfShownItem();
    QCoro::Task<void> openShownItemInApp();

Q_SIGNALS:
    void initialItemChanged();
    void followsAudienceChanged();
    void shownChanged();
    void likedChanged();
    void accentColorChanged();
    void audienceLabelChanged();
    // The initial item changed by value: the page loads it after the next frame.
    void initialItemLoadRequested();

private:
    // What the page shows of the player state, without its position.
    struct Shown {
        std::optional<PlayableItem> item;
        QString subtitle;
        int partCount = 0;
        QString commentBadge;
        QString partBadge;
        QList<PlayerMetaRowText> metaRows;
        QList<PlayerStatEntry> stats;
        QString description;
        QString statusText;
        bool statusIsError = false;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    void attached(state::ProviderContainer& container) override;
    void takePlayerState(const PlayerState& state);
    void refreshLiked();
    void followAudience();

    state::Followed<PlayerController> m_player;
    state::Followed<FavoritesController> m_favorites;
    state::Followed<PlayerCoverColorController> m_cover;
    state::Followed<PlayerOnlineAudienceController> m_audience;
    std::optional<PlayableItem> m_initialItem;
    PlayerState m_playerState;
    Shown m_shown;
    bool m_liked = false;
    std::optional<QColor> m_accent;
    QString m_audienceLabel;
    bool m_followsAudience = false;
};

} // namespace varnette::app
