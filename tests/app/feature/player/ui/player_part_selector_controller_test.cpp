// The part selector over a real player controller: what it offers, and what a tap changes.
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/feature/player/ui/parts/player_part_selector_controller.h"
#include "app/feature/player/ui/player_bridge.h"
#include "tests/app/feature/player/controller/player_controller_fixture.h"
#include "tests/support/model_signal_log.h"
#include "tests/support/qt_printers.h"

#include <QAbstractItemModelTester>
#include <vector>

namespace varnette::app::testing {
namespace {

// The selector, the bridge and the tests share one controller: the one the base fixture builds and
// the overridden provider hands out. A tap on the selector can therefore be checked directly in
// the player's queue.
class PartSelectorTest : public PlayerControllerTest {
protected:
    PartSelectorTest()
        : run(std::make_unique<state::ProviderContainer>(
              std::vector<state::ProviderOverride>{playerControllerProvider.overrideWith(
                  [this](state::ProviderRef&) { return build(); })})) {
        bridge.follow(*run);
    }

    // The bridge stops following before the container is disposed, the reverse of the order in
    // which the constructor set them up.
    ~PartSelectorTest() override {
        bridge.unfollow();
        run->dispose();
    }

    PlayerController& player() { return run->read(playerControllerProvider); }

    // A page title is written only when one is given. The default is a null QString, which leaves
    // the item's title field as video() made it, whereas an empty but non-null title would be set.
    static PlayableItem part(const QString& bvid, qint64 cid, std::optional<int> page,
                             const QString& pageTitle = {}) {
        PlayableItem item = video(bvid, cid);
        item.page = page;
        if (!pageTitle.isNull()) {
            item.pageTitle = pageTitle;
        }
        return item;
    }

    // Opens the selector on a playing video of three parts, P1 current.
    void openOnVideoA() {
        // Only P1 is queued, so P2 and P3 count as missing when the selector opens.
        await(player().setQueue({part("A", 1, 1)}));
        ASSERT_TRUE(waitFor([&] { return player().state().isPlaying; }));
        // A copy, so the selector's inputs and the list of parts stay the same when the player
        // moves on to another item.
        const PlayableItem current = *player().state().currentItem;
        // The second title has blanks around it to show that labels are trimmed, and the third
        // part has no page to show that its number is taken from its row.
        parts = {current, part("A", 2, 2, QStringLiteral("  副歌  ")), part("A", 3, std::nullopt)};
        selector.setInputs(parts, current, player().state().queue);
    }

