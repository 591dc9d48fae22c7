#pragma once

#include "app/feature/player/domain/audio_quality_option.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace varnette::app {

// The badge label that widens the quality button.
inline const QString kHiResBadgeLabel = QStringLiteral("HiRse");

// The badge of a stream's qualities: "SQ", "HiRse" or "HQ", from the first selected option,
// else the first option; "HQ" for no options.
QString qualityBadgeLabel(const QList<AudioQualityOption>& options);
bool hasSelectedQuality(const QList<AudioQualityOption>& options);

// The options as the player bridge hands them to QML: maps of id (absent: undefined or
// null), label and selected.
QList<AudioQualityOption> qualityOptionsFromVariants(const QVariantList& options);
// An id as QML passes it: undefined and null are no id.
std::optional<int> qualityIdFromVariant(const QVariant& id);

} // namespace varnette::app
