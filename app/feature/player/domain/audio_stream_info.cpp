/*
 * Renders a resolved stream as one line of text, joining its fields in declared order with helpers
 * for the two lists.
 */
#include "app/feature/player/domain/audio_stream_info.h"

#include "app/feature/player/domain/player_record_text.h"

namespace varnette::app {

namespace {

// A list rather than a map, so the order and any repeated names show as they are. Headers
// "Referer: a" and "cookie: b" read {Referer: a, cookie: <hidden>}.
QString headersText(const QList<QPair<QString, QString>>& headers) {
    QStringList entries;
    for (const auto& [name, value] : headers) {
        // The session's cookie travels with the stream; it must never reach a log.
        const bool secret = name.compare(QStringLiteral("Cookie"), Qt::CaseInsensitive) == 0;
        // The name is kept, so the text still tells that a cookie was present. Other values are
        // printed in full, so a further header that must stay private has to be added to the test
        // above.
        entries.append(name + QStringLiteral(": ") + (secret ? QStringLiteral("<hidden>") : value));
    }
    return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString optionsText(const QList<AudioQualityOption>& options) {
    QStringList entries;
    for (const auto& option : options) {
        entries.append(option.toString());
    }
    return QLatin1Char('[') + entries.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

QString AudioStreamInfo::toString() const {
    using record_text::of;
    const QStringList fields{
        QStringLiteral("url: ") + url,
        QStringLiteral("backupUrls: [") + backupUrls.join(QStringLiteral(", ")) + QLatin1Char(']'),
        QStringLiteral("headers: ") + headersText(headers),
        QStringLiteral("duration: ") + of(duration),
        QStringLiteral("qualityOptions: ") + optionsText(qualityOptions),
        QStringLiteral("partTitle: ") + partTitle,
        QStringLiteral("qualityId: ") + of(qualityId),
        QStringLiteral("qualityLabel: ") + of(qualityLabel),
    };
    return QStringLiteral("AudioStreamInfo(") + fields.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

} // namespace varnette::app
