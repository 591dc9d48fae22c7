#pragma once

#include "app/feature/player/domain/audio_stream_info.h"

#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace varnette::app {

// The fields of a resolved stream that the screens' texts read, besides its duration.
struct StreamTexts {
    QString partTitle{};
    std::optional<QString> qualityLabel{};
};

// A resolved stream of that duration, for the tests of the screens' rules (one definition, so
// that the test files can share a unity batch).
inline SharedAudioStream streamOf(std::optional<std::chrono::seconds> duration,
                                  StreamTexts texts = {}) {
    auto stream = std::make_shared<AudioStreamInfo>();
    stream->duration = duration;
    stream->partTitle = std::move(texts.partTitle);
    stream->qualityLabel = std::move(texts.qualityLabel);
    return stream;
}

} // namespace varnette::app
