/*
 * Turns the signals of an audio player into lists that a test can check after it has driven the
 * player. follow() connects one list to one signal, so order is kept within a list but not between
 * lists. Signals sent before follow() are not recorded, so it has to run before the actions under
 * test.
 */
#pragma once

#include "platform/audio/audio_player.h"
#include "tests/platform/audio/audio_printers.h"

#include <QList>
#include <QObject>
#include <chrono>
#include <optional>

namespace varnette::audio::test {

// Everything a player reports, in order.
struct AudioPlayerRecorder {
    QList<AudioPlayerState> states;
    QList<AudioPlaybackError> errors;
    QList<std::chrono::microseconds> positions;
    QList<std::optional<std::chrono::microseconds>> durations;
    QList<double> volumes;

    // The connected lambdas write through this, so the recorder has to stay at its address once it
    // follows a player.
    template <typename Player>
    void follow(Player& player) {
        QObject::connect(&player, &Player::playerStateChanged, [this](auto s) { states << s; });
        QObject::connect(&player, &Player::playbackErrorOccurred, [this](auto e) { errors << e; });
        QObject::connect(&player, &Player::positionChanged, [this](auto p) { positions << p; });
        QObject::connect(&player, &Player::durationChanged, [this](auto d) { durations << d; });
        QObject::connect(&player, &Player::volumeChanged, [this](auto v) { volumes << v; });
    }

    // "completed while playing", counted as the controller sees it.
    int completionsWhilePlaying() const {
        int count = 0;
        for (const auto& state : states) {
            // A true condition adds 1: {true, completed} counts, {false, completed} does not, and
            // the same state reported twice counts twice.
            count += state.playing && state.processingState == AudioProcessingState::completed;
        }
        return count;
    }
};

} // namespace varnette::audio::test
