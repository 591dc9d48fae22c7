/*
 * Implements the calling side of the player: calls check that it is alive, send libmpv an
 * asynchronous command or property, and settle a pending result when the reply or a later event
 * arrives. A new source first goes through interruptLoad, releaseSeekWaiters and forgetSource,
 * which clear what belonged to the old one, then waits in m_load until the event handlers match it
 * by serial and entry id. The published state is derived from the fields in currentState, so a
 * change to one of those must be followed by publishState.
 */
#include "platform/audio/audio_player.h"

#include "platform/audio/audio_errors.h"
#include "platform/audio/audio_time.h"
#include "platform/audio/mpv_client.h"
#include "platform/audio/mpv_options.h"

#include <algorithm>

namespace varnette::audio {

namespace {

// Gives each throttle about 4.5 updates a second (1000 / 220).
constexpr std::chrono::milliseconds updateInterval{220};

// Made rather than thrown, because it is handed to a pending result and raised where that is
// awaited.
std::exception_ptr interrupted(const QString& why) {
    return std::make_exception_ptr(
        AudioLoadInterruptedError(QStringLiteral("the audio source was not loaded: %1").arg(why)));
}

std::exception_ptr disposedError() {
    return std::make_exception_ptr(
        AudioPlayerDisposedError(QStringLiteral("the audio player was disposed")));
}

} // namespace

AudioPlayer::AudioPlayer(QObject* parent)
    : AudioPlayer(mpvApi(), parent) {}

AudioPlayer::AudioPlayer(const MpvApi& api, QObject* parent)
    : QObject(parent)
    , m_positionThrottle(updateInterval,
                         [this](auto position) { Q_EMIT positionChanged(position); })
    , m_bufferedThrottle(updateInterval,
                         [this](auto position) { Q_EMIT bufferedPositionChanged(position); }) {
    // Both throttles exist by now; events reach them through handleEvent.
    m_client = std::make_unique<MpvClient>(api, mpvStartOptions(audioOutputFromEnvironment()),
                                           [this](const mpv_event& event) { handleEvent(event); });
    observeProperties();
}

AudioPlayer::~AudioPlayer() {
    dispose();
}

QCoro::Task<std::optional<std::chrono::microseconds>>
AudioPlayer::setRemoteSource(QUrl address, AudioHeaders headers,
                             std::optional<std::chrono::microseconds> start, QVariant tag) {
    // In a coroutine these throws land in the returned task, so the caller meets them on awaiting
    // it. They come before load(), so a refused source leaves the current one untouched.
    ensureAlive();
    checkRemoteAddress(address);
    checkHeaders(headers);
    // Arguments of the awaited call are named: g++ 12 mishandles temporaries of a co_await's
    // full expression when the call suspends.
    auto lines = headerFieldLines(headers);
    auto cookies = scopedCookieLines(address, headers);
    // With a Cookie the address names its port, as the cookies' domain does.
    auto target = (cookies.isEmpty() ? address : cookieHopAddress(address))
                      .toString(QUrl::FullyEncoded)
                      .toUtf8();
    co_return co_await load(std::move(target), std::move(lines), std::move(cookies), start,
                            std::move(tag));
}

QCoro::Task<std::optional<std::chrono::microseconds>>
AudioPlayer::setFileSource(QString path, std::optional<std::chrono::microseconds> start,
                           QVariant tag) {
    ensureAlive();
    const auto absolute = checkFilePath(path);
    // No headers: the previous remote source's must not stay set.
    auto target = absolute.toUtf8();
    QList<QByteArray> noHeaders;
    QByteArray noCookies;
    co_return co_await load(std::move(target), std::move(noHeaders), std::move(noCookies), start,
                            std::move(tag));
}

QCoro::Task<std::optional<std::chrono::microseconds>>
AudioPlayer::load(QByteArray target, QList<QByteArray> headerLines, QByteArray cookieLines,
                  std::optional<std::chrono::microseconds> start, QVariant tag) {
    interruptLoad(interrupted(QStringLiteral("another source replaced it")));
    releaseSeekWaiters();
    forgetSource();
    m_tag = std::move(tag);

    // Replies carry the serial they were sent with; one that belongs to a replaced load no longer
    // matches m_load and is dropped.
    const auto serial = ++m_loadSerial;
    auto result = makePending<std::optional<std::chrono::microseconds>>();
    // In place before the command goes out, so that the reply finds it. Until that reply,
    // onStartFile does not take a starting entry for this load.
    m_load = PendingLoad{serial, false, std::nullopt, result};
    try {
        // A list node: a header value may hold commas, which the option's text form splits at.
        m_client->setProperty("http-header-fields", MpvValue::textArray(headerLines));
        // The Cookie goes as FFmpeg's own cookies, which it sends by their domain on each hop;
        // an empty map clears the previous source's.
        MpvValue::Map lavfOptions;
        if (!cookieLines.isEmpty()) {
            lavfOptions.push_back({"cookies", MpvValue::text(cookieLines)});
        }
        m_client->setProperty("stream-lavf-o", MpvValue::map(std::move(lavfOptions)));
        MpvValue::Map arguments{{"name", MpvValue::text("loadfile")},
                                {"url", MpvValue::text(target)},
                                {"flags", MpvValue::text("replace")}};
        // Given as an option of this one entry, so it does not carry over to later sources. Zero
        // or a negative start is left out and plays from the beginning.
        if (start && start->count() > 0) {
            arguments.push_back(
                {"options", MpvValue::map({{"start", MpvValue::text(mpvSecondsText(*start))}})});
        }
        m_client->command(
            MpvValue::map(std::move(arguments)),
            [this, serial](const MpvReply& reply) { onLoadCommandReply(serial, reply); });
    } catch (...) {
        // forgetSource has already run, so without the load the state published here is idle.
        m_load.reset();
        publishState();
        throw;
    }
    publishState();
    // The local pointer keeps the result alive: m_load is emptied before the result is settled.
    co_return co_await *result;
}

void AudioPlayer::play() {
    ensureAlive();
    // Asked while a source replaces a paused one, it plays the new one from its start: the one
    // being replaced is never heard again. With nothing paused to replace, libmpv plays the new
    // source the moment it has it.
    const bool replacingPaused = m_paused && m_currentEntryId != 0;
    // True until the new entry has started. With entry 3 paused and the load answered with entry
    // 4, play() is only noted, and onStartFile unpauses when 4 starts; once 4 is current, play()
    // unpauses at once.
    if (m_load && replacingPaused && (!m_load->entryId || *m_load->entryId != m_currentEntryId)) {
        m_playOnStart = true;
        return;
    }
    unpause();
}

void AudioPlayer::unpause() {
    m_playOnStart = false;
    m_client->setProperty("pause", MpvValue::flag(false), [this](const MpvReply& reply) {
        if (reply.ok()) {
            m_paused = false;
            publishState();
        }
    });
}

QCoro::Task<void> AudioPlayer::pause() {
    ensureAlive();
    // Withdraws a play() still waiting for the new entry to start.
    m_playOnStart = false;
    auto done = makePending<void>();
    m_client->setProperty("pause", MpvValue::flag(true), [this, done](const MpvReply& reply) {
        if (!reply.ok()) {
            done->fail(std::make_exception_ptr(AudioCommandError(
                QStringLiteral("libmpv did not pause: %1").arg(m_client->errorText(reply.error)),
                reply.error)));
            return;
        }
        // The reply confirms it; the property's own change may come a little later.
        m_paused = true;
        publishState();
        done->resolve();
    });
    co_await *done;
}

QCoro::Task<void> AudioPlayer::stop() {
    ensureAlive();
    interruptLoad(interrupted(QStringLiteral("the player was stopped")));
    releaseSeekWaiters();
    forgetSource();
    auto stopped = makePending<void>();
    auto paused = makePending<void>();
    // Makes a reply handler that settles one result; both requests go out before either is
    // awaited.
    const auto settle = [this](std::shared_ptr<PendingResult<void>> done, const char* what) {
        return [this, done, what](const MpvReply& reply) {
            if (!reply.ok()) {
                done->fail(std::make_exception_ptr(AudioCommandError(
                    QStringLiteral("libmpv did not %1: %2")
                        .arg(QLatin1String(what), m_client->errorText(reply.error)),
                    reply.error)));
                return;
            }
            done->resolve();
        };
    };
    m_client->command(MpvValue::textArray({"stop"}), settle(stopped, "stop"));
    // Ending the entry leaves the pause property as it was, so it is set as well, and the state
    // stops reading as playing.
    m_client->setProperty("pause", MpvValue::flag(true),
                          [this, onReply = settle(paused, "pause")](const MpvReply& reply) {
                              if (reply.ok()) {
                                  m_paused = true;
                                  publishState();
                              }
                              onReply(reply);
                          });
    // Shows idle right away, without waiting for libmpv's answers.
    publishState();
    co_await *stopped;
    co_await *paused;
}

QCoro::Task<void> AudioPlayer::seek(std::chrono::microseconds position) {
    ensureAlive();
    // Also true during a load, so a seek asked then is dropped, not queued.
    if (!hasLoadedSource()) {
        co_return;
    }
    // With a duration of 60 s, a seek to 75 s goes to 60 s and one to -5 s goes to 0. An unknown
    // duration sets no upper limit.
    auto target = std::max(position, std::chrono::microseconds{0});
    if (m_duration) {
        target = std::min(target, *m_duration);
    }
    auto waiter = std::make_shared<SeekWaiter>();
    waiter->result = makePending<void>();
    m_seekWaiters.push_back(waiter);
    m_client->command(
        MpvValue::textArray({"seek", mpvSecondsText(target), "absolute"}),
        [this, waiter](const MpvReply& reply) {
            if (reply.ok()) {
                // The answer only marks the waiter; onPlaybackRestart completes it. A restart that
                // comes before the answer belongs to something earlier and leaves it waiting.
                waiter->commandAnswered = true;
                return;
            }
            std::erase(m_seekWaiters, waiter);
            waiter->result->fail(std::make_exception_ptr(AudioCommandError(
                QStringLiteral("libmpv did not seek: %1").arg(m_client->errorText(reply.error)),
                reply.error)));
        });
    co_await *waiter->result;
}

void AudioPlayer::setVolume(double volume) {
    ensureAlive();
    const double clamped = std::clamp(volume, 0.0, 1.0);
    // Compared after clamping: at 1.0, a call with 1.5 sends and emits nothing.
    if (clamped == m_volume) {
        return;
    }
    m_volume = clamped;
    // libmpv counts in percent, so 0.4 becomes 40.
    m_client->setProperty("volume", MpvValue::real(clamped * 100.0));
    Q_EMIT volumeChanged(clamped);
}

void AudioPlayer::dispose() {
    if (m_disposed) {
        return;
    }
    // Set before the waiters are released, so code that reacts to them and calls the player again
    // gets AudioPlayerDisposedError, and handleEvent ignores further events.
    m_disposed = true;
    interruptLoad(disposedError());
    releaseSeekWaiters();
    m_positionThrottle.reset();
    m_bufferedThrottle.reset();
    m_client->destroy();
}

void AudioPlayer::ensureAlive() const {
    if (m_disposed) {
        std::rethrow_exception(disposedError());
    }
}

void AudioPlayer::interruptLoad(std::exception_ptr error) {
    m_playOnStart = false;
    // Emptied before the failure is delivered, so whoever reacts to it finds no load in progress
    // and may start another.
    if (auto load = std::exchange(m_load, std::nullopt)) {
        load->result->fail(std::move(error));
    }
}

// Seeks whose source goes away complete normally instead of throwing.
void AudioPlayer::releaseSeekWaiters() {
    for (const auto& waiter : std::exchange(m_seekWaiters, {})) {
        waiter->result->resolve();
    }
}

// Clearing the loaded id makes ownsCurrentEntry disown the old entry, so its late property changes
// are ignored. The pause state, the tag and the current entry id stay.
void AudioPlayer::forgetSource() {
    m_loadedEntryId = 0;
    m_eofReached = false;
    m_pausedForCache = false;
    m_audioOut = false;
    m_soundTold = false;
    m_position = std::chrono::microseconds{0};
    m_positionThrottle.reset();
    m_bufferedThrottle.reset();
    setDuration(std::nullopt);
}

void AudioPlayer::setDuration(std::optional<std::chrono::microseconds> duration) {
    // The duration arrives both as a property change and as the answer asked for on loading; equal
    // values give one signal.
    if (duration == m_duration) {
        return;
    }
    m_duration = duration;
    Q_EMIT durationChanged(duration);
}

bool AudioPlayer::hasLoadedSource() const {
    // onFileLoaded sets the id while the load still waits for its duration, so the id alone does
    // not mean the load is over.
    return m_loadedEntryId != 0 && !m_load;
}

bool AudioPlayer::ownsCurrentEntry() const {
    if (m_currentEntryId == 0) {
        return false;
    }
    // An entry id not yet known compares unequal to any number, so a load without one owns
    // nothing.
    return m_loadedEntryId == m_currentEntryId || (m_load && m_load->entryId == m_currentEntryId);
}

// The order of the tests decides: a load outranks all else, and the end of the file outranks
// buffering. Playing is separate, so a source can be loading or completed and still read as
// playing.
AudioPlayerState AudioPlayer::currentState() const {
    AudioPlayerState state{.playing = !m_paused};
    if (m_load) {
        state.processingState = AudioProcessingState::loading;
    } else if (m_loadedEntryId == 0) {
        state.processingState = AudioProcessingState::idle;
    } else if (m_eofReached) {
        state.processingState = AudioProcessingState::completed;
    } else if (m_pausedForCache) {
        state.processingState = AudioProcessingState::buffering;
    } else {
        state.processingState = AudioProcessingState::ready;
    }
    return state;
}

void AudioPlayer::publishState() {
    const auto next = currentState();
    if (next == m_state) {
        return;
    }
    // Stored before the signal, so a slot that calls playerState() reads the new state.
    m_state = next;
    Q_EMIT playerStateChanged(next);
}

} // namespace varnette::audio
