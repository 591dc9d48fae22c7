#include "linux/plugins/media_session/mpris_media_session_plugin.h"

#include "app/common/app_logger.h"
#include "linux/plugins/media_session/mpris_player_adaptor.h"
#include "linux/plugins/media_session/mpris_root_adaptor.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <qcoro/qcorodbus.h>

namespace varnette::host {

namespace {

const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString baseBusName = QStringLiteral("org.mpris.MediaPlayer2.varnette");

// A jump of the published position beyond what playing explains is announced as a seek.
constexpr std::chrono::milliseconds seekThreshold{500};

// RequestName: fail rather than wait in line; answers 1 (now the owner) or 4 (already was).
constexpr uint doNotQueue = 4;
constexpr uint primaryOwner = 1;
constexpr uint alreadyOwner = 4;

const app::AppLogger logger(QStringLiteral("MediaSession"));

} // namespace

MprisMediaSessionPlugin::MprisMediaSessionPlugin(QObject* parent)
    : app::MediaSessionPlugin(parent)
    , m_connection(QDBusConnection::sessionBus()) {
    new MprisRootAdaptor(this);
    m_player = new MprisPlayerAdaptor(this);
    m_sinceState.start();
    m_properties = MprisPlayerProperties::of(m_item, m_state, m_volume);
    m_announced = m_properties;
}

MprisMediaSessionPlugin::~MprisMediaSessionPlugin() {
    if (m_registered) {
        m_connection.unregisterObject(objectPath);
    }
    if (!m_busName.isEmpty()) {
        // Not waited for: the bus releases the name with the connection anyway.
        m_connection.interface()->asyncCall(QStringLiteral("ReleaseName"), m_busName);
    }
}

QCoro::Task<void> MprisMediaSessionPlugin::start(app::MediaSessionConfig) {
    if (m_started) {
        co_return;
    }
    m_started = true;
    if (!m_connection.isConnected()) {
        logger.w(QStringLiteral("no D-Bus session bus, so no media session: %1")
                     .arg(m_connection.lastError().message()));
        co_return;
    }
    // The object first: a client that sees the name appear can ask at once.
    m_registered = m_connection.registerObject(objectPath, this, QDBusConnection::ExportAdaptors);
    if (!m_registered) {
        logger.w(QStringLiteral("the media session object could not be registered on the bus"));
        co_return;
    }
    for (const auto& name : {baseBusName, QStringLiteral("%1.instance%2")
                                              .arg(baseBusName)
                                              .arg(QCoreApplication::applicationPid())}) {
        // Awaited apart from the condition: g++ 12 leaks the frame of a co_await in one.
        const bool taken = co_await requestName(name);
        if (taken) {
            m_busName = name;
            break;
        }
    }
    if (m_busName.isEmpty()) {
        logger.w(QStringLiteral("no MPRIS bus name could be taken"));
        co_return;
    }
    m_announced = m_properties;
    logger.i(QStringLiteral("media session on the bus as %1").arg(m_busName));
}

QCoro::Task<bool> MprisMediaSessionPlugin::requestName(QString name) {
    QDBusPendingReply<uint> reply =
        m_connection.interface()->asyncCall(QStringLiteral("RequestName"), name, doNotQueue);
    co_await reply;
    if (reply.isError()) {
        logger.w(
            QStringLiteral("the bus refused the name %1: %2").arg(name, reply.error().message()));
        co_return false;
    }
    co_return reply.value() == primaryOwner || reply.value() == alreadyOwner;
}

std::chrono::microseconds MprisMediaSessionPlugin::position() const {
    auto position = m_state.position;
    if (m_state.playing && m_state.processingState == app::MediaProcessingState::ready) {
        position += std::chrono::milliseconds{m_sinceState.elapsed()};
    }
    if (m_item && m_item->duration) {
        position = std::min(position, *m_item->duration);
    }
    return std::max(position, std::chrono::microseconds{0});
}

void MprisMediaSessionPlugin::setMediaItem(std::optional<app::MediaItem> item) {
    m_item = std::move(item);
    announceChanges();
}

void MprisMediaSessionPlugin::setPlaybackState(app::MediaPlaybackState state) {
    const auto expected = position();
    const bool sameTrack = m_item && m_stateItemId == m_item->id;
    m_state = std::move(state);
    m_sinceState.restart();
    m_stateItemId = m_item ? std::optional<QString>(m_item->id) : std::nullopt;
    announceChanges();
    if (sameTrack && m_registered &&
        std::chrono::abs(m_state.position - expected) > seekThreshold) {
        Q_EMIT m_player->Seeked(m_state.position.count());
    }
}

void MprisMediaSessionPlugin::setVolume(double volume) {
    m_volume = volume;
    announceChanges();
}

void MprisMediaSessionPlugin::announceChanges() {
    m_properties = MprisPlayerProperties::of(m_item, m_state, m_volume);
    if (m_busName.isEmpty()) {
        return;
    }
    const auto changed = m_properties.changedSince(m_announced);
    m_announced = m_properties;
    if (changed.isEmpty()) {
        return;
    }
    auto signal =
        QDBusMessage::createSignal(objectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    signal << playerInterface << changed << QStringList();
    m_connection.send(signal);
}

} // namespace varnette::host
