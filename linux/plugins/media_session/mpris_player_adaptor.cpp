#include "linux/plugins/media_session/mpris_player_adaptor.h"

#include "linux/plugins/media_session/mpris_media_session_plugin.h"
#include "linux/plugins/media_session/mpris_metadata.h"

#include <algorithm>
#include <cmath>

namespace varnette::host {

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisMediaSessionPlugin* plugin)
    : QDBusAbstractAdaptor(plugin)
    , m_plugin(plugin) {}

QString MprisPlayerAdaptor::playbackStatus() const {
    return m_plugin->properties().playbackStatus;
}

QVariantMap MprisPlayerAdaptor::metadata() const {
    return m_plugin->properties().metadata;
}

double MprisPlayerAdaptor::volume() const {
    return m_plugin->properties().volume;
}

void MprisPlayerAdaptor::setVolume(double volume) {
    if (!std::isfinite(volume)) {
        return;
    }
    Q_EMIT m_plugin->volumeRequested(std::clamp(volume, 0.0, 1.0));
}

qlonglong MprisPlayerAdaptor::position() const {
    return m_plugin->position().count();
}

bool MprisPlayerAdaptor::canGoNext() const {
    return m_plugin->properties().canGoNext;
}

bool MprisPlayerAdaptor::canGoPrevious() const {
    return m_plugin->properties().canGoPrevious;
}

bool MprisPlayerAdaptor::canPlay() const {
    return m_plugin->properties().canPlay;
}

bool MprisPlayerAdaptor::canPause() const {
    return m_plugin->properties().canPause;
}

bool MprisPlayerAdaptor::canSeek() const {
    return m_plugin->properties().canSeek;
}

void MprisPlayerAdaptor::Next() {
    if (canGoNext()) {
        Q_EMIT m_plugin->nextRequested();
    }
}

void MprisPlayerAdaptor::Previous() {
    if (canGoPrevious()) {
        Q_EMIT m_plugin->previousRequested();
    }
}

void MprisPlayerAdaptor::Pause() {
    if (canPause()) {
        Q_EMIT m_plugin->pauseRequested();
    }
}

void MprisPlayerAdaptor::PlayPause() {
    if (canPlay() || canPause()) {
        Q_EMIT m_plugin->playPauseRequested();
    }
}

void MprisPlayerAdaptor::Stop() {
    Q_EMIT m_plugin->stopRequested();
}

void MprisPlayerAdaptor::Play() {
    if (canPlay()) {
        Q_EMIT m_plugin->playRequested();
    }
}

void MprisPlayerAdaptor::Seek(qlonglong Offset) {
    if (!canSeek()) {
        return;
    }
    const auto target = m_plugin->position() + std::chrono::microseconds{Offset};
    const auto duration = m_plugin->mediaItem()->duration;
    if (duration && target > *duration) {
        Next();
        return;
    }
    Q_EMIT m_plugin->seekRequested(std::max(target, std::chrono::microseconds{0}));
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) {
    if (!canSeek() || TrackId.path() != mprisTrackPath(m_plugin->mediaItem()->id)) {
        return;
    }
    const std::chrono::microseconds target{Position};
    const auto duration = m_plugin->mediaItem()->duration;
    if (target.count() < 0 || (duration && target > *duration)) {
        return;
    }
    Q_EMIT m_plugin->seekRequested(target);
}

void MprisPlayerAdaptor::OpenUri(const QString&) {
    // SupportedUriSchemes is empty: there is nothing to open.
}

} // namespace varnette::host
