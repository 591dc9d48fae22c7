/*
 * Checks what happens before a player can run: loading libmpv by name, with a readable error when
 * that fails, and the list of options it is started with. No libmpv instance is created here.
 */
#include "platform/audio/audio_errors.h"
#include "platform/audio/mpv_api.h"
#include "platform/audio/mpv_options.h"

#include <gtest/gtest.h>

using namespace varnette::audio;

TEST(MpvSetup, AMissingLibraryIsAClearError) {
    try {
        // The message has to name both the component and the file that was tried.
        openMpvApi("libmpv-not-installed.so.2");
        FAIL() << "a missing library was opened";
    } catch (const AudioBackendUnavailableError& error) {
        EXPECT_TRUE(error.message().contains("libmpv")) << error.what();
        EXPECT_TRUE(error.message().contains("libmpv-not-installed.so.2")) << error.what();
    }
}

TEST(MpvSetup, OptionsAreForMusicAndTheOutputIsChosenOnlyWhenGiven) {
    const auto options = mpvStartOptions("null");
    const auto value = [&](const QByteArray& name) -> QByteArray {
        for (const auto& [key, set] : options) {
            if (key == name) {
                return set;
            }
        }
        // A marker instead of an empty value, so that an option that is absent shows up clearly in
        // a failed check.
        return "(unset)";
    };
    EXPECT_EQ(value("vid"), "no");
    EXPECT_EQ(value("idle"), "yes");
    EXPECT_EQ(value("keep-open"), "yes");
    EXPECT_EQ(value("load-scripts"), "no");
    EXPECT_EQ(value("load-stats-overlay"), "no");
    EXPECT_EQ(value("load-osd-console"), "no");
    EXPECT_EQ(value("ytdl"), "no");
    EXPECT_EQ(value("config"), "no");
    EXPECT_EQ(value("demuxer-max-bytes"), "4MiB");
    EXPECT_EQ(value("demuxer-max-back-bytes"), "2MiB");
    EXPECT_EQ(value("ao"), "null");

    // With no output given, the key is left out altogether and not set to an empty value, so
    // libmpv makes its own choice.
    for (const auto& [key, set] : mpvStartOptions({})) {
        EXPECT_NE(key, "ao");
    }
}
