// The built program playing a saved item from the loopback fake site through real libmpv: a
// SIGTERM then saves the queue with the position played, not the one it started from.
#include "tests/linux/loopback_play_site.h"
#include "tests/linux/signed_out_program_fixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>

namespace varnette::app::testing {
namespace {

constexpr int kPlayLimitMs = 60000;
// A position under 3 s resumes from the start, so the play goes past it.
constexpr qint64 kPlayedAtLeastMs = 4500;

class VarnettePlayingQuitTest : public SignedOutProgramTest {
protected:
    std::optional<qint64> positionMs() {
        static const QRegularExpression number(QStringLiteral("int64 (\\d+)"));
        const QRegularExpressionMatch match =
            number.match(playerProperty(QStringLiteral("Position")));
        if (!match.hasMatch()) {
            return std::nullopt;
        }
        return match.captured(1).toLongLong() / 1000;
    }
};

TEST_F(VarnettePlayingQuitTest, ASigtermWhilePlayingSavesThePositionPlayed) {
    withSnapshotBox([](PlayerQueueLocalRepository& repository) {
        PersistedPlaybackQueue saved;
        saved.queue = {fromPlayableItem(LoopbackPlaySite::item())};
        saved.currentQueueIndex = 0;
        saved.resumePositionMs = 0;
        awaitStore(repository.save(saved));
    });
    saveSignedOutSession();
    ASSERT_NO_FATAL_FAILURE(start(site.origin()));

    // Play is sent once, as soon as the restored item shows paused, as a user presses the
    // media key once the window shows: a play while the restore still loads is kept.
    ASSERT_TRUE(waitUntil(
        [this] {
            return playerProperty(QStringLiteral("PlaybackStatus"))
                .contains(QStringLiteral("\"Paused\""));
        },
        kPlayLimitMs));
    mprisCall({QStringLiteral("org.mpris.MediaPlayer2.Player.Play")});
    ASSERT_TRUE(waitUntil(
        [this] {
            return playerProperty(QStringLiteral("PlaybackStatus"))
                .contains(QStringLiteral("\"Playing\""));
        },
        kPlayLimitMs))
        << playerProperty(QStringLiteral("PlaybackStatus")).toStdString();
    std::optional<qint64> played;
    ASSERT_TRUE(waitUntil(
        [&] {
            played = positionMs();
            return played && *played >= kPlayedAtLeastMs;
        },
        kPlayLimitMs))
        << "the position did not advance: " << played.value_or(-1);

    sendSignal(SIGTERM);
    EXPECT_TRUE(endsWithStatusZero()) << "exit code " << program.exitCode();
    EXPECT_TRUE(noBoxLeftLocked());
    withSnapshotBox([&](PlayerQueueLocalRepository& repository) {
        const auto snapshot = repository.load();
        ASSERT_TRUE(snapshot);
        ASSERT_EQ(snapshot->queue.size(), 1);
        EXPECT_EQ(snapshot->queue.constFirst().bvid, LoopbackPlaySite::item().bvid);
        // Playing went on between the last reading and the signal, for at most the quit's time.
        EXPECT_GE(snapshot->resumePositionMs, *played - 500);
        EXPECT_LE(snapshot->resumePositionMs, *played + kQuitLimitMs + 1000);
    });
}

} // namespace
} // namespace varnette::app::testing
