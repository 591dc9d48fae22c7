/*
 * Spells an audio interruption out as text, naming its phase and kind.
 */
#include "app/core/host_plugins/audio_session_plugin.h"

namespace varnette::app {

namespace {

QString nameOf(AudioInterruptionKind kind) {
    switch (kind) {
    case AudioInterruptionKind::pause:
        return QStringLiteral("pause");
    case AudioInterruptionKind::duck:
        return QStringLiteral("duck");
    // Leaves the switch to share the final return, which also gives a value outside the
    // enumerators a name.
    case AudioInterruptionKind::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

} // namespace

QString AudioInterruptionEvent::toString() const {
    return QStringLiteral("AudioInterruptionEvent(begin: %1, kind: %2)")
        .arg(begin ? QStringLiteral("true") : QStringLiteral("false"), nameOf(kind));
}

} // namespace varnette::app
