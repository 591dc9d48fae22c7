#include "platform/audio/mpv_options.h"

#include <QtGlobal>

namespace varnette::audio {

MpvOptions mpvStartOptions(const QByteArray& audioOutput) {
    MpvOptions options{
        {"vid", "no"},
        {"idle", "yes"},
        {"keep-open", "yes"},
        // libmpv pauses at the end by default; the player reports "completed" while still
        // playing instead, and the controller decides what follows.
        {"keep-open-pause", "no"},
        {"load-scripts", "no"},
        // The built-in scripts that load-scripts leaves on; each runs on a thread of its own
        // that libmpv does not join.
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        {"ytdl", "no"},
        {"config", "no"},
        // libmpv's defaults (150 MiB ahead, 50 MiB behind per stream) are sized for video.
        {"demuxer-max-bytes", "4MiB"},
        {"demuxer-max-back-bytes", "2MiB"},
        {"pause", "yes"},
    };
    if (!audioOutput.isEmpty()) {
        options.append({"ao", audioOutput});
    }
    return options;
}

QByteArray audioOutputFromEnvironment() {
    static const QByteArray output = qgetenv("VARNETTE_AUDIO_OUTPUT").trimmed();
    return output;
}

} // namespace varnette::audio
