// The listener count: fetched on an item change, polled while it stays, stale answers dropped.
#include "app/feature/player/logic/player_online_audience_controller.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>
#include <stdexcept>

using namespace varnette::app;
using std::chrono::milliseconds;

namespace {

// Feeds player states by hand to a PlayerOnlineAudienceController whose fetch is a fake, then runs
// the event loop until the expected count or error shows. The fixture's fetch logs the bvid, waits
// while it is held, and then fails or answers with the bvid and the word count, so a text tells
// which item it belongs to. Polls come every 40 ms, which keeps the tests short. The last test
// needs no controller and checks only how a label is made from an audience.
PlayerState current(const QString& bvid, std::optional<qint64> cid) {
    PlayableItem item;
    item.bvid = bvid;
    item.cid = cid;
    PlayerState state;
    state.currentItem = item;
    return state;
}

PlayerOnlineAudience total(const QString& text) {
    PlayerOnlineAudience audience;
    audience.totalText = text;
    audience.showTotal = true;
    return audience;
}

// The fetch lambda reads requests, held and failing through this fixture. They are declared before
// the controller, so they exist when it is built and are destroyed after it.
class OnlineAudienceControllerTest : public ::testing::Test {
protected:
    OnlineAudienceControllerTest()
        : controller(
              [this](qint64, QString bvid, qint64) -> QCoro::Task<PlayerOnlineAudience> {
                  // Logged before the wait, so a test can see that a request was made while its
                  // answer is still held back.
                  requests.append(bvid);
                  while (held) {
                      QTimer tick;
                      tick.setSingleShot(true);
                      tick.start(1);
                      // Gives control back to the event loop between two looks at the flag; a
                      // plain loop would block the test that has to clear it.
                      co_await qCoro(&tick, &QTimer::timeout);
                  }
                  // Read after the hold, so the outcome depends on the flag at the time of the
                  // answer and not of the request.
                  if (failing) {
                      throw std::runtime_error("offline");
                  }
                  co_return total(bvid + QStringLiteral(" count"));
              },
              milliseconds(40)) {}
    ~OnlineAudienceControllerTest() override { controller.disposeResources(); }

