#pragma once

#include "app/feature/player/domain/audio_quality_option.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// The badge label that widens the quality button.
inline const QString kHiResBadgeLabel = QStringLiteral("HiRse");

// The badge of a stream's qualities: "SQ", "HiRse" or "HQ", from the first selected option,
// else the first option; "HQ" for no options.
QString qualityBadgeLabel(const QList<AudioQualityOption>& options);
bool hasSelectedQuality(const QList<AudioQualityOption>& options);

// One of the stream's qualities as the player bridge hands it to QML.
struct AudioQualityRow {
    Q_GADGET
    QML_VALUE_TYPE(audioQualityRow)
    // Undefined for the option without an id.
    Q_PROPERTY(QVariant id READ idForQml CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(bool selected READ selected CONSTANT)

public:
    AudioQualityOption option;

    QVariant idForQml() const { return option.id ? QVariant(*option.id) : QVariant(); }
    QString label() const { return option.label; }
    bool selected() const { return option.selected; }
    friend bool operator==(const AudioQualityRow& a, const AudioQualityRow& b) {
        return a.option.id == b.option.id && a.option.label == b.option.label &&
               a.option.selected == b.option.selected;
    }
};

QVariantList audioQualityRows(const QList<AudioQualityOption>& options);
// The options back from QML: AudioQualityRow values, or maps of id (absent: undefined or null),
// label and selected where QML wrote the list itself.
QList<AudioQualityOption> qualityOptionsFromVariants(const QVariantList& options);
// An id as QML passes it: undefined and null are no id.
std::optional<int> qualityIdFromVariant(const QVariant& id);

} // namespace varnette::app
