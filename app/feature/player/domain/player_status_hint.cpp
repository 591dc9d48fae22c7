/*
 * Names a status hint for text output, with the type's name in front.
 */
#include "app/feature/player/domain/player_status_hint.h"

namespace varnette::app {

QString toString(PlayerStatusHint hint) {
    // The lambda is called at once, so the switch can return from each case while the prefix is
    // added in one place.
    const auto name = [hint] {
        switch (hint) {
        case PlayerStatusHint::resolvingAudio:
            return QStringLiteral("resolvingAudio");
        case PlayerStatusHint::connectingStream:
            return QStringLiteral("connectingStream");
        case PlayerStatusHint::loadingCache:
            return QStringLiteral("loadingCache");
        case PlayerStatusHint::buffering:
            return QStringLiteral("buffering");
        case PlayerStatusHint::error:
            return QStringLiteral("error");
        }
        // A value outside the enumerators shows its number: 9 gives PlayerStatusHint.9.
        return QString::number(static_cast<int>(hint));
    }();
    return QStringLiteral("PlayerStatusHint.") + name;
}

} // namespace varnette::app
