/*
 * Checks PlayerState as a plain value: what its getters derive from the queue and index, when it
 * counts as failed, how two states compare and hash, how a changed copy is made and how it reads
 * as text. The helpers build queues of numbered entries, which the tests put straight into the
 * state's fields, so no player or event loop takes part. Each test builds its own states and
 * leaves nothing behind for the others.
 */
#include "app/feature/player/domain/player_state.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace varnette::app;

namespace {

PlayableItem entry(const QString& bvid) {
    PlayableItem item;
    item.bvid = bvid;
    item.title = bvid;
    return item;
}

QList<PlayableItem> queueOf(int length) {
    QList<PlayableItem> queue;
    for (int i = 0; i < length; ++i) {
        queue.append(entry(QStringLiteral("BV%1").arg(i)));
    }
    return queue;
}

} // namespace

// An index is active when it lies inside the queue: with three entries 2 is, while 3, -1 and none
// are not. In these rows hasPrevious differs from that in one place, the queue of one, where index
// 0 is active but nothing comes before it.
TEST(PlayerState, QueueIndexGetters) {
    const struct {
        int queueLength;
        std::optional<int> index;
        bool hasActiveQueueIndex;
        bool hasPrevious;
    } cases[] = {
        {3, 3, false, false},
        {3, 2, true, true},
        {1, 0, true, false},
        {3, -1, false, false},
        {3, std::nullopt, false, false},
        {0, 0, false, false},
    };
    for (const auto& c : cases) {
        PlayerState state;
        state.queue = queueOf(c.queueLength);
        state.currentQueueIndex = c.index;
        const auto label = QStringLiteral("queue of %1, index %2")
                               .arg(c.queueLength)
                               .arg(c.index ? QString::number(*c.index) : QStringLiteral("none"))
                               .toStdString();
        EXPECT_EQ(state.hasActiveQueueIndex(), c.hasActiveQueueIndex) << label;
        EXPECT_EQ(state.hasPrevious(), c.hasPrevious) << label;
        EXPECT_EQ(state.hasQueue(), c.queueLength > 0) << label;
    }
}

// A null message counts as no error, but a single space does count, so the text must not be
// trimmed before it is tested.
TEST(PlayerState, ErrorIsAnyNonEmptyMessage) {
    EXPECT_FALSE(PlayerState{}.hasError());
    EXPECT_FALSE(PlayerState{}.withErrorMessage(QString()).hasError());
    EXPECT_TRUE(PlayerState{}.withErrorMessage(QStringLiteral(" ")).hasError());
}

// Queues built apart from each other are equal if their entries are, and equal states must also
// hash alike. The stream is compared by its shared pointer, so the same URL in two objects still
// makes the states differ until both hold one object.
TEST(PlayerState, EqualityComparesListsByValueAndTheStreamByIdentity) {
    PlayerState first;
    first.queue = queueOf(3);
    PlayerState second;
    second.queue = queueOf(3);
    EXPECT_EQ(first, second);
    EXPECT_EQ(qHash(first), qHash(second));

    AudioStreamInfo stream;
    stream.url = QStringLiteral("https://upos.example/a.m4s");
    first.audioStream = std::make_shared<const AudioStreamInfo>(stream);
    second.audioStream = std::make_shared<const AudioStreamInfo>(stream);
    EXPECT_NE(first, second) << "equal contents, different streams";
    second.audioStream = first.audioStream;
    EXPECT_EQ(first, second);

    // Changing the play count text alone must be noticed, so entries have to be compared by more
    // than their ids.
    PlayableItem counted = second.queue[1];
    counted.playCountText = QStringLiteral("3");
    second.queue.replace(1, counted);
    EXPECT_NE(first, second);
}

TEST(PlayerState, CopyWithClearsOnlyWhatItIsTold) {
    PlayerState loading;
    loading.queue = queueOf(2);
    loading.currentQueueIndex = 1;
    loading.currentItem = loading.queue[1];
    loading.statusHint = PlayerStatusHint::resolvingAudio;
    loading.errorMessage = QStringLiteral("earlier failure");
    loading.duration = std::chrono::seconds(3);

    // Passing std::nullopt to a with-method clears that field in the copy, which has to stay apart
    // from leaving the field as it was.
    const PlayerState next = loading.withStatusHint(std::nullopt).withErrorMessage(std::nullopt);
    EXPECT_EQ(next.statusHint, std::nullopt);
    EXPECT_EQ(next.errorMessage, std::nullopt);
    EXPECT_EQ(next.currentItem, loading.currentItem);
    EXPECT_EQ(next.currentQueueIndex, 1);
    EXPECT_EQ(next.duration, std::chrono::seconds(3));
    EXPECT_EQ(next.queue, loading.queue);

    // Both calls start from loading, not from next, so the status hint is still set here.
    const PlayerState ended =
        loading.withCurrentQueueIndex(std::nullopt).withCurrentItem(std::nullopt);
    EXPECT_FALSE(ended.hasActiveQueueIndex());
    EXPECT_EQ(ended.statusHint, PlayerStatusHint::resolvingAudio);
}

// Absent values print as null, and enum values carry their type name in front.
TEST(PlayerState, TextForms) {
    PlayerState state;
    state.statusHint = PlayerStatusHint::loadingCache;
    state.position = std::chrono::milliseconds(61500);
    const QString text = state.toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("PlayerState(currentItem: null, audioStream: null, "
                                               "availableParts: [], queue: [], ")))
        << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("queueMode: PlayerQueueMode.sequence, isLoading: false")))
        << text.toStdString();
    // 61500 ms is 1 minute, 1 second and 500 ms; the hours are unpadded and the fraction has six
    // digits.
    EXPECT_TRUE(text.contains(QStringLiteral("position: 0:01:01.500000"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(
        QStringLiteral("statusHint: PlayerStatusHint.loadingCache, errorMessage: null)")))
        << text.toStdString();
    EXPECT_EQ(toString(PlayerStatusHint::resolvingAudio),
              QStringLiteral("PlayerStatusHint.resolvingAudio"));
    EXPECT_EQ(toString(PlayerStatusHint::error), QStringLiteral("PlayerStatusHint.error"));
}
