#pragma once

#include "app/feature/player/domain/player_online_audience.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnette::app {

struct PlayableItem;
struct PlayerState;

// The status line under the artwork: none without a status hint.
std::optional<QString> playerStatusLabel(const PlayerState& state);

struct PlayerMetaRowText {
    Q_GADGET
    QML_VALUE_TYPE(playerMetaRowText)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)

public:
    QString label;
    QString value;
    friend bool operator==(const PlayerMetaRowText&, const PlayerMetaRowText&) = default;
};
// The six rows of the information sheet: "--" for what is missing, the duration's own
// fallbacks for "时长".
QList<PlayerMetaRowText> playerMetaRows(const PlayerState& state,
                                        const std::optional<PlayableItem>& item);

struct PlayerStatEntry {
    Q_GADGET
    QML_VALUE_TYPE(playerStatEntry)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)

public:
    QString icon; // a Material Icons ligature
    QString label;
    QString value;
    friend bool operator==(const PlayerStatEntry&, const PlayerStatEntry&) = default;
};
// The eight statistics of the item, "--" (or "--:--" for the duration) where one is missing.
QList<PlayerStatEntry> playerStatEntries(const std::optional<PlayableItem>& item);

// The description as shown, untrimmed; none when it is empty after trimming.
std::optional<QString> playerDescription(const std::optional<PlayableItem>& item);

// The listener badge's text: none unless there is a count to show.
std::optional<QString> playerAudienceLabel(const std::optional<PlayerOnlineAudience>& audience);

} // namespace varnette::app
