#pragma once

#include "app/common/screen_bridge.h"
#include "app/feature/player/domain/player_state.h"
#include "platform/state/followed.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

class PlayerController;

// What the mini player shows, the element `MiniPlayerModel`: it follows the player's state
// while it lives and tells each value only when it changes. The texts and the ring's progress
// come from `buildMiniPlayerSubtitle` and `buildMiniPlayerProgress`.
class MiniPlayerBridge : public ScreenBridge {
    Q_OBJECT
    QML_NAMED_ELEMENT(MiniPlayerModel)
    Q_PROPERTY(bool hasItem READ hasItem NOTIFY hasItemChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString coverUrl READ coverUrl NOTIFY coverUrlChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY subtitleChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)

public:
    explicit MiniPlayerBridge(QObject* parent = nullptr);
    ~MiniPlayerBridge() override;

    // Shows that state; the bridge follows nothing while a test drives it so.
    void show(const PlayerState& state);

    bool hasItem() const { return m_hasItem; }
    QString title() const { return m_title; }
    QString coverUrl() const { return m_coverUrl; }
    QString subtitle() const { return m_subtitle; }
    double progress() const { return m_progress; }
    bool playing() const { return m_playing; }

Q_SIGNALS:
    void hasItemChanged();
    void titleChanged();
    void coverUrlChanged();
    void subtitleChanged();
    void progressChanged();
    void playingChanged();

private:
    void attached(state::ProviderContainer& container) override;

    state::Followed<PlayerController> m_player;
    bool m_hasItem = false;
    QString m_title = QStringLiteral("未选择播放内容");
    QString m_coverUrl;
    QString m_subtitle;
    double m_progress = 0;
    bool m_playing = false;
};

} // namespace varnette::app
