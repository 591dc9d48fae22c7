#pragma once

#include "app/common/app_logger.h"
#include "app/core/host_plugins/media_session_playback_state.h"
#include "app/core/settings/app_settings_store.h"
#include "app/feature/player/data/persisted_playback_queue.h"
#include "app/feature/player/data/player_queue_local_repository.h"
#include "app/feature/player/domain/player_state.h"
#include "app/feature/player/engine/player_command_target.h"
#include "app/feature/player/engine/player_playback_backend.h"
#include "app/feature/player/logic/audio_session_coordinator.h"
#include "app/feature/player/logic/player_queue_manager.h"
#include "app/feature/player/logic/prepared_queue.h"
#include "platform/state/controller.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace varnette::plugins {
class PluginRegistry;
} // namespace varnette::plugins

namespace varnette::app {

class AppAudioHandler;

// What the controller is made with; the provider fills it from the state container.
struct PlayerControllerDeps {
    std::unique_ptr<PlayerPlaybackBackend> backend;
    AppAudioHandler* audioHandler = nullptr; // the one media session handler; may be null
    std::optional<PlayerQueueLocalRepository> queueRepository;
    std::optional<AppSettingsStore> settings;
    std::function<PlayerAudioQualityPreference()> readPreference;
    std::function<QCoro::Task<void>(PlayerAudioQualityPreference)> setPreference;
    // Records an item in recent playback; not waited for.
    std::function<void(const PlayableItem&)> recordRecent;
    // Null: no audio session coordinator (tests without a host).
    const plugins::PluginRegistry* registry = nullptr;
    PlayerQueueManager queueManager{};
};

// The one holder of PlayerState: the queue, the loads, the transport and the engine's events.
class PlayerController : public state::Controller<PlayerState>,
                         public PlayerCommandTarget,
                         public AudioSessionPlayer {
public:
    using Details = QList<QPair<QString, QVariant>>;

    explicit PlayerController(PlayerControllerDeps deps);
    ~PlayerController() override;

    // Queue operations.
    QCoro::Task<void> setQueue(QList<PlayableItem> items, int startIndex = 0,
                               std::optional<QString> sourceLabel = std::nullopt,
                               bool autoplay = true);
    // The same with the list prepared already (see prepareQueue), for a long one.
    QCoro::Task<void> setPreparedQueue(PreparedQueue queue,
                                       std::optional<QString> sourceLabel = std::nullopt,
                                       bool autoplay = true);
    QCoro::Task<void> enqueue(QList<PlayableItem> items);
    QCoro::Task<void> playNext(PlayableItem item);
    QCoro::Task<void> reorderQueueItem(int from, int to);
    QCoro::Task<void> removeQueueItemAt(int index);
    QCoro::Task<void> clearQueue();
    QCoro::Task<void> replaceCurrentQueueItem(PlayableItem item);
    QCoro::Task<void> skipToQueueIndex(int index);

    // Transport.
    QCoro::Task<void> play() override;
    QCoro::Task<void> pause() override;
    QCoro::Task<void> togglePlayback();
    QCoro::Task<void> seek(std::chrono::microseconds position) override;
    QCoro::Task<void> stop() override;
    QCoro::Task<void> skipToNext() override;
    QCoro::Task<void> skipToPrevious() override;
    QCoro::Task<void> setVolume(double volume) override;
    QCoro::Task<double> toggleMute();
    void setQueueMode(PlayerQueueMode mode);
    void toggleQueueMode();
    QCoro::Task<void> switchCurrentAudioQuality(std::optional<int> qualityId);
    QCoro::Task<void> setAudioQualityPreference(PlayerAudioQualityPreference preference);

    // Lifecycle.
    // The saved queue's current entry while the queue itself is still to be restored: the bar
    // shows it, and the controls wait for the queue. Nothing once anything is queued or shown.
    void showSavedCurrentEntry(const SavedQueueCurrentEntry& entry);
    QCoro::Task<void> restoreFromPersistence();
    QCoro::Task<void> shutdown();
    // Runs the disposal once; the provider calls it when the container disposes the controller.
    QCoro::Task<void> dispose();

    // AudioSessionPlayer.
    bool hasQueue() const override { return state().hasQueue(); }
    bool isPlaying() const override { return state().isPlaying; }

private:
    struct LoadOptions {
        std::optional<int> generation;
        bool persistAfterLoad = true;
        QSet<QString> skippedUnavailableStableIds;
        bool hasShownUnavailableToast = false;
    };

    QCoro::Task<bool> loadQueueIndex(int index, bool autoplay, std::chrono::microseconds start,
                                     LoadOptions options);
    QCoro::Task<bool> runLoad(int index, bool autoplay, std::chrono::microseconds start,
                              int generation, QString stableId);
    // Moves on past an entry the site cannot play, within the same load (`options` carries its
    // generation and what it skipped so far).
    QCoro::Task<bool> skipUnavailableQueueItem(bool autoplay, QString message, int failedIndex,
                                               QString failedStableId, LoadOptions options);
    // The failure state of the loading entry; `announce` shows its message as a toast.
    QCoro::Task<bool> failCurrentLoad(QString message, int generation, bool persist, bool announce);
    std::optional<int> locateLoadingEntry(const QString& stableId) const;
    void applyResolvedCurrentEntry(std::optional<std::chrono::microseconds> duration,
                                   const ResolvedQueueEntry& entry, int index);
    QCoro::Task<void> reloadCurrentAfterQualityChange();
    QCoro::Task<void> handlePlaybackCompleted();
    void bindPlayerStreams();
    void onPlayerState(const audio::AudioPlayerState& engineState);
    // Tells the media session what changed since it was last told: the queue and the item only
    // when they changed, the playback state always.
    void publishMediaSession(std::optional<MediaProcessingState> processingState = std::nullopt);
    // A position step tells the media session nothing unless the position jumped (a seek, a
    // restart): its clients move the position on by themselves while it plays.
    void publishPositionStep();
    // The state's volume to the media session, which lets the system's volume control follow.
    void publishVolume();
    QCoro::Task<void> persistQueueSnapshot();
    // Saves the snapshot; a failure is logged and told, and answers false.
    QCoro::Task<bool> saveQueueOrTell();
    // Saves the queue after an edit made from `before`; when the save fails the edit is undone.
    QCoro::Task<void> saveQueueEdit(PlayerState before);
    double readPersistedVolume() const;
    int nextGeneration() { return ++m_generation; }
    bool isCurrent(int generation) const { return generation == m_generation; }
    // Every command from the user (or the media session) counts; the restore gives way to one.
    void noteUserCommand() { ++m_userCommands; }
    std::optional<int> rememberedQuality(const PlayableItem& item) const;
    void logPlayerEvent(const QString& event, const Details& details = {}) const;
    PlayerAudioQualityPreference currentPreference() const;
    // Takes back what showSavedCurrentEntry showed when the restore brings no queue.
    void forgetSavedCurrentEntry();

    AppLogger m_logger{QStringLiteral("PlayerController")};
    PlayerControllerDeps m_deps;
    PlayerPlaybackBackend& m_backend;
    std::unique_ptr<PlayerAudioSessionCoordinator> m_coordinator;
    QHash<QString, std::optional<int>> m_preferredQualityIds;
    QList<QMetaObject::Connection> m_subscriptions;
    bool m_streamsBound = false;
    bool m_disposed = false;
    bool m_isSkippingToNext = false;
    // Whether anything was queued, cleared or loaded since the build: the restore at start-up
    // must not replace what the user started while the start-up was still under way.
    bool m_queueTouched = false;
    // A play asked while the start-up still waited to restore the saved queue, whose entry the
    // controls already show: the restore plays it instead of loading it paused.
    bool m_playWhenRestored = false;
    double m_lastNonZeroVolume = 1.0;
    int m_generation = 0;
    int m_userCommands = 0;
    // The running load's choices, so that a load dropped by a removal can start again. A play,
    // pause or seek while the load runs changes them: the load ends as the user last asked.
    bool m_loadingAutoplay = false;
    std::chrono::microseconds m_loadingStart{0};
    // The loaded entry, to be cached once it is first heard.
    std::optional<ResolvedQueueEntry> m_cacheOnSound;
    // The state the media session was last told of, and when, to tell only what changed.
    std::optional<PlayerState> m_published;
    bool m_publishedAdvancing = false;
    QElapsedTimer m_publishedAt;
};

// Whole milliseconds to resume from: 0 near the start, within 2 s of the end, or without an
// active index; otherwise the position clamped to the duration.
qint64 resolveResumePositionMs(const PlayerState& state);

// "[PlayerDebug] " and the event; with details " | " and key=value pairs joined by ", ".
QString formatPlayerEvent(const QString& event, const QList<QPair<QString, QVariant>>& details);

// A stored volume as the player uses it: 1.0 when it is no finite number, else clamped to 0..1.
double sanitizeVolume(double volume);

} // namespace varnette::app
