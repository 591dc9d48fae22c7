/*
 * Renders one quality option as a line of text, which the stream's own text repeats for each
 * option it lists.
 */
#include "app/feature/player/domain/audio_quality_option.h"

#include "app/feature/player/domain/player_record_text.h"

namespace varnette::app {

QString AudioQualityOption::toString() const {
    using record_text::of;
    return QStringLiteral("AudioQualityOption(id: ") + of(id) + QStringLiteral(", label: ") +
           label + QStringLiteral(", selected: ") + of(selected) + QLatin1Char(')');
}

} // namespace varnette::app
