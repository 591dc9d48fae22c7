// The cover accent colour: which cover changes load a colour, and which loads may set it.
#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/domain/player_state.h"
#include "app/feature/player/logic/player_cover_color_controller.h"

#include <QCoreApplication>
#include <QHash>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

namespace varnette::app::testing {
namespace {

// Extractions that wait until the test answers them, newest call last.
struct HeldExtractions {
    struct Call {
        QString url;
        std::optional<QList<QColor>> answer;
        bool fail = false;
        bool taken = false; // the extraction has returned its answer or failure
    };
    QList<std::shared_ptr<Call>> calls;

    PlayerCoverColorController::Extract extract() {
        return [this](QString url) -> QCoro::Task<QList<QColor>> {
            auto call = std::make_shared<Call>();
            call->url = url;
            calls.append(call);
            while (!call->answer && !call->fail) {
                co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            }
            call->taken = true;
            if (call->fail) {
                throw std::runtime_error("cannot decode");
            }
            co_return *call->answer;
        };
    }
    QStringList urls() const {
        QStringList all;
        for (const auto& call : calls) {
            all.append(call->url);
        }
        return all;
    }
};

PlayerState playing(const QString& bvid, const QString& cover) {
    PlayerState state;
    PlayableItem item;
    item.bvid = bvid;
    item.coverUrl = cover;
    state.currentItem = item;
    state.queue = {item};
    state.currentQueueIndex = 0;
    return state;
}

class PlayerCoverColorTest : public ::testing::Test {
protected:
    // Moves the player to `next` as the provider's listener would see it.
    void show(const PlayerState& next) {
        controller.onPlayerStateChanged(previous, next);
        previous = next;
        // The controller takes a change on the event loop's next turn.
        QCoreApplication::processEvents();
    }
    void answer(int call, QColor color) {
        held.calls[call]->answer = QList<QColor>{color};
        waitTaken(call);
    }
    // The extraction returns on a later turn, and the controller goes on with it at once.
    void waitTaken(int call) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.calls[call]->taken; }, 5000));
    }

    HeldExtractions held;
    PlayerCoverColorController controller{held.extract()};
    std::optional<PlayerState> previous;
};

TEST_F(PlayerCoverColorTest, ANewCoverKeepsThePreviousColourUntilItsOwnArrives) {
    show(playing("A", "http://img/a.jpg"));
    answer(0, Qt::red);
    EXPECT_EQ(controller.state(), QColor(Qt::red));

    show(playing("B", "http://img/b.jpg"));
    EXPECT_EQ(controller.state(), QColor(Qt::red));
    answer(1, Qt::blue);
    EXPECT_EQ(controller.state(), QColor(Qt::blue));
}

TEST_F(PlayerCoverColorTest, TheSameCoverAgainOrWithSpacesLoadsNothing) {
    show(playing("A", "http://img/a.jpg"));
    answer(0, Qt::red);
    show(playing("B", "http://img/a.jpg"));
    show(playing("C", "  http://img/a.jpg "));
    EXPECT_EQ(held.urls(), QStringList{"http://img/a.jpg"});
    EXPECT_EQ(controller.state(), QColor(Qt::red));
}

TEST_F(PlayerCoverColorTest, OnlyTheNewestOfOverlappingLoadsSetsTheColourEvenForTheSameAddress) {
    show(playing("A", "http://img/a.jpg"));
    show(playing("B", "http://img/b.jpg"));
    show(playing("A", "http://img/a.jpg"));
    ASSERT_EQ(held.urls(),
              QStringList({"http://img/a.jpg", "http://img/b.jpg", "http://img/a.jpg"}));
    // The first load of A has the right address but an older serial.
    answer(0, Qt::green);
    answer(1, Qt::blue);
    EXPECT_EQ(controller.state(), std::nullopt);
    answer(2, Qt::red);
    EXPECT_EQ(controller.state(), QColor(Qt::red));
}

TEST_F(PlayerCoverColorTest, NoCoverOrNoItemClearsAtOnceAndAFailureClears) {
    show(playing("A", "http://img/a.jpg"));
    answer(0, Qt::red);
    show(playing("B", ""));
    EXPECT_EQ(controller.state(), std::nullopt);
    EXPECT_EQ(held.calls.size(), 1);

    show(playing("C", "http://img/c.jpg"));
    answer(1, Qt::red);
    show(PlayerState{}); // the queue cleared
    EXPECT_EQ(controller.state(), std::nullopt);

    show(playing("D", "http://img/d.jpg"));
    answer(2, Qt::red);
    show(playing("E", "http://img/e.jpg"));
    held.calls[3]->fail = true;
    waitTaken(3);
    EXPECT_EQ(controller.state(), std::nullopt);
}

TEST_F(PlayerCoverColorTest, ACoverWithoutUsableColoursGivesNone) {
    show(playing("A", "http://img/a.jpg"));
    answer(0, Qt::red);
    show(playing("B", "http://img/white.jpg"));
    held.calls[1]->answer = QList<QColor>{};
    waitTaken(1);
    EXPECT_EQ(controller.state(), std::nullopt);
}

} // namespace
} // namespace varnette::app::testing
