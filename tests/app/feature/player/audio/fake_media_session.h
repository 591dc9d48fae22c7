#pragma once

#include "app/core/host_plugins/media_session_plugin.h"
#include "app/feature/player/engine/player_command_target.h"

#include <QList>
#include <QStringList>

namespace varnette::app::test {

// A media session that records what is published.
class FakeMediaSession : public MediaSessionPlugin {
public:
    QCoro::Task<void> start(MediaSessionConfig config) override {
        configs << config;
        co_return;
    }
    void setMediaItem(std::optional<MediaItem> item) override { items << item; }
    void setPlaybackState(MediaPlaybackState state) override { states << state; }
    void setVolume(double volume) override { volumes << volume; }

    QList<MediaSessionConfig> configs;
    QList<std::optional<MediaItem>> items;
    QList<MediaPlaybackState> states;
    QList<double> volumes;
};

// A controller that records the commands it receives.
class FakeCommandTarget : public PlayerCommandTarget {
public:
    QCoro::Task<void> play() override { return record("play"); }
    QCoro::Task<void> pause() override { return record("pause"); }
    QCoro::Task<void> stop() override { return record("stop"); }
    // The position is written in whole microseconds: 30 s is recorded as "seek 30000000".
    QCoro::Task<void> seek(std::chrono::microseconds position) override {
        return record(QStringLiteral("seek %1").arg(position.count()));
    }
    QCoro::Task<void> skipToNext() override { return record("skipToNext"); }
    QCoro::Task<void> skipToPrevious() override { return record("skipToPrevious"); }
    QCoro::Task<void> setVolume(double volume) override {
        return record(QStringLiteral("volume %1").arg(volume));
    }

    QStringList commands;

private:
    // A QCoro task starts at once and this one does not suspend, so the command is in the list
    // before the caller awaits the result.
    QCoro::Task<void> record(QString command) {
        commands << command;
        co_return;
    }
};

} // namespace varnette::app::test
