/*
 * Passes each operation on to a single audio::AudioPlayer and repeats the signals connected in the
 * constructor under the engine's own stream names. Commands go down through m_player, and state,
 * position, duration, volume and error reports come back up as signals. The two source methods
 * wrap the media item in a QVariant and complete with the duration the player returns, and a load
 * that fails reaches the awaiting caller as an exception.
 */
#include "app/feature/player/engine/player_audio_engine.h"

#include "platform/audio/audio_player.h"

#include <QVariant>

namespace varnette::app {

PlayerAudioEngine::PlayerAudioEngine(QObject* parent)
    : QObject(parent)
    , m_player(std::make_unique<audio::AudioPlayer>()) {
    using audio::AudioPlayer;
    // Signals are connected straight to signals, so a report is re-emitted with its arguments and
    // no slot runs in between.
    connect(m_player.get(), &AudioPlayer::playerStateChanged, this,
            &PlayerAudioEngine::playerStateStream);
    connect(m_player.get(), &AudioPlayer::playbackErrorOccurred, this,
            &PlayerAudioEngine::errorStream);
    connect(m_player.get(), &AudioPlayer::volumeChanged, this, &PlayerAudioEngine::volumeStream);
    connect(m_player.get(), &AudioPlayer::durationChanged, this,
            &PlayerAudioEngine::durationStream);
    connect(m_player.get(), &AudioPlayer::bufferedPositionChanged, this,
            &PlayerAudioEngine::bufferedPositionStream);
    connect(m_player.get(), &AudioPlayer::soundStarted, this, &PlayerAudioEngine::soundStream);
    connect(m_player.get(), &AudioPlayer::positionChanged, this,
            &PlayerAudioEngine::positionStream);
}

// Defined here, where AudioPlayer is a complete type: the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
PlayerAudioEngine::~PlayerAudioEngine() = default;

// Without headers an empty set is sent; a missing start is passed on as missing, not turned into
// zero.
QCoro::Task<std::optional<std::chrono::microseconds>>
PlayerAudioEngine::setRemoteSource(QUrl address, std::optional<audio::AudioHeaders> headers,
                                   std::optional<std::chrono::microseconds> start,
                                   MediaItem mediaItem) {
    // Arguments of awaited calls are named: g++ 12 mishandles temporaries of a co_await's full
    // expression when the call suspends.
    auto sent = headers.value_or(audio::AudioHeaders{});
    auto tag = QVariant::fromValue(std::move(mediaItem));
    co_return co_await m_player->setRemoteSource(std::move(address), std::move(sent), start,
                                                 std::move(tag));
}

QCoro::Task<std::optional<std::chrono::microseconds>>
PlayerAudioEngine::setFileSource(QString path, std::optional<std::chrono::microseconds> start,
                                 MediaItem mediaItem) {
    auto tag = QVariant::fromValue(std::move(mediaItem));
    co_return co_await m_player->setFileSource(std::move(path), start, std::move(tag));
}

void PlayerAudioEngine::play() {
    m_player->play();
}

QCoro::Task<void> PlayerAudioEngine::pause() {
    co_await m_player->pause();
}

QCoro::Task<void> PlayerAudioEngine::stop() {
    co_await m_player->stop();
}

QCoro::Task<void> PlayerAudioEngine::seek(std::chrono::microseconds position) {
    co_await m_player->seek(position);
}

void PlayerAudioEngine::setVolume(double volume) {
    m_player->setVolume(volume);
}

double PlayerAudioEngine::volume() const {
    return m_player->volume();
}

void PlayerAudioEngine::dispose() {
    m_player->dispose();
}

} // namespace varnette::app
