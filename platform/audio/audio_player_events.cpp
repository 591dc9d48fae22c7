// What libmpv reports, turned into the player's state, its streams and the outcome of loads.
#include "platform/audio/audio_errors.h"
#include "platform/audio/audio_player.h"
#include "platform/audio/audio_time.h"
#include "platform/audio/mpv_client.h"

namespace varnette::audio {

namespace {

// reply_userdata of the observed properties.
enum ObservedProperty : quint64 {
    pauseProperty = 1,
    eofReachedProperty,
    pausedForCacheProperty,
    durationProperty,
    timePositionProperty,
    cacheTimeProperty,
    audioPositionProperty,
};

std::optional<bool> flagValue(const mpv_event_property& property) {
    if (property.format != MPV_FORMAT_FLAG || !property.data) {
        return std::nullopt;
    }
    return *static_cast<int*>(property.data) != 0;
}

std::optional<double> doubleValue(const mpv_event_property& property) {
    if (property.format != MPV_FORMAT_DOUBLE || !property.data) {
        return std::nullopt;
    }
    return *static_cast<double*>(property.data);
}

} // namespace

void AudioPlayer::observeProperties() {
    m_client->observe("pause", MPV_FORMAT_FLAG, pauseProperty);
    m_client->observe("eof-reached", MPV_FORMAT_FLAG, eofReachedProperty);
    m_client->observe("paused-for-cache", MPV_FORMAT_FLAG, pausedForCacheProperty);
    m_client->observe("duration", MPV_FORMAT_DOUBLE, durationProperty);
    m_client->observe("time-pos", MPV_FORMAT_DOUBLE, timePositionProperty);
    m_client->observe("demuxer-cache-time", MPV_FORMAT_DOUBLE, cacheTimeProperty);
    m_client->observe("audio-pts", MPV_FORMAT_DOUBLE, audioPositionProperty);
}

void AudioPlayer::handleEvent(const mpv_event& event) {
    if (m_disposed) {
        return;
    }
    switch (event.event_id) {
    case MPV_EVENT_START_FILE:
        onStartFile(static_cast<mpv_event_start_file*>(event.data)->playlist_entry_id);
        break;
    case MPV_EVENT_FILE_LOADED:
        onFileLoaded();
        break;
    case MPV_EVENT_END_FILE:
        onEndFile(*static_cast<mpv_event_end_file*>(event.data));
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        onPlaybackRestart();
        break;
    case MPV_EVENT_PROPERTY_CHANGE:
        onPropertyChange(event.reply_userdata, *static_cast<mpv_event_property*>(event.data));
        break;
    default:
        return;
    }
    publishState();
}

void AudioPlayer::onLoadCommandReply(quint64 serial, const MpvReply& reply) {
    if (!m_load || m_load->serial != serial) {
        return;
    }
    if (!reply.ok()) {
        failLoad(std::make_exception_ptr(
            AudioLoadError(QStringLiteral("the audio source could not be loaded: %1")
                               .arg(m_client->errorText(reply.error)),
                           reply.error)));
        publishState();
        return;
    }
    // libmpv answers a load before it starts the entry, so the id is known before the entry's
    // first event arrives.
    m_load->commandAnswered = true;
    const auto entryId = reply.data.toMap().value(QStringLiteral("playlist_entry_id"));
    if (entryId.isValid()) {
        m_load->entryId = entryId.toLongLong();
    }
}

void AudioPlayer::onStartFile(qint64 entryId) {
    m_currentEntryId = entryId;
    if (!m_load || !m_load->commandAnswered) {
        return;
    }
    if (!m_load->entryId) {
        // A libmpv that does not return the entry id: the entry started after the answer.
        m_load->entryId = entryId;
    }
    if (*m_load->entryId == entryId) {
        m_eofReached = false;
        m_pausedForCache = false;
        m_audioOut = false;
        m_soundTold = false;
        if (m_playOnStart) {
            unpause();
        }
    }
}

void AudioPlayer::onFileLoaded() {
    if (!m_load || m_load->entryId != m_currentEntryId || m_currentEntryId == 0) {
        return;
    }
    m_loadedEntryId = m_currentEntryId;
    const auto serial = m_load->serial;
    // Asked now rather than taken from the property's change, which may follow this event.
    m_client->getProperty("duration", [this, serial](const MpvReply& reply) {
        if (!m_load || m_load->serial != serial) {
            return;
        }
        std::optional<std::chrono::microseconds> duration;
        if (reply.ok() && reply.data.isValid()) {
            const double seconds = reply.data.toDouble();
            if (seconds > 0) {
                duration = fromMpvSeconds(seconds);
            }
        }
        setDuration(duration);
        auto result = std::exchange(m_load, std::nullopt)->result;
        publishState();
        result->resolve(duration);
    });
}

void AudioPlayer::onEndFile(const mpv_event_end_file& end) {
    const auto entryId = end.playlist_entry_id;
    if (m_load && m_load->entryId == entryId) {
        m_loadedEntryId = 0;
        if (end.reason == MPV_END_FILE_REASON_ERROR) {
            failLoad(std::make_exception_ptr(
                AudioLoadError(QStringLiteral("the audio source could not be loaded: %1")
                                   .arg(m_client->errorText(end.error)),
                               end.error)));
        } else {
            failLoad(std::make_exception_ptr(AudioLoadInterruptedError(
                QStringLiteral("the audio source was closed before it was loaded"))));
        }
        return;
    }
    if (m_loadedEntryId == 0 || entryId != m_loadedEntryId) {
        // A source we let go of (replaced or stopped): its end is neither an error nor an end.
        return;
    }
    releaseSeekWaiters();
    if (end.reason == MPV_END_FILE_REASON_EOF) {
        // keep-open normally holds the file open at its end; when libmpv closed it anyway,
        // this is still the end of the source.
        m_eofReached = true;
        return;
    }
    forgetSource();
    if (end.reason == MPV_END_FILE_REASON_ERROR) {
        Q_EMIT playbackErrorOccurred({end.error, m_client->errorText(end.error)});
    }
}

void AudioPlayer::onPlaybackRestart() {
    if (!ownsCurrentEntry()) {
        return;
    }
    std::erase_if(m_seekWaiters, [](const auto& waiter) {
        if (!waiter->commandAnswered) {
            return false;
        }
        waiter->result->resolve();
        return true;
    });
    askSoundPosition();
}

void AudioPlayer::askSoundPosition() {
    if (m_soundTold || m_loadedEntryId == 0) {
        return;
    }
    // libmpv starts the audio as it restarts playback, but tells an observed "audio-pts" only
    // with its playback ticks, which without video come 50 ms apart at best: asked now, the
    // start is known as it happens.
    const qint64 entryId = m_loadedEntryId;
    m_client->getProperty("audio-pts", [this, entryId](const MpvReply& reply) {
        if (entryId != m_loadedEntryId || !ownsCurrentEntry() || !reply.ok() ||
            !reply.data.isValid()) {
            return;
        }
        m_audioOut = true;
        tellSoundOnce();
    });
}

void AudioPlayer::onPropertyChange(quint64 id, const mpv_event_property& property) {
    if (id == pauseProperty) {
        if (const auto paused = flagValue(property)) {
            m_paused = *paused;
        }
        tellSoundOnce();
        return;
    }
    // The rest describe the current entry; those of an entry being replaced are stale.
    if (!ownsCurrentEntry()) {
        return;
    }
    switch (id) {
    case eofReachedProperty: {
        const bool reached = flagValue(property).value_or(false);
        if (reached && !m_eofReached && m_loadedEntryId != 0 && m_duration) {
            // libmpv's position stops a little short of the duration at the end.
            m_position = *m_duration;
            m_positionThrottle.flush(m_position);
        }
        m_eofReached = reached;
        break;
    }
    case pausedForCacheProperty:
        m_pausedForCache = flagValue(property).value_or(false);
        break;
    case durationProperty: {
        const auto seconds = doubleValue(property);
        setDuration(seconds && *seconds > 0
                        ? std::optional<std::chrono::microseconds>(fromMpvSeconds(*seconds))
                        : std::nullopt);
        break;
    }
    case timePositionProperty:
        if (const auto seconds = doubleValue(property);
            seconds && m_loadedEntryId != 0 && !m_eofReached) {
            m_position = fromMpvSeconds(*seconds);
            m_positionThrottle.offer(m_position);
        }
        break;
    case cacheTimeProperty:
        if (const auto seconds = doubleValue(property)) {
            m_bufferedThrottle.offer(fromMpvSeconds(*seconds));
        }
        break;
    case audioPositionProperty:
        m_audioOut = doubleValue(property).has_value();
        tellSoundOnce();
        break;
    default:
        break;
    }
}

void AudioPlayer::tellSoundOnce() {
    // Paused, libmpv knows the audio position too (the decoded start), but nothing is heard.
    if (m_soundTold || !m_audioOut || m_paused || m_loadedEntryId == 0 || !ownsCurrentEntry()) {
        return;
    }
    m_soundTold = true;
    Q_EMIT soundStarted();
}

void AudioPlayer::failLoad(std::exception_ptr error) {
    interruptLoad(std::move(error));
}

} // namespace varnette::audio
