#pragma once

#include <QObject>
#include <QString>

namespace varnette::app {

// What took the audio away: the system asks to pause, or only to lower the volume (duck).
enum class AudioInterruptionKind {
    pause,
    duck,
    unknown,
};

// One interruption of the audio session: its beginning or its end.
struct AudioInterruptionEvent {
    bool begin = true;
    AudioInterruptionKind kind = AudioInterruptionKind::unknown;

    // "AudioInterruptionEvent(begin: true, kind: pause)"
    QString toString() const;

    friend bool operator==(const AudioInterruptionEvent&, const AudioInterruptionEvent&) = default;
};

// Registry entry "audio_session": the events of the system's audio session that ask the player
// to give way. Another application or the system taking the audio is an interruption; the
// output becoming noisy is, for example, headphones being unplugged. A host without such
// events registers an implementation that never emits.
class AudioSessionPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void interruption(varnette::app::AudioInterruptionEvent event);
    void becomingNoisy();
};

} // namespace varnette::app
