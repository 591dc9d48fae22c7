/*
 * Builds the text of a playback error; one arg call fills both places, so a "%2" in the message
 * stays literal.
 */
#include "platform/audio/audio_playback_error.h"

namespace varnette::audio {

QString AudioPlaybackError::toString() const {
    return QStringLiteral("AudioPlaybackError(code: %1, message: %2)")
        .arg(code ? QString::number(*code) : QStringLiteral("null"),
             message.value_or(QStringLiteral("null")));
}

} // namespace varnette::audio
