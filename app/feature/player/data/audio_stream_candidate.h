#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace varnette::app {

// One audio stream of a play-URL answer, before the choice.
struct AudioStreamCandidate {
    std::optional<int> id; // the site's quality id; absent below 1
    qint64 bandwidth = 0;  // bits per second
    QString baseUrl;       // never empty
    QStringList backupUrls;
    std::optional<QString> qualityLabel;

    friend bool operator==(const AudioStreamCandidate&, const AudioStreamCandidate&) = default;
};

// A candidate from one audio entry ("baseUrl" or "base_url", "id", "bandwidth", "backupUrl"
// and "backup_url"); none without a usable address. Only http and https addresses are
// taken: the player and the cache would otherwise open whatever the answer names.
std::optional<AudioStreamCandidate> mapAudioStreamCandidate(const QJsonObject& entry);

// The lossless entry: "flac"."audio" when it is a non-empty object with an address.
std::optional<AudioStreamCandidate> readFlacAudioCandidate(const QJsonObject& flac);

// Whether `text` is an http or https address with a host.
bool isHttpAddress(const QString& text);

// A number field cut toward zero; absent when missing or null. json::TypeError for a field
// of another kind, and for a value the integer cannot hold (a cast would be undefined).
std::optional<qint64> truncatedInt64Field(const QJsonObject& map, const QString& key);
std::optional<int> truncatedIntField(const QJsonObject& map, const QString& key);

} // namespace varnette::app
