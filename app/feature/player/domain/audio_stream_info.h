#pragma once

#include "app/feature/player/domain/audio_quality_option.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

namespace varnette::app {

// The resolved stream of one item: what the engine plays and the cache downloads. A result
// object shared, never changed, by the player state, the cache and the media session (hence
// `SharedAudioStream`); it has no value equality, the player state compares it by identity.
struct AudioStreamInfo {
    QString url;
    QStringList backupUrls;                       // only the cache download tries them
    QList<QPair<QString, QString>> headers;       // name and value, in the order they are sent
    std::optional<std::chrono::seconds> duration; // absent under one second
    QList<AudioQualityOption> qualityOptions;     // highest bandwidth first
    QString partTitle;
    std::optional<int> qualityId;
    std::optional<QString> qualityLabel;

    // Every field in order; the value of a Cookie header is masked.
    QString toString() const;
};

using SharedAudioStream = std::shared_ptr<const AudioStreamInfo>;

} // namespace varnette::app
