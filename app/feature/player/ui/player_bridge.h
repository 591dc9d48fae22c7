#pragma once

#include "app/feature/player/domain/player_state.h"
#include "app/feature/player/logic/player_progress.h"
#include "app/feature/player/ui/player_queue_model.h"
#include "platform/state/followed.h"
#include "platform/state/provider_container.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace varnette::app {

class PlayerController;

// The player as QML sees it, the singleton `Player`. The whole PlayerState holds the queue
// beside the position, so no binding takes it whole: each property here notifies only when
// its own value changes, the position comes from the sampled progress, and the queue is a
// list model told of each change row by row. Calls go to the player controller and return
// at once; what they change arrives through the properties.
class PlayerBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Player)
    QML_SINGLETON
    Q_PROPERTY(QVariant currentItem READ currentItem NOTIFY currentItemChanged)
    Q_PROPERTY(bool hasQueue READ hasQueue NOTIFY hasQueueChanged)
    // An active index in a queue of more than one item.
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY hasPreviousChanged)
    Q_PROPERTY(int currentQueueIndex READ currentQueueIndex NOTIFY currentQueueIndexChanged)
    Q_PROPERTY(QString queueSourceLabel READ queueSourceLabel NOTIFY queueSourceLabelChanged)
    // 0 sequence, 1 single repeat, 2 shuffle.
    Q_PROPERTY(int queueMode READ queueMode NOTIFY queueModeChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isReady READ isReady NOTIFY isReadyChanged)
    // Ready, or failed to load: previous and next may act.
    Q_PROPERTY(bool hasSettledEntry READ hasSettledEntry NOTIFY hasSettledEntryChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(bool isBuffering READ isBuffering NOTIFY isBufferingChanged)
    // "" or the hint's name: "resolvingAudio", "connectingStream", "loadingCache",
    // "buffering", "error".
    Q_PROPERTY(QString statusHint READ statusHint NOTIFY statusHintChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(QString qualityLabel READ qualityLabel NOTIFY qualityChanged)
    // AudioQualityRow values, in the stream's order.
    Q_PROPERTY(QVariantList qualityOptions READ qualityOptions NOTIFY qualityChanged)
    Q_PROPERTY(int partCount READ partCount NOTIFY partCountChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY subtitleChanged)
    Q_PROPERTY(QString durationLabel READ durationLabel NOTIFY durationLabelChanged)
    // The sampled progress, in milliseconds; durationMs is 0 without a duration.
    Q_PROPERTY(qint64 positionMs READ positionMs NOTIFY positionMsChanged)
    Q_PROPERTY(qint64 durationMs READ durationMs NOTIFY durationMsChanged)
    Q_PROPERTY(bool progressReady READ progressReady NOTIFY progressReadyChanged)
    Q_PROPERTY(QString positionText READ positionText NOTIFY positionMsChanged)
    // The duration as the time labels show it: "00:00" while none is known.
    Q_PROPERTY(QString durationText READ durationText NOTIFY durationMsChanged)
    Q_PROPERTY(varnette::app::PlayerQueueModel* queue READ queue CONSTANT)

public:
    // The one instance of the process, owned by the application object.
    static PlayerBridge& instance();
    // QML's factory: always the process instance, never owned by an engine.
    static PlayerBridge* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // No default argument: Qt 6.4 builds a default-constructible singleton itself instead of
    // calling create(), and that bridge would follow no controller.
    explicit PlayerBridge(QObject* parent);

    // Follows the run's player controller and progress until unfollow() or the next follow().
    void follow(state::ProviderContainer& container);
    void unfollow();

    QVariant currentItem() const;
    bool hasQueue() const { return m_hasQueue; }
    bool hasPrevious() const { return m_hasPrevious; }
    int currentQueueIndex() const { return m_currentQueueIndex; }
    QString queueSourceLabel() const { return m_queueSourceLabel; }
    int queueMode() const { return m_queueMode; }
    bool isLoading() const { return m_isLoading; }
    bool isReady() const { return m_isReady; }
    bool hasSettledEntry() const { return m_hasSettledEntry; }
    bool isPlaying() const { return m_isPlaying; }
    bool isBuffering() const { return m_isBuffering; }
    QString statusHint() const { return m_statusHint; }
    QString errorMessage() const { return m_errorMessage; }
    double volume() const { return m_volume; }
    QString qualityLabel() const { return m_qualityLabel; }
    QVariantList qualityOptions() const { return m_qualityOptions; }
    int partCount() const { return m_partCount; }
    QString subtitle() const { return m_subtitle; }
    QString durationLabel() const { return m_durationLabel; }
    qint64 positionMs() const { return m_positionMs; }
    qint64 durationMs() const { return m_durationMs; }
    bool progressReady() const { return m_progressReady; }
    QString positionText() const;
    QString durationText() const;
    PlayerQueueModel* queue() { return &m_queue; }

    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void togglePlayback();
    Q_INVOKABLE void skipToNext();
    Q_INVOKABLE void skipToPrevious();
    Q_INVOKABLE void seekToMs(qint64 positionMs);
    // round(duration in whole milliseconds × fraction), halves away from zero; nothing
    // without a duration.
    Q_INVOKABLE void seekToFraction(double fraction);
    Q_INVOKABLE void setVolume(double volume);
    Q_INVOKABLE void toggleMute();
    // The same toggle for a caller that shows the result: resolves to the new volume (the
    // volume as it stands when the toggle fails, which is logged; never a rejection).
    Q_INVOKABLE QCoro::QmlTask toggleMuteReturningVolume();
    QCoro::Task<double> toggleMuteForVolume();
    Q_INVOKABLE void setQueueMode(int mode);
    Q_INVOKABLE void toggleQueueMode();
    Q_INVOKABLE void switchAudioQuality(const QVariant& qualityId);
    Q_INVOKABLE void skipToQueueIndex(int index);
    Q_INVOKABLE void removeQueueItemAt(int index);
    Q_INVOKABLE void reorderQueueItem(int from, int to);
    Q_INVOKABLE void clearQueue();

    // The followed player controller; null while the bridge follows none.
    PlayerController* controller() const;

    // The millisecond a fraction of that duration points at (exposed for the tests).
    static qint64 fractionTargetMs(qint64 durationMs, double fraction);

Q_SIGNALS:
    void currentItemChanged();
    void hasQueueChanged();
    void hasPreviousChanged();
    void currentQueueIndexChanged();
    void queueSourceLabelChanged();
    void queueModeChanged();
    void isLoadingChanged();
    void isReadyChanged();
    void hasSettledEntryChanged();
    void isPlayingChanged();
    void isBufferingChanged();
    void statusHintChanged();
    void errorMessageChanged();
    void volumeChanged();
    void qualityChanged();
    void partCountChanged();
    void subtitleChanged();
    void durationLabelChanged();
    void positionMsChanged();
    void durationMsChanged();
    void progressReadyChanged();

private:
    void take(const PlayerState& state);
    void takeProgress(const PlayerProgressSnapshot& snapshot);
    template <typename Call>
    void start(const char* what, Call call);

    state::Followed<PlayerController> m_player;
    state::Subscription m_progressSubscription;
    QMetaObject::Connection m_progressConnection;
    PlayerState m_state;
    std::optional<PlayerProgressSnapshot> m_latestProgress;

    std::optional<PlayableItem> m_currentItem;
    bool m_hasQueue = false;
    bool m_hasPrevious = false;
    int m_currentQueueIndex = -1;
    QString m_queueSourceLabel;
    int m_queueMode = 0;
    bool m_isLoading = false;
    bool m_isReady = false;
    bool m_hasSettledEntry = false;
    bool m_isPlaying = false;
    bool m_isBuffering = false;
    QString m_statusHint;
    QString m_errorMessage;
    double m_volume = 1.0;
    QString m_qualityLabel;
    QVariantList m_qualityOptions;
    int m_partCount = 0;
    QString m_subtitle;
    QString m_durationLabel = QStringLiteral("--:--");
    qint64 m_positionMs = 0;
    qint64 m_durationMs = 0;
    bool m_progressReady = false;
    PlayerQueueModel m_queue;
};

} // namespace varnette::app
