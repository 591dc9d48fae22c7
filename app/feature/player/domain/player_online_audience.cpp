/*
 * Gives the audience record its text form and its hash. Both go through the two optional texts,
 * the two flags and the fetch time, and both keep an absent text apart from an empty one.
 */
#include "app/feature/player/domain/player_online_audience.h"

#include "app/feature/player/domain/player_record_text.h"

#include <QHashFunctions>

namespace varnette::app {

QString PlayerOnlineAudience::toString() const {
    using record_text::of;
    return QStringLiteral("PlayerOnlineAudience(totalText: ") + of(totalText) +
           QStringLiteral(", countText: ") + of(countText) + QStringLiteral(", showTotal: ") +
           of(showTotal) + QStringLiteral(", showCount: ") + of(showCount) +
           QStringLiteral(", fetchedAt: ") + fetchedAt.toIso8601() + QLatin1Char(')');
}

size_t qHash(const PlayerOnlineAudience& audience, size_t seed) {
    // value_or turns an absent text into an empty string, which would hash like a present empty
    // one; the has_value flag beside it keeps them distinct. A field added to the record's
    // equality may be left out here, but nothing outside that equality may be added.
    return qHashMulti(seed, audience.totalText.value_or(QString()), audience.totalText.has_value(),
                      audience.countText.value_or(QString()), audience.countText.has_value(),
                      audience.showTotal, audience.showCount,
                      audience.fetchedAt.microsecondsSinceEpoch(), audience.fetchedAt.isUtc());
}

} // namespace varnette::app
