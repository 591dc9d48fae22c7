#pragma once

#include <QString>
#include <optional>

namespace varnette::audio {

// A failure while a loaded source plays (the stream broke off, the decoder gave up).
struct AudioPlaybackError {
    std::optional<int> code;
    std::optional<QString> message;

    // "AudioPlaybackError(code: -13, message: loading failed)"; absent values read "null".
    QString toString() const;

    friend bool operator==(const AudioPlaybackError&, const AudioPlaybackError&) = default;
};

} // namespace varnette::audio
