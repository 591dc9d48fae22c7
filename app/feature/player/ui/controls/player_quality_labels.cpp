/*
 * Picks the badge for a stream's quality options and carries the options to QML and back. On the
 * way out each option is wrapped in a row value; on the way in, both such rows and plain maps are
 * accepted, with map ids going through the id conversion.
 */
#include "app/feature/player/ui/controls/player_quality_labels.h"

#include <QVariantMap>
#include <algorithm>

namespace varnette::app {

QString qualityBadgeLabel(const QList<AudioQualityOption>& options) {
    if (options.isEmpty()) {
        return QStringLiteral("HQ");
    }
    const auto selected =
        std::find_if(options.begin(), options.end(),
                     [](const AudioQualityOption& option) { return option.selected; });
    // Lower case makes the matches below ignore case, so "Hi-Res" and "HI-RES" are treated alike.
    const QString label = (selected != options.end() ? *selected : options.first()).label.toLower();
    // Tested first, so a label that contains both "192k" and "hi-res" gives "SQ".
    if (label.contains(QStringLiteral("192k"))) {
        return QStringLiteral("SQ");
    }
    if (label.contains(QStringLiteral("hi-res"))) {
        return kHiResBadgeLabel;
    }
    return QStringLiteral("HQ");
}

bool hasSelectedQuality(const QList<AudioQualityOption>& options) {
    return std::any_of(options.begin(), options.end(),
                       [](const AudioQualityOption& option) { return option.selected; });
}

std::optional<int> qualityIdFromVariant(const QVariant& id) {
    if (!id.isValid() || id.isNull()) {
        return std::nullopt;
    }
    bool ok = false;
    const int value = id.toInt(&ok);
    // A value that doesn't convert to an integer, such as the text "abc", also means no id, while
    // 0 is kept as an id.
    return ok ? std::optional<int>(value) : std::nullopt;
}

QVariantList audioQualityRows(const QList<AudioQualityOption>& options) {
    QVariantList rows;
    rows.reserve(options.size());
    for (const AudioQualityOption& option : options) {
        rows.append(QVariant::fromValue(AudioQualityRow{option}));
    }
    return rows;
}

QList<AudioQualityOption> qualityOptionsFromVariants(const QVariantList& options) {
    QList<AudioQualityOption> result;
    result.reserve(options.size());
    for (const QVariant& entry : options) {
        // Rows are unwrapped by exact type before the map conversion, which is meant for lists
        // written in QML.
        if (entry.metaType() == QMetaType::fromType<AudioQualityRow>()) {
            result.append(entry.value<AudioQualityRow>().option);
            continue;
        }
        const QVariantMap map = entry.toMap();
        // Missing keys give no id, an empty label and an unselected option. The entry is still
        // appended, so the result keeps the length and order of the input.
        result.append(AudioQualityOption{
            .id = qualityIdFromVariant(map.value(QStringLiteral("id"))),
            .label = map.value(QStringLiteral("label")).toString(),
            .selected = map.value(QStringLiteral("selected")).toBool(),
        });
    }
    return result;
}

} // namespace varnette::app
