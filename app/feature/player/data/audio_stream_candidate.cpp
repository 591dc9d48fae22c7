/*
 * Turns one audio entry of the site's JSON answer into a stream candidate. The readers are strict
 * about numbers and lenient about addresses: a number of the wrong kind or out of range throws and
 * stops the reading, while an unusable address is passed over. mapAudioStreamCandidate() puts the
 * parts together, and readFlacAudioCandidate() finds the nested lossless entry and hands it on to
 * the same mapping.
 */
#include "app/feature/player/data/audio_stream_candidate.h"

#include "app/core/bili/bili_json_fields.h"
#include "app/feature/player/data/audio_candidate_selection.h"
#include "platform/json/checked_number.h"
#include "platform/json/json_errors.h"

#include <QJsonArray>
#include <QUrl>

namespace varnette::app {

namespace {

json::TypeError outOfRange(const QString& key, double value) {
    return json::TypeError(
        QStringLiteral("\"%1\" is not an integer in range: %2").arg(key).arg(value));
}

// The first of the two spellings that holds an address; one that is not a text counts as
// missing, as does an address of another scheme.
std::optional<QString> readAddress(const QJsonObject& entry) {
    for (const QString& key : {QStringLiteral("baseUrl"), QStringLiteral("base_url")}) {
        const QJsonValue value = entry.value(key);
        // A non-text or unusable "baseUrl" does not end the search; "base_url" still gets its
        // turn.
        if (value.isString() && isHttpAddress(value.toString())) {
            return value.toString();
        }
    }
    return std::nullopt;
}

// Both spellings of the backup list, in order; the site usually sends the same addresses
// under both, and a second try of the same address only delays the download.
QStringList readBackupUrls(const QJsonObject& entry) {
    QStringList urls;
    for (const QString& key : {QStringLiteral("backupUrl"), QStringLiteral("backup_url")}) {
        const QJsonValue value = entry.value(key);
        // An absent list is fine and adds nothing; any other kind than a list is an error of the
        // answer.
        if (value.isNull() || value.isUndefined()) {
            continue;
        }
        if (!value.isArray()) {
            throw json::TypeError(QStringLiteral("\"%1\" is not a list.").arg(key));
        }
        for (const QJsonValue& element : value.toArray()) {
            const QString url = element.toString();
            // toString() gives an empty text for a non-string element, which the isString() test
            // rejects without an error.
            if (element.isString() && isHttpAddress(url) && !urls.contains(url)) {
                urls.append(url);
            }
        }
    }
    return urls;
}

} // namespace

bool isHttpAddress(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

std::optional<qint64> truncatedInt64Field(const QJsonObject& map, const QString& key) {
    const std::optional<double> number = optionalNumberField(map, key);
    if (!number) {
        return std::nullopt;
    }
    // 2.9 gives 2 and -2.9 gives -2. A value that does not fit is reported, not clamped.
    const std::optional<qint64> truncated = json::truncateToInt64Checked(*number);
    if (!truncated) {
        throw outOfRange(key, *number);
    }
    return truncated;
}

std::optional<int> truncatedIntField(const QJsonObject& map, const QString& key) {
    const std::optional<double> number = optionalNumberField(map, key);
    if (!number) {
        return std::nullopt;
    }
    const std::optional<int> truncated = json::truncateToIntChecked(*number);
    if (!truncated) {
        throw outOfRange(key, *number);
    }
    return truncated;
}

std::optional<AudioStreamCandidate> mapAudioStreamCandidate(const QJsonObject& entry) {
    // Checked first, so an entry without an address is left out before its other fields can throw.
    const std::optional<QString> address = readAddress(entry);
    if (!address) {
        return std::nullopt;
    }
    AudioStreamCandidate candidate;
    candidate.baseUrl = *address;
    const std::optional<int> id = truncatedIntField(entry, QStringLiteral("id"));
    // An id of 0 or below, 0.9 cut to 0 included, counts as no id, so the label comes from the
    // bandwidth.
    if (id && *id >= 1) {
        candidate.id = id;
    }
    candidate.bandwidth = truncatedInt64Field(entry, QStringLiteral("bandwidth")).value_or(0);
    candidate.backupUrls = readBackupUrls(entry);
    // Has to follow the id and the bandwidth, since the label is made from both.
    candidate.qualityLabel = buildQualityLabel(candidate.id, candidate.bandwidth);
    return candidate;
}

std::optional<AudioStreamCandidate> readFlacAudioCandidate(const QJsonObject& flac) {
    const QJsonValue audio = flac.value(QStringLiteral("audio"));
    // A missing, null or empty "audio" means no lossless stream, not an error.
    if (flac.isEmpty() || !audio.isObject() || audio.toObject().isEmpty()) {
        return std::nullopt;
    }
    return mapAudioStreamCandidate(audio.toObject());
}

} // namespace varnette::app
