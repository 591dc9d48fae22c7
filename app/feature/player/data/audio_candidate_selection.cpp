/*
 * Names, sorts and picks among the audio streams of one video. The streams go through
 * sortByBandwidth() first; selectAudioCandidate() then gives a position in that sorted list, and
 * buildQualityOptions() needs the same list and position to mark the stream that plays.
 */
#include "app/feature/player/data/audio_candidate_selection.h"

#include <algorithm>

namespace varnette::app {

namespace {

std::optional<qsizetype> firstWithId(const QList<AudioStreamCandidate>& candidates,
                                     std::optional<int> id) {
    // Without this check an absent id would equal the absent id of a candidate and pick it.
    if (!id) {
        return std::nullopt;
    }
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        if (candidates[i].id == id) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace

QString bandwidthLabel(qint64 bandwidth) {
    // Integer arithmetic keeps the half exact; the unsigned magnitude avoids the sign of %
    // and the overflow of negating the lowest value.
    const quint64 magnitude =
        bandwidth < 0 ? 0 - static_cast<quint64>(bandwidth) : static_cast<quint64>(bandwidth);
    // 1500 gives 1 + 1 = 2, 1499 gives 1; the sign is put back below, so -1500 becomes "-2 kbps".
    const auto kbps = static_cast<qint64>(magnitude / 1000 + (magnitude % 1000 >= 500 ? 1 : 0));
    return QString::number(bandwidth < 0 ? -kbps : kbps) + QStringLiteral(" kbps");
}

std::optional<QString> buildQualityLabel(std::optional<int> id, qint64 bandwidth) {
    if (id) {
        switch (*id) {
        case bili_audio_quality::k64:
            return QStringLiteral("64K");
        case bili_audio_quality::k132:
            return QStringLiteral("132K");
        case bili_audio_quality::dolby:
            return QStringLiteral("杜比");
        case bili_audio_quality::hiRes:
            return QStringLiteral("Hi-Res");
        case bili_audio_quality::k192:
            return QStringLiteral("192K");
        default:
            break;
        }
    }
    // Reached for an id not listed above as well as for no id.
    if (bandwidth > 0) {
        return bandwidthLabel(bandwidth);
    }
    return std::nullopt;
}

QList<AudioStreamCandidate> sortByBandwidth(QList<AudioStreamCandidate> candidates) {
    // The comparison has to stay a strict >: equal bandwidths must compare as false both ways for
    // the sort to be defined.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const AudioStreamCandidate& left, const AudioStreamCandidate& right) {
                         return left.bandwidth > right.bandwidth;
                     });
    return candidates;
}

qsizetype selectAudioCandidate(const QList<AudioStreamCandidate>& sorted,
                               std::optional<int> preferredQualityId,
                               PlayerAudioQualityPreference preference) {
    // The pick for this item outranks the general preference; an id that no stream has falls
    // through to the next rule.
    if (const auto picked = firstWithId(sorted, preferredQualityId)) {
        return *picked;
    }
    if (const auto preferred = firstWithId(sorted, preferredQualityIdOf(preference))) {
        return *preferred;
    }
    // Valid because the list is sorted and, as the caller must ensure, not empty.
    return 0;
}

QList<AudioQualityOption> buildQualityOptions(const QList<AudioStreamCandidate>& sorted,
                                              qsizetype chosen) {
    QList<AudioQualityOption> options;
    options.reserve(sorted.size());
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        // With neither a known id nor a bandwidth, qualityLabel is absent and the text becomes "0
        // kbps".
        const AudioStreamCandidate& candidate = sorted[i];
        // Marked by position: two identical entries must not both show as playing.
        options.append({candidate.id,
                        candidate.qualityLabel.value_or(bandwidthLabel(candidate.bandwidth)),
                        i == chosen});
    }
    return options;
}

} // namespace varnette::app
