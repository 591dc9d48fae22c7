#pragma once

#include <QObject>

namespace varnette::app {

// Registry entry "second_audio_player": a player of the host's own. It is registered so the
// host's table stays complete, but all playback goes through libmpv and nothing asks it
// anything.
class SecondAudioPlayerPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};

} // namespace varnette::app
