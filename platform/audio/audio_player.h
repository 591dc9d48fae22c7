#pragma once

#include "platform/audio/audio_playback_error.h"
#include "platform/audio/audio_player_state.h"
#include "platform/audio/audio_source_checks.h"
#include "platform/audio/pending_result.h"
#include "platform/audio/position_throttle.h"

#include <QObject>
#include <QUrl>
#include <QVariant>
#include <chrono>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

struct mpv_event;
struct mpv_event_end_file;
struct mpv_event_property;

namespace varnette::audio {

class MpvClient;
struct MpvApi;
struct MpvReply;

// The audio player front end over libmpv. One source at a time: an http(s) address with its
// request headers, or a local file. Every call comes from the UI thread and none of them
// blocks it; libmpv decodes and plays on its own threads and its events come back here.
//
// Starts with the volume 1.0, no source, not playing, idle. A source is loaded when libmpv
// reports its own playlist entry loaded, and fails when that entry ends with an error; the end
// of a source being replaced is neither an error nor a completion. "completed" follows the end
// of the file once; the file stays open, so a seek plays it again.
class AudioPlayer : public QObject {
    Q_OBJECT
public:
    // Loads libmpv (once per process) and starts a handle with the audio output of
    // VARNETTE_AUDIO_OUTPUT, or libmpv's default. Throws AudioBackendUnavailableError.
    explicit AudioPlayer(QObject* parent = nullptr);
    // The same over the given functions instead of the process's libmpv.
    explicit AudioPlayer(const MpvApi& api, QObject* parent = nullptr);
    ~AudioPlayer() override;

    // Each completes once the source is loaded, with the duration libmpv tells (none when it
    // cannot), positioned at `start` (the beginning when none). Throws AudioSourceRefusedError
    // before anything is loaded, AudioLoadError when libmpv cannot load it, and
    // AudioLoadInterruptedError when another source, a stop or the disposal comes first.
    // The headers go with every request for the stream, and only with this source; a Cookie
    // among them only to the address's own host, never across a redirect to another.
    QCoro::Task<std::optional<std::chrono::microseconds>>
    setRemoteSource(QUrl address, AudioHeaders headers,
                    std::optional<std::chrono::microseconds> start, QVariant tag = {});
    QCoro::Task<std::optional<std::chrono::microseconds>>
    setFileSource(QString path, std::optional<std::chrono::microseconds> start, QVariant tag = {});

    // Asks libmpv to play and returns at once. Asked during a load, before libmpv has started
    // the new source, it plays as soon as that source starts, so that the sound comes as the
    // stream loads and the source being replaced is not heard again.
    void play();
    // Complete once libmpv has done it. stop closes the source and frees its decoder.
    QCoro::Task<void> pause();
    QCoro::Task<void> stop();
    // Completes once playback has restarted at the position; does nothing without a source.
    QCoro::Task<void> seek(std::chrono::microseconds position);
    // 0 to 1; values outside are clamped.
    void setVolume(double volume);

    double volume() const { return m_volume; }
    AudioPlayerState playerState() const { return m_state; }
    std::optional<std::chrono::microseconds> duration() const { return m_duration; }
    // The tag given with the current source; the player never reads it.
    const QVariant& sourceTag() const { return m_tag; }

    // Ends libmpv's handle and its threads; every later call throws AudioPlayerDisposedError.
    void dispose();
    bool isDisposed() const { return m_disposed; }

Q_SIGNALS:
    void playerStateChanged(varnette::audio::AudioPlayerState state);
    // A loaded source failed while playing.
    void playbackErrorOccurred(varnette::audio::AudioPlaybackError error);
    void volumeChanged(double volume);
    void durationChanged(std::optional<std::chrono::microseconds> duration);
    void bufferedPositionChanged(std::chrono::microseconds position);
    // About five times a second while a source is loaded.
    void positionChanged(std::chrono::microseconds position);
    // Once per source: its first decoded audio goes out while playing (libmpv knows the audio's
    // own position, "audio-pts", and is not paused).
    void soundStarted();

private:
    using LoadResult = PendingResult<std::optional<std::chrono::microseconds>>;

    struct PendingLoad {
        quint64 serial = 0;
        bool commandAnswered = false;
        std::optional<qint64> entryId;
        std::shared_ptr<LoadResult> result;
    };

    struct SeekWaiter {
        bool commandAnswered = false;
        std::shared_ptr<PendingResult<void>> result;
    };

    QCoro::Task<std::optional<std::chrono::microseconds>>
    load(QByteArray target, QList<QByteArray> headerLines, QByteArray cookieLines,
         std::optional<std::chrono::microseconds> start, QVariant tag);
    void ensureAlive() const;
    void interruptLoad(std::exception_ptr error);
    void releaseSeekWaiters();
    void forgetSource();
    void setDuration(std::optional<std::chrono::microseconds> duration);
    void publishState();
    AudioPlayerState currentState() const;
    bool ownsCurrentEntry() const;
    bool hasLoadedSource() const;

    // audio_player_events.cpp: what libmpv reports.
    void observeProperties();
    void handleEvent(const mpv_event& event);
    void onLoadCommandReply(quint64 serial, const MpvReply& reply);
    void onStartFile(qint64 entryId);
    void onFileLoaded();
    void onEndFile(const mpv_event_end_file& end);
    void onPlaybackRestart();
    void onPropertyChange(quint64 id, const mpv_event_property& property);
    void failLoad(std::exception_ptr error);
    void askSoundPosition();
    void tellSoundOnce();
    void unpause();

    std::unique_ptr<MpvClient> m_client;
    PositionThrottle m_positionThrottle;
    PositionThrottle m_bufferedThrottle;
    std::optional<PendingLoad> m_load;
    std::vector<std::shared_ptr<SeekWaiter>> m_seekWaiters;
    quint64 m_loadSerial = 0;
    qint64 m_currentEntryId = 0; // the playlist entry libmpv started last
    qint64 m_loadedEntryId = 0;  // the entry of our source once it is loaded; 0: none
    bool m_paused = true;
    bool m_eofReached = false;
    bool m_pausedForCache = false;
    bool m_audioOut = false;    // libmpv tells the current entry's audio position
    bool m_soundTold = false;   // soundStarted was emitted for the current entry
    bool m_playOnStart = false; // play() came during a load, before its entry started
    bool m_disposed = false;
    double m_volume = 1.0;
    std::optional<std::chrono::microseconds> m_duration;
    std::chrono::microseconds m_position{0};
    QVariant m_tag;
    AudioPlayerState m_state;
};

} // namespace varnette::audio
