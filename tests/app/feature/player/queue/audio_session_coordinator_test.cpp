// The audio session coordinator against a fake plug-in that emits the events a Linux host
// never does.
#include "app/feature/player/logic/audio_session_coordinator.h"

#include "app/core/host_plugins/audio_session_plugin.h"
#include "app/core/host_plugins/plugin_names.h"
#include "platform/async/run_until_done.h"
#include "platform/plugins/plugin_registry.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>
#include <memory>

using namespace varnette::app;

namespace {

// Turns plain calls into the plug-in's signals, so a test decides when an event arrives.
class FakeAudioSession : public AudioSessionPlugin {
public:
    void interrupt(bool begin, AudioInterruptionKind kind = AudioInterruptionKind::pause) {
        Q_EMIT interruption(AudioInterruptionEvent{begin, kind});
    }
    void unplugHeadphones() { Q_EMIT becomingNoisy(); }
};

// The player as the coordinator sees it; its pause stops playback and is counted.
class FakePlayer : public AudioSessionPlayer {
public:
    bool queued = true;
    bool playing = true;
    int pauses = 0;

    bool hasQueue() const override { return queued; }
    bool isPlaying() const override { return playing; }
    // Nothing here suspends, so the count and the flag are already set when the call returns, and
    // tests can check them right after an event.
    QCoro::Task<void> pause() override {
        ++pauses;
        playing = false;
        co_return;
    }
};

class AudioSessionCoordinatorTest : public ::testing::Test {
protected:
    // The registry takes ownership of the fake and hands back a reference, which the tests keep
    // for emitting events. The coordinator gets only the registry and has to find the plug-in
    // there itself.
    AudioSessionCoordinatorTest()
        : session(m_registry.registerPlugin(plugin_names::audioSession,
                                            std::make_unique<FakeAudioSession>())) {}

    void bind() { varnette::async::runUntilDone(coordinator.bind()); }
    void dispose() { varnette::async::runUntilDone(coordinator.dispose()); }

private:
    // Declared first because the session reference is initialised from it. It is also destroyed
    // last, after the coordinator that uses it.
    varnette::plugins::PluginRegistry m_registry;

protected:
    FakeAudioSession& session;
    FakePlayer player;
    PlayerAudioSessionCoordinator coordinator{player, m_registry};
};

} // namespace

// Only the queue decides. Whether playback runs, whether the interruption begins or ends, and its
// kind make no difference to the count.
TEST_F(AudioSessionCoordinatorTest, AnInterruptionPausesANonEmptyQueueWhateverItReports) {
    const struct {
        bool queued;
        bool playing;
        bool begin;
        AudioInterruptionKind kind;
        int pauses;
    } cases[] = {
        {true, true, true, AudioInterruptionKind::pause, 1},
        // Already paused: paused again, and stays paused.
        {true, false, true, AudioInterruptionKind::duck, 1},
        // The end of an interruption pauses too; it never resumes.
        {true, false, false, AudioInterruptionKind::unknown, 1},
        {true, true, false, AudioInterruptionKind::pause, 1},
        {false, true, true, AudioInterruptionKind::pause, 0},
        {false, false, false, AudioInterruptionKind::pause, 0},
    };
    bind();
    for (const auto& c : cases) {
        player.queued = c.queued;
        player.playing = c.playing;
        // One coordinator stays bound through all the rows, so the count starts again at 0 for
        // each.
        player.pauses = 0;
        session.interrupt(c.begin, c.kind);
        EXPECT_EQ(player.pauses, c.pauses) << c.queued << c.playing << c.begin;
        // Stopping is required only where a pause was expected: in the row with an empty queue
        // that is playing, the player rightly goes on.
        EXPECT_FALSE(c.pauses > 0 && player.playing);
    }
}

// Unlike an interruption, this event must not pause a player that is already stopped, even though
// its queue is not empty.
TEST_F(AudioSessionCoordinatorTest, BecomingNoisyPausesOnlyWhilePlaying) {
    bind();
    player.playing = false;
    session.unplugHeadphones();
    EXPECT_EQ(player.pauses, 0);

    // The state is read when the event comes, not when the coordinator was bound.
    player.playing = true;
    session.unplugHeadphones();
    EXPECT_EQ(player.pauses, 1);
    EXPECT_FALSE(player.playing);

    // Playing with an empty queue still pauses: only the playing state counts here.
    player.playing = true;
    player.queued = false;
    session.unplugHeadphones();
    EXPECT_EQ(player.pauses, 2);
}

// Both calls may be repeated without harm. A second connection would show as a count of 2 after
// the first interruption, and dispose is final: a later bind neither throws nor connects again.
TEST_F(AudioSessionCoordinatorTest, BindsOnceAndIgnoresEverythingAfterDispose) {
    session.interrupt(true);
    EXPECT_EQ(player.pauses, 0); // not bound yet

    bind();
    bind();
    EXPECT_TRUE(coordinator.isBound());
    session.interrupt(true);
    EXPECT_EQ(player.pauses, 1);

    dispose();
    dispose();
    EXPECT_TRUE(coordinator.isDisposed());
    // Set back to playing so that becoming noisy would pause if the coordinator were still
    // listening; the last pause had stopped the player.
    player.playing = true;
    session.interrupt(true);
    session.unplugHeadphones();
    bind();
    session.interrupt(true);
    EXPECT_EQ(player.pauses, 1);
}

// The missing plug-in surfaces when bind() is awaited, not when the coordinator is constructed,
// and the failed attempt does not count as bound.
TEST(AudioSessionCoordinator, BindFailsWithoutTheHostsPlugin) {
    varnette::plugins::PluginRegistry registry;
    FakePlayer player;
    PlayerAudioSessionCoordinator coordinator(player, registry);
    EXPECT_THROW(varnette::async::runUntilDone(coordinator.bind()),
                 varnette::plugins::MissingPluginError);
    EXPECT_FALSE(coordinator.isBound());
}

// The kind appears by its bare name, without the enum's own.
TEST(AudioInterruptionEvent, TextForm) {
    const AudioInterruptionEvent event{false, AudioInterruptionKind::duck};
    EXPECT_EQ(event.toString(), QStringLiteral("AudioInterruptionEvent(begin: false, kind: duck)"));
}
