// Without a session bus the media session logs it and the handler goes on.
#include "app/feature/player/engine/app_audio_handler.h"
#include "linux/plugins/media_session/mpris_media_session_plugin.h"
#include "platform/async/run_until_done.h"

#include <gtest/gtest.h>

using namespace varnette::app;

TEST(MprisWithoutBus, StartCompletesAndPublishingGoesOn) {
    varnette::host::MprisMediaSessionPlugin plugin;
    AppAudioHandler handler(&plugin);

    EXPECT_NO_THROW(varnette::async::runUntilDone(plugin.start({})));
    handler.updateCurrentMediaItem(MediaItem{.id = "bvid:BV1A", .title = "a"});
    handler.updatePlaybackSnapshot({.playing = true});

    EXPECT_TRUE(plugin.busName().isEmpty());
    EXPECT_EQ(plugin.properties().playbackStatus, "Stopped");
}
