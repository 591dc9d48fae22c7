#pragma once

#include "app/core/host_plugins/media_session_plugin.h"
#include "linux/plugins/media_session/mpris_player_properties.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QString>

namespace varnette::host {

class MprisPlayerAdaptor;

// The media session on Linux: MPRIS2 on the session bus, under
// "org.mpris.MediaPlayer2.varnette" (with ".instance<pid>" when another process holds it), at
// /org/mpris/MediaPlayer2, with the root and Player interfaces. PropertiesChanged goes out
// only for properties whose value changed, Seeked when the published position jumps. Without
// a session bus it logs that and stays silent.
class MprisMediaSessionPlugin : public app::MediaSessionPlugin {
public:
    explicit MprisMediaSessionPlugin(QObject* parent = nullptr);
    ~MprisMediaSessionPlugin() override;

    QCoro::Task<void> start(app::MediaSessionConfig config) override;
    void setMediaItem(std::optional<app::MediaItem> item) override;
    void setPlaybackState(app::MediaPlaybackState state) override;
    void setVolume(double volume) override;

    // The bus name it holds; empty before start and without a bus.
    const QString& busName() const { return m_busName; }

    // For the adaptors.
    const MprisPlayerProperties& properties() const { return m_properties; }
    const std::optional<app::MediaItem>& mediaItem() const { return m_item; }
    // The published position, moved on by the time since while it plays, within the track.
    std::chrono::microseconds position() const;

private:
    QCoro::Task<bool> requestName(QString name);
    void announceChanges();

    QDBusConnection m_connection;
    MprisPlayerAdaptor* m_player = nullptr;
    bool m_started = false;
    bool m_registered = false;
    QString m_busName;
    std::optional<app::MediaItem> m_item;
    app::MediaPlaybackState m_state;
    double m_volume = 1.0;
    QElapsedTimer m_sinceState;
    // The item's id when the state was published last: a position jump within one track
    // is a seek, a new track is not.
    std::optional<QString> m_stateItemId;
    MprisPlayerProperties m_properties;
    MprisPlayerProperties m_announced;
};

} // namespace varnette::host
