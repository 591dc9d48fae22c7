#pragma once

#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/ui/lyrics/lyrics_state_follower.h"
#include "app/feature/player/ui/lyrics/player_lyric_panel_content.h"
#include "platform/lyrics/lyric_view_controller.h"
#include "platform/lyrics/timed_text_parser.h"

#include <QColor>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnette::state {
class ProviderContainer;
} // namespace varnette::state

namespace varnette::app {

// The lyric panel as QML sees it, the element `PlayerLyricPanelController`: the player screen
// hands it the item, the position and the duration; it follows the lyrics state, decides the
// status, keeps the lyric view loaded (reloading only when the item's id or the rendered text
// changes) and moves it with the position (an inactive panel about once a second). Taps and
// the selection's play control come out as seekRequested, for the item shown only.
class PlayerLyricPanelController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool mobile READ mobile WRITE setMobile NOTIFY contentChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QVariant currentItem READ currentItem WRITE setCurrentItem NOTIFY currentItemChanged)
    Q_PROPERTY(qint64 positionMs READ positionMs WRITE setPositionMs NOTIFY positionMsChanged)
    // 0 or less while unknown.
    Q_PROPERTY(qint64 durationMs READ durationMs WRITE setDurationMs NOTIFY durationMsChanged)
    // The cover colour, or null for the theme's primary colour.
    Q_PROPERTY(QVariant accentColor READ accentColor WRITE setAccentColor NOTIFY accentColorChanged)
    Q_PROPERTY(
        QColor primaryColor READ primaryColor WRITE setPrimaryColor NOTIFY accentColorChanged)
    Q_PROPERTY(QColor highlightColor READ highlightColor NOTIFY accentColorChanged)
    Q_PROPERTY(QColor toolbarColor READ toolbarColor NOTIFY accentColorChanged)

    Q_PROPERTY(QString status READ status NOTIFY contentChanged)
    Q_PROPERTY(QString contentKey READ contentKey NOTIFY contentChanged)
    Q_PROPERTY(QString statusTitle READ statusTitle NOTIFY contentChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY contentChanged)
    Q_PROPERTY(QString statusIcon READ statusIcon NOTIFY contentChanged)
    Q_PROPERTY(bool statusBusy READ statusBusy NOTIFY contentChanged)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY contentChanged)
    Q_PROPERTY(bool showSettings READ showSettings NOTIFY contentChanged)
    Q_PROPERTY(bool hasItem READ hasItem NOTIFY currentItemChanged)
    Q_PROPERTY(varnette::lyrics::LyricViewController* view READ view CONSTANT)
    Q_PROPERTY(QString selectionTimeText READ selectionTimeText NOTIFY selectionTimeTextChanged)

public:
    explicit PlayerLyricPanelController(QObject* parent = nullptr);
    ~PlayerLyricPanelController() override;

    void classBegin() override {}
    void componentComplete() override;
    // Follows the lyrics controller of `container` (tests; QML uses the screens' container).
    void attach(state::ProviderContainer* container);

    bool mobile() const { return m_mobile; }
    void setMobile(bool mobile);
    bool active() const { return m_active; }
    void setActive(bool active);
    QVariant currentItem() const;
    void setCurrentItem(const QVariant& item);
    void setItem(std::optional<PlayableItem> item);
    qint64 positionMs() const { return m_positionMs; }
    void setPositionMs(qint64 positionMs);
    qint64 durationMs() const { return m_durationMs; }
    void setDurationMs(qint64 durationMs);
    QVariant accentColor() const {
        return m_accentColor.isValid() ? QVariant(m_accentColor) : QVariant();
    }
    void setAccentColor(const QVariant& color);
    QColor primaryColor() const { return m_primaryColor; }
    void setPrimaryColor(const QColor& color);
    QColor highlightColor() const;
    QColor toolbarColor() const;

    QString status() const { return lyricPanelStatusName(m_content.status); }
    QString contentKey() const { return m_content.key; }
    QString statusTitle() const { return m_texts.title; }
    QString statusMessage() const { return m_texts.message; }
    QString statusIcon() const { return m_texts.icon; }
    bool statusBusy() const { return m_texts.busy; }
    QString actionLabel() const { return m_texts.actionLabel; }
    bool showSettings() const { return m_texts.showSettings; }
    bool hasItem() const { return m_item.has_value(); }
    lyrics::LyricViewController* view() { return &m_view; }
    QString selectionTimeText() const;

    // How many times the view was loaded, for tests.
    int loadCount() const { return m_loadCount; }

    Q_INVOKABLE void retry();
    // The selection overlay's play control.
    Q_INVOKABLE void playSelection();
    // The manual search's keyword at this moment.
    Q_INVOKABLE QString searchKeyword() const;

Q_SIGNALS:
    void activeChanged();
    void currentItemChanged();
    void positionMsChanged();
    void durationMsChanged();
    void accentColorChanged();
    void contentChanged();
    void selectionTimeTextChanged();
    void seekRequested(qint64 positionMs);

private:
    void rebuild();
    void syncLyrics();
    void syncProgressIfNeeded();
    void syncProgress();
    bool loadedForShownItem() const;

    LyricsStateFollower m_lyrics;
    lyrics::LyricViewController m_view;
    bool m_mobile = false;
    bool m_active = true;
    std::optional<PlayableItem> m_item;
    qint64 m_positionMs = 0;
    qint64 m_durationMs = 0;
    QColor m_accentColor;
    QColor m_primaryColor;
    LyricPanelContent m_content;
    LyricStatusTexts m_texts;
    // What the view shows: whose, which text, its kind, and the duration it was shaped for.
    struct LoadedLyrics {
        QString stableId;
        QString text;
        lyrics::TimedTextKind kind = lyrics::TimedTextKind::plain;
        qint64 durationMs = 0;
    };
    std::optional<LoadedLyrics> m_loaded;
    int m_loadCount = 0;
    std::optional<qint64> m_lastSyncedPosition;
    bool m_attached = false;
};

} // namespace varnette::app
