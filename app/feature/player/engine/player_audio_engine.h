#pragma once

#include "app/core/host_plugins/media_session_item.h"
#include "platform/audio/audio_playback_error.h"
#include "platform/audio/audio_player_state.h"
#include "platform/audio/audio_source_checks.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::audio {
class AudioPlayer;
} // namespace varnette::audio

namespace varnette::app {

// The player's only way to make sound: a fixed set of operations and six streams over the
// audio player front end (platform/audio, libmpv). It adds no logic of its own. The request
// headers of a remote source go to libmpv with that source, never through a local proxy:
// a proxy on a local port would hand the user's Cookie to any program on the machine.
class PlayerAudioEngine : public QObject {
    Q_OBJECT
public:
    // Throws audio::AudioBackendUnavailableError when libmpv cannot be loaded.
    explicit PlayerAudioEngine(QObject* parent = nullptr);
    ~PlayerAudioEngine() override;

    // Complete with the duration the front end reports once the source is loaded (none when
    // it cannot tell); fail with the front end's error. The media item is the source's tag,
    // which the engine never reads.
    QCoro::Task<std::optional<std::chrono::microseconds>>
    setRemoteSource(QUrl address, std::optional<audio::AudioHeaders> headers,
                    std::optional<std::chrono::microseconds> start, MediaItem mediaItem);
    QCoro::Task<std::optional<std::chrono::microseconds>>
    setFileSource(QString path, std::optional<std::chrono::microseconds> start,
                  MediaItem mediaItem);

    void play();
    QCoro::Task<void> pause();
    QCoro::Task<void> stop();
    QCoro::Task<void> seek(std::chrono::microseconds position);
    void setVolume(double volume);
    double volume() const;

    void dispose();

Q_SIGNALS:
    void playerStateStream(varnette::audio::AudioPlayerState state);
    void errorStream(varnette::audio::AudioPlaybackError error);
    void volumeStream(double volume);
    void durationStream(std::optional<std::chrono::microseconds> duration);
    void bufferedPositionStream(std::chrono::microseconds position);
    void positionStream(std::chrono::microseconds position);
    // The current source is first heard.
    void soundStream();

private:
    std::unique_ptr<audio::AudioPlayer> m_player;
};

} // namespace varnette::app
