#pragma once

#include "app/common/screen_bridge.h"
#include "app/feature/player/domain/player_state.h"
#include "app/feature/player/ui/bars/desktop_player_bar_rules.h"
#include "platform/state/followed.h"

#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

class FavoritesController;
class PlayerController;

// The desktop player bar as QML sees it, the element `DesktopPlayerBarModel`. It follows the
// player's state for its whole life and the favourites while there is a current item; what
// shows and which control may act is decided here (`desktopPlayerBarView`), and each property
// notifies only when its own value changes. The transport buttons call the `Player` singleton;
// the bar's own actions (like, comments, player page, seek) are here.
class DesktopPlayerBarBridge : public ScreenBridge {
    Q_OBJECT
    QML_NAMED_ELEMENT(DesktopPlayerBarModel)
    Q_PROPERTY(bool hasItem READ hasItem NOTIFY hasItemChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString coverUrl READ coverUrl NOTIFY coverUrlChanged)
    Q_PROPERTY(bool liked READ liked NOTIFY likedChanged)
    Q_PROPERTY(bool canLike READ canLike NOTIFY hasItemChanged)
    Q_PROPERTY(bool canOpenComments READ canOpenComments NOTIFY canOpenCommentsChanged)
    // The badge's text, or undefined for none.
    Q_PROPERTY(QVariant commentBadge READ commentBadge NOTIFY commentBadgeChanged)
    Q_PROPERTY(bool canSelectPart READ canSelectPart NOTIFY canSelectPartChanged)
    Q_PROPERTY(QVariant partBadge READ partBadge NOTIFY partBadgeChanged)
    Q_PROPERTY(
        bool queueControlsEnabled READ queueControlsEnabled NOTIFY queueControlsEnabledChanged)
    Q_PROPERTY(bool canTogglePlayback READ canTogglePlayback NOTIFY canTogglePlaybackChanged)
    Q_PROPERTY(bool canGoPrevious READ canGoPrevious NOTIFY canGoPreviousChanged)
    Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY canGoNextChanged)
    Q_PROPERTY(double progressFraction READ progressFraction NOTIFY progressFractionChanged)
    Q_PROPERTY(double positionMs READ positionMs NOTIFY progressFractionChanged)
    Q_PROPERTY(double durationMs READ durationMs NOTIFY progressFractionChanged)
    Q_PROPERTY(bool canSeek READ canSeek NOTIFY canSeekChanged)
    Q_PROPERTY(QString positionText READ positionText NOTIFY positionTextChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY durationTextChanged)

public:
    explicit DesktopPlayerBarBridge(QObject* parent = nullptr);
    ~DesktopPlayerBarBridge() override;

    const DesktopPlayerBarView& view() const { return m_view; }
    bool hasItem() const { return m_view.hasItem; }
    QString title() const { return m_view.title; }
    QString coverUrl() const { return m_view.coverUrl; }
    bool liked() const { return m_view.liked; }
    bool canLike() const { return m_view.canLike; }
    bool canOpenComments() const { return m_view.canOpenComments; }
    QVariant commentBadge() const;
    bool canSelectPart() const { return m_view.canSelectPart; }
    QVariant partBadge() const;
    bool queueControlsEnabled() const { return m_view.queueControlsEnabled; }
    bool canTogglePlayback() const { return m_view.canTogglePlayback; }
    bool canGoPrevious() const { return m_view.canGoPrevious; }
    bool canGoNext() const { return m_view.canGoNext; }
    double progressFraction() const { return m_view.progressFraction; }
    double positionMs() const { return static_cast<double>(m_view.positionMs); }
    // The duration the bar shows.
    double durationMs() const { return static_cast<double>(m_view.shownDurationMs); }
    bool canSeek() const { return m_view.canSeek; }
    QString positionText() const { return m_view.positionText; }
    QString durationText() const { return m_view.durationText; }

    // Likes or unlikes the current item; no toast.
    Q_INVOKABLE void toggleLike();
    // Pushes "/comments" with the current video's comment target.
    Q_INVOKABLE void openComments();
    // Opens the player page with the current item. The bar itself never touches the queue:
    // the page decides whether the item needs loading.
    Q_INVOKABLE void openPlayer();
    // A slider change: seeks at once to that fraction of the shown duration.
    Q_INVOKABLE void seekToFraction(double fraction);

Q_SIGNALS:
    void hasItemChanged();
    void titleChanged();
    void coverUrlChanged();
    void likedChanged();
    void canOpenCommentsChanged();
    void commentBadgeChanged();
    void canSelectPartChanged();
    void partBadgeChanged();
    void queueControlsEnabledChanged();
    void canTogglePlaybackChanged();
    void canGoPreviousChanged();
    void canGoNextChanged();
    void progressFractionChanged();
    void canSeekChanged();
    void positionTextChanged();
    void durationTextChanged();

private:
    void attached(state::ProviderContainer& container) override;
    void takeState(const PlayerState& state);
    void followFavorites(bool follow);
    bool currentLiked() const;
    void show(const DesktopPlayerBarView& next);

    state::Followed<PlayerController> m_player;
    state::Followed<FavoritesController> m_favorites;
    bool m_favoritesUnavailable = false;
    PlayerState m_state;
    // Looked up again only when the item or the favourites change, never per position step.
    bool m_liked = false;
    DesktopPlayerBarView m_view;
};

} // namespace varnette::app
