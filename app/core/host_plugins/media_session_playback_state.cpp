/*
 * Writes the playback state as one line of text, using the free toString functions for its enums
 * and the listText helpers for its lists. The helpers put brackets around the elements, so an
 * empty list still shows as "[]".
 */
#include "app/core/host_plugins/media_session_playback_state.h"

#include <QStringList>

namespace varnette::app {

namespace {

QString listText(const QList<MediaAction>& actions) {
    QStringList names;
    for (const auto action : actions) {
        names << toString(action);
    }
    return QLatin1Char('[') + names.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Same form as for actions: the indices 0 and 2 give "[0, 2]".
QString listText(const QList<int>& numbers) {
    QStringList texts;
    for (const auto number : numbers) {
        texts << QString::number(number);
    }
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

QString toString(MediaAction action) {
    switch (action) {
    case MediaAction::seek:
        return QStringLiteral("seek");
    case MediaAction::seekForward:
        return QStringLiteral("seekForward");
    case MediaAction::seekBackward:
        return QStringLiteral("seekBackward");
    case MediaAction::play:
        return QStringLiteral("play");
    case MediaAction::pause:
        return QStringLiteral("pause");
    case MediaAction::stop:
        return QStringLiteral("stop");
    case MediaAction::skipToNext:
        return QStringLiteral("skipToNext");
    case MediaAction::skipToPrevious:
        return QStringLiteral("skipToPrevious");
    }
    // Reached only by a value outside the enum. The switch has no default label, so a compiler can
    // warn when a new action has no case.
    return {};
}

QString toString(MediaProcessingState state) {
    switch (state) {
    case MediaProcessingState::idle:
        return QStringLiteral("idle");
    case MediaProcessingState::loading:
        return QStringLiteral("loading");
    case MediaProcessingState::buffering:
        return QStringLiteral("buffering");
    case MediaProcessingState::ready:
        return QStringLiteral("ready");
    case MediaProcessingState::completed:
        return QStringLiteral("completed");
    }
    return {};
}

QString MediaPlaybackState::toString() const {
    // The first arg call fills %1 to %5; each later one takes the lowest marker left, so position,
    // bufferedPosition and queueIndex must follow in that order. The inserted texts are names and
    // numbers without a percent sign, so they add no markers. The state needs app::toString
    // because inside the class the member toString hides the free functions.
    return QStringLiteral("MediaPlaybackState(controls: %1, systemActions: %2, "
                          "compactActionIndices: %3, processingState: %4, playing: %5, "
                          "position: %6us, bufferedPosition: %7us, queueIndex: %8)")
        .arg(listText(controls), listText(systemActions), listText(compactActionIndices),
             app::toString(processingState),
             playing ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(position.count())
        .arg(bufferedPosition.count())
        .arg(queueIndex ? QString::number(*queueIndex) : QStringLiteral("null"));
}

} // namespace varnette::app