    static bool waitFor(const std::function<bool()>& done) {
        const QDeadlineTimer deadline(5000);
        while (!done() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        // Asked once more, since the last round of events may have met the condition just as the
        // time ran out.
        return done();
    }

    bool hasCount(const QString& text) const {
        const auto& value = controller.state().value();
        // Two optionals are nested: the outer one is empty while there is no data, the inner one
        // when the data says that there is no count.
        return value && value->has_value() && value->value().totalText == text;
    }

    // Waits for the second poll of a controller of the same period started now: any poll
    // this one had started before it has come by then.
    static bool laterPollsCame() {
        int asked = 0;
        PlayerOnlineAudienceController later(
            [&asked](qint64, QString bvid, qint64) -> QCoro::Task<PlayerOnlineAudience> {
                ++asked;
                co_return total(bvid);
            },
            milliseconds(40));
        later.onPlayerStateChanged(std::nullopt, current("BV9", 9));
        // Three calls are the first fetch and two polls. This measures the wait by the same 40 ms
        // period instead of a fixed sleep, which a slow machine could make too short.
        const bool came = waitFor([&] { return asked >= 3; });
        later.disposeResources();
        return came;
    }

    QStringList requests;
    bool held = false;
    bool failing = false;
    PlayerOnlineAudienceController controller;
};

TEST_F(OnlineAudienceControllerTest, TheFirstCallFetchesAndPollsWhileTheItemStays) {
    controller.onPlayerStateChanged(std::nullopt, current("BV1", 7));
    ASSERT_TRUE(waitFor([&] { return hasCount("BV1 count"); }));
    EXPECT_TRUE(waitFor([&] { return requests.size() >= 2; })) << "polled";
    // A change of anything but the item asks nothing.
    const qsizetype before = requests.size();
    PlayerState moved = current("BV1", 7);
    moved.isPlaying = true;
    controller.onPlayerStateChanged(current("BV1", 7), moved);
    // No events run between taking the count and this check, so a poll that falls due cannot raise
    // it.
    EXPECT_EQ(requests.size(), before);
}

// A missing cid and a cid of 0 are treated alike. The state has to be data without a count, not
// loading, which would never end.
TEST_F(OnlineAudienceControllerTest, AnItemWithoutCidAsksNothing) {
    for (const std::optional<qint64> cid : {std::optional<qint64>(), std::optional<qint64>(0)}) {
        controller.onPlayerStateChanged(std::nullopt, current("BV1", cid));
        ASSERT_TRUE(laterPollsCame());
        EXPECT_TRUE(requests.isEmpty());
        EXPECT_EQ(controller.state(), OnlineAudienceState::data(std::nullopt));
    }
}

TEST_F(OnlineAudienceControllerTest, AFailedPollKeepsTheCountAndAFailedFirstFetchIsAnError) {
    controller.onPlayerStateChanged(std::nullopt, current("BV1", 7));
    ASSERT_TRUE(waitFor([&] { return hasCount("BV1 count"); }));
    failing = true;
    const qsizetype before = requests.size();
    // The poll's failure is taken as it is asked: the fake fails at once.
    ASSERT_TRUE(waitFor([&] { return requests.size() > before; }));
    EXPECT_FALSE(controller.state().hasError());
    EXPECT_EQ(controller.state().value()->value().totalText, "BV1 count");

    // BV2 has no count of its own to fall back on, so the same failure that the poll of BV1 hid
    // now shows, with the exception's text.
    controller.onPlayerStateChanged(current("BV1", 7), current("BV2", 8));
    ASSERT_TRUE(waitFor([&] { return controller.state().hasError(); }));
    EXPECT_EQ(controller.state().errorMessage(), "offline");
}

TEST_F(OnlineAudienceControllerTest,
       AnAnswerForThePreviousItemIsDroppedAndTheNewCountComesWithAPoll) {
    // Every count the state shows, so the check does not hang on how fast the polls come.
    QStringList shown;
    // Polling the state could miss a wrong count that shows only briefly; the signal catches it.
    QObject::connect(&controller, &varnette::state::ControllerBase::stateChanged, [&] {
        const auto& value = controller.state().value();
        if (value && value->has_value()) {
            shown.append(value->value().totalText.value_or(QString()));
        }
    });
    held = true;
    controller.onPlayerStateChanged(std::nullopt, current("BV1", 7));
    ASSERT_TRUE(waitFor([&] { return requests.size() == 1; }));
    controller.onPlayerStateChanged(current("BV1", 7), current("BV2", 8));
    // The item has changed, but the request for BV1 is still open, so BV2 has to wait. Its count
    // comes only after the late BV1 answer has been dropped.
    EXPECT_EQ(requests, QStringList{"BV1"}) << "one request at a time";
    EXPECT_TRUE(controller.state().isLoading());
    held = false;
    ASSERT_TRUE(waitFor([&] { return hasCount("BV2 count"); }));
    EXPECT_FALSE(shown.contains("BV1 count")) << shown.join(", ").toStdString();
    ASSERT_GE(requests.size(), 2);
    EXPECT_EQ(requests[1], "BV2") << "the new item's count comes with the next poll";
}

// The flags choose the text: the entry with only showCount set gives 800 although it has a total.
// With no flag set, the one text present is still used, as with 5. A text that already names the
// people stays as it is, and an empty audience gives no label.
TEST(OnlineAudienceLabelTest, ChoosesTheTextAndNamesTheListeners) {
    PlayerOnlineAudience both;
    both.totalText = "1000+";
    both.countText = "800";
    both.showCount = true;
    PlayerOnlineAudience people = total("10万+人在看");
    PlayerOnlineAudience hidden;
    hidden.countText = "5";
    const QList<std::pair<PlayerOnlineAudience, std::optional<QString>>> cases{
        {total("12"), QStringLiteral("12人在听")}, {both, QStringLiteral("800人在听")},
        {people, QStringLiteral("10万+人在看")},   {hidden, QStringLiteral("5人在听")},
        {PlayerOnlineAudience{}, std::nullopt},
    };
    for (const auto& [audience, label] : cases) {
        EXPECT_EQ(onlineAudienceLabel(audience), label) << audience.toString().toStdString();
    }
}

} // namespace