    std::unique_ptr<state::ProviderContainer> run;
    PlayerBridge bridge{nullptr};
    // Declared after the bridge because it takes a reference to it: it is built later and
    // destroyed earlier.
    PlayerPartSelectorController selector{bridge, nullptr};
    QList<PlayableItem> parts;
};

TEST_F(PartSelectorTest, ATapAfterAnotherVideoStartedClosesWithoutTouchingItsEntry) {
    openOnVideoA();
    // Playback moves on to another video while the selector is open.
    await(player().setQueue({video("B", 7)}));
    // From here the selector's inputs are out of date: it still lists video A, but the player's
    // current entry is B.
    ASSERT_TRUE(waitFor([&] { return player().state().currentItem->bvid == QStringLiteral("B"); }));

    // A replace changes the entry as it is asked, before it loads anything.
    await(selector.chooseAt(1));
    // Row 1 is P2 of video A. Without a check against what is playing now, it would have
    // overwritten B's entry.
    EXPECT_EQ(stableIds(player().state().queue), stableIds({video("B", 7)}));
    EXPECT_EQ(player().state().currentItem->bvid, QStringLiteral("B"));
}

TEST_F(PartSelectorTest, ATapOnAnotherPartOfThePlayingVideoReplacesItsEntry) {
    openOnVideoA();
    await(selector.chooseAt(1));
    ASSERT_TRUE(waitFor([&] { return player().state().currentItem->cid == 2; }));
    // The size stays 1 because the chosen part takes the place of the playing one and is not added
    // beside it.
    EXPECT_EQ(player().state().queue.size(), 1);

    // The playing part only closes the selector.
    openOnVideoA();
    // Taken after the selector has been opened again, which sets a fresh queue with P1 current.
    // Row 0 is then the playing part, and the whole queue must compare equal afterwards.
    const PlayerQueue before = player().state().queue;
    await(selector.chooseAt(0));
    EXPECT_EQ(player().state().queue, before);
}

TEST_F(PartSelectorTest, TheAddAllRowCountsThePartsNotQueuedAndAppendsThem) {
    openOnVideoA();
    // Three parts less the queued P1 leaves 2, the number the detail text repeats.
    EXPECT_EQ(selector.missingCount(), 2);
    EXPECT_EQ(selector.addAllDetail(), QStringLiteral("将 2 个其余分P追加到当前队列"));
    EXPECT_EQ(selector.currentPartIndex(), 0);
    QAbstractListModel* model = selector.parts();
    struct Case {
        int row;
        QString title;
        QString badge;
        bool current;
    };
    // A part without a page number in list row 3 is labelled 3.
    const std::vector<Case> cases{
        {0, "P1", "P1", true}, {1, "P2 · 副歌", "P2", false}, {2, "P3", "P3", false}};
    for (const Case& row : cases) {
        const QModelIndex index = model->index(row.row);
        EXPECT_EQ(index.data(PlayerPartListModel::TitleRole).toString(), row.title);
        EXPECT_EQ(index.data(PlayerPartListModel::BadgeRole).toString(), row.badge);
        EXPECT_EQ(index.data(PlayerPartListModel::IsCurrentRole).toBool(), row.current);
    }

    await(selector.addMissing());
    // The missing parts go behind P1 in list order, so the queue ends up equal to the list.
    EXPECT_EQ(stableIds(player().state().queue), stableIds(parts));

    // The selector is given the grown queue before its count is read again. Nothing is missing
    // now, and the detail changes to another sentence instead of naming a count of 0.
    selector.setInputs(parts, parts.first(), player().state().queue);
    EXPECT_EQ(selector.missingCount(), 0);
    EXPECT_EQ(selector.addAllDetail(), QStringLiteral("其余分P已全部在队列中"));
}

TEST_F(PartSelectorTest, APlayingPartOutsideTheListIsNotFocused) {
    openOnVideoA();
    // The list starts at P2 while P1 is playing, so no row matches and the index is -1, not 0,
    // which would mark the wrong part.
    selector.setInputs(parts.mid(1), parts.first(), {});
    EXPECT_EQ(selector.currentPartIndex(), -1);
}

// Opening again re-reads the player: the same parts tell the view nothing, so it keeps its
// scroll and delegates; another current part tells the two marks; another video resets.
TEST(PlayerPartListModel, OpeningAgainTellsOnlyWhatChanged) {
    // Pages follow the position in the list: the list's size before the append plus 1, so the cids
    // 7 and 8 get pages 1 and 2.
    const auto parts = [](const QString& bvid, QList<qint64> cids) {
        QList<PlayableItem> list;
        for (const qint64 cid : cids) {
            PlayableItem item;
            item.bvid = bvid;
            item.cid = cid;
            item.page = static_cast<int>(list.size()) + 1;
            list.append(item);
        }
        return list;
    };
    const QList<PlayableItem> videoA = parts(QStringLiteral("A"), {1, 2, 3});
    const QList<PlayableItem> videoB = parts(QStringLiteral("B"), {7, 8});
    // The openings run in this order on one model, so the signals in each row are relative to the
    // row before. The current part moves from row 0 to row 2, which tells both rows. Clearing it
    // then tells row 2 alone. Reordering the table would change what is expected.
    const struct {
        const char* what;
        QList<PlayableItem> parts;
        std::optional<PlayableItem> current;
        QStringList told;
    } openings[] = {
        {"the same parts", videoA, videoA.at(0), {}},
        {"another current part",
         videoA,
         videoA.at(2),
         {"change 0 role isCurrent", "change 2 role isCurrent"}},
        {"none current", videoA, std::nullopt, {"change 2 role isCurrent"}},
        {"another video", videoB, videoB.at(0), {"reset"}},
    };
    PlayerPartListModel model;
    // Checks the model's signals and indexes as it changes, and in this mode ends the run at the
    // first breach.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The first fill happens before the log is attached, so that its own signals do not appear in
    // the first opening.
    model.update(videoA, videoA.at(0));
    varnette::testing::ModelSignalLog log(model);
    for (const auto& opening : openings) {
        log.clear();
        model.update(opening.parts, opening.current);
        EXPECT_EQ(log.lines, opening.told) << opening.what;
        // The row count is checked beside the signals because an opening that tells nothing must
        // still leave the right number of rows.
        EXPECT_EQ(model.rowCount(), opening.parts.size()) << opening.what;
    }
}

} // namespace
} // namespace varnette::app::testing
