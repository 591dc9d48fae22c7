#pragma once

#include "app/feature/player/data/audio_stream_candidate.h"
#include "app/feature/player/domain/audio_quality_option.h"
#include "app/feature/player/domain/player_audio_quality_preference.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnette::app {

// The label of a quality id ("64K", "132K", "杜比", "Hi-Res", "192K"); for any other id,
// or none, the bandwidth in kbps when it is above 0; otherwise none.
std::optional<QString> buildQualityLabel(std::optional<int> id, qint64 bandwidth);

// The bandwidth in whole kbit/s, a half rounded away from zero, and " kbps": 95600 gives
// "96 kbps".
QString bandwidthLabel(qint64 bandwidth);

// Highest bandwidth first; equal bandwidths keep their order.
QList<AudioStreamCandidate> sortByBandwidth(QList<AudioStreamCandidate> candidates);

// The position in `sorted` (not empty) of the stream to play: the first with the quality
// the user picked for this item, else the first with the preference's quality, else the
// first, which has the highest bandwidth.
qsizetype selectAudioCandidate(const QList<AudioStreamCandidate>& sorted,
                               std::optional<int> preferredQualityId,
                               PlayerAudioQualityPreference preference);

// One option per candidate, in order, the one at `chosen` selected.
QList<AudioQualityOption> buildQualityOptions(const QList<AudioStreamCandidate>& sorted,
                                              qsizetype chosen);

} // namespace varnette::app
