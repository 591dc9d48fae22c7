#include "linux/plugins/media_session/mpris_metadata.h"

#include <QDBusObjectPath>
#include <QStringList>

namespace varnette::host {

namespace {

bool isPathCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

} // namespace

QString mprisTrackPath(const QString& mediaItemId) {
    static const char hex[] = "0123456789abcdef";
    QByteArray element;
    for (const char c : mediaItemId.toUtf8()) {
        if (isPathCharacter(c)) {
            element += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            element += '_';
            element += hex[byte >> 4];
            element += hex[byte & 0xf];
        }
    }
    // An empty element is not allowed; a lone "_" cannot come from an escaped id.
    if (element.isEmpty()) {
        element = "_";
    }
    return QStringLiteral("/varnette/track/") + QString::fromLatin1(element);
}

QVariantMap mprisMetadata(const std::optional<app::MediaItem>& item) {
    if (!item) {
        return {{QStringLiteral("mpris:trackid"),
                 QVariant::fromValue(QDBusObjectPath(mprisNoTrackPath))}};
    }
    QVariantMap metadata{
        {QStringLiteral("mpris:trackid"),
         QVariant::fromValue(QDBusObjectPath(mprisTrackPath(item->id)))},
        {QStringLiteral("xesam:title"), item->title},
        {QStringLiteral("xesam:artist"),
         item->artist.isEmpty() ? QStringList() : QStringList{item->artist}},
        {QStringLiteral("xesam:album"), item->album},
    };
    if (item->duration) {
        metadata.insert(QStringLiteral("mpris:length"),
                        QVariant::fromValue<qlonglong>(item->duration->count()));
    }
    if (item->artUri) {
        const auto scheme = item->artUri->scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
            metadata.insert(QStringLiteral("mpris:artUrl"),
                            item->artUri->toString(QUrl::FullyEncoded));
        }
    }
    return metadata;
}

QString mprisPlaybackStatus(const std::optional<app::MediaItem>& item,
                            const app::MediaPlaybackState& state) {
    if (!item || state.processingState == app::MediaProcessingState::idle) {
        return QStringLiteral("Stopped");
    }
    return state.playing ? QStringLiteral("Playing") : QStringLiteral("Paused");
}

} // namespace varnette::host
