// The lyric panel's decisions: the renderable text, the offset and keyword texts, and how the
// view follows the position, active and inactive, for its own item only.
#include "app/feature/player/data/player_lyrics_cache_repository.h"
#include "app/feature/player/logic/player_lyrics_controller.h"
#include "app/feature/player/logic/player_lyrics_controller_provider.h"
#include "app/feature/player/ui/lyrics/player_lyric_panel_controller.h"
#include "app/feature/player/ui/lyrics/player_lyric_util.h"
#include "app/feature/tunelink/logic/tunelink_logic.h"
#include "platform/json/json_writer.h"
#include "platform/state/provider_container.h"
#include "tests/support/await_task.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace varnette;
using namespace varnette::app;

// The duration decides how line-timed text is built: with 0 the lines have no words, with 5000 ms
// they are converted to word-timed ones first.
TEST(PlayerLyricUtil, RenderableLyricsByKindAndDuration) {
    using lyrics::TimedTextKind;
    const QString lrc = QStringLiteral("[00:01.00]晴天\n[00:03.00]雨");
    // Line-timed text waits for the duration; then its characters share their line's time.
    const RenderableLyrics waiting = buildRenderableLyrics(lrc, 0);
    EXPECT_EQ(waiting.kind, TimedTextKind::lineTimed);
    ASSERT_EQ(waiting.lines.size(), 2);
    EXPECT_TRUE(waiting.lines[0].words.isEmpty());
    const RenderableLyrics converted = buildRenderableLyrics(lrc, 5000);
    EXPECT_EQ(converted.lines,
              lyrics::parseWordTimed(lyrics::convertLineTimedToWordTimed(lrc, 5000)));
    ASSERT_EQ(converted.lines[0].words.size(), 2);
    // The first line runs from 1000 to 3000 ms, so its two characters get 1000 ms each and the
    // second starts at 2000.
    EXPECT_EQ(converted.lines[0].words[1], (lyrics::LyricWord{2000, 1000, QStringLiteral("天")}));
    // A bracketed pair of numbers anywhere makes word-timed text, read as it is.
    const QString mixed = QStringLiteral("[00:01.00]a\n[1000,500]b(1000,500)");
    // The first line has an ordinary line stamp, yet the whole text is parsed as word-timed and is
    // not converted, although a duration is given.
    EXPECT_EQ(buildRenderableLyrics(mixed, 5000).kind, TimedTextKind::wordTimed);
    EXPECT_EQ(buildRenderableLyrics(mixed, 5000).lines, lyrics::parseWordTimed(mixed));
    // Text without any time stamp still gives a line to show.
    EXPECT_EQ(buildRenderableLyrics(QStringLiteral("只有文字"), 5000).lines[0].text, "只有文字");
}

// Offsets are shown in seconds with one decimal. Those above zero carry a plus sign, and zero
// carries none.
TEST(PlayerLyricUtil, OffsetSelectionTimeAndKeywordTexts) {
    EXPECT_EQ(formatLyricOffset(500), "+0.5s");
    EXPECT_EQ(formatLyricOffset(0), "0.0s");
    EXPECT_EQ(formatLyricOffset(-1500), "-1.5s");
    EXPECT_EQ(formatLyricOffset(2000), "+2.0s");
    // This is 4503900 ms. The minutes run past 59 because there is no hours part, and the last 900
    // ms are cut, not rounded up.
    EXPECT_EQ(formatLyricSelectionTime((75 * 60 + 3) * 1000 + 900), "75:03");
    EXPECT_EQ(formatLyricSelectionTime(5000), "00:05");

    PlayableItem item;
    item.title = QStringLiteral(" 【MV】晴天 ");
    item.pageTitle = QStringLiteral("分P");
    PlayerLyricsState state;
    // With no keyword in the state the title is used, trimmed but with its bracketed tag kept; the
    // page title is passed over.
    EXPECT_EQ(resolveLyricSearchKeyword(item, state), "【MV】晴天");
    EXPECT_EQ(resolveLyricSearchKeyword(std::nullopt, state), "");
    // A keyword in the state wins even when it is blank: three spaces become an empty text and do
    // not fall back to the title.
    state.searchKeyword = QStringLiteral("   ");
    EXPECT_EQ(resolveLyricSearchKeyword(item, state), "");
    state.searchKeyword = QStringLiteral(" 晴天 ");
    EXPECT_EQ(resolveLyricSearchKeyword(item, state), "晴天");
}

namespace {

// The cid is fixed at 1, so the item A has the stable id bvid:A:cid:1.
PlayableItem lyricPanelItem(const char* bvid) {
    PlayableItem item;
    item.bvid = QString::fromLatin1(bvid);
    item.cid = 1;
    item.title = QStringLiteral("《") + item.bvid + QStringLiteral("》");
    return item;
}

} // namespace

// Joins the panel to a real lyrics controller by way of a container whose provider is overridden.
// The store finds nothing and caching is refused, so the lyrics come from the two scripted
// services. The controller gets pointers to logic and cache and a lambda that reads playing; these
// are declared before the container so that they are destroyed after it. The panel comes last and
// goes first.
class PlayerLyricPanelTest : public ::testing::Test {
protected:
    TunelinkRepository repository{
        [](TunelinkServer, QString keyword,
           veltrano::TunelinkOptions) -> QCoro::Task<veltrano::TunelinkAnswer> {
            co_return QString::fromUtf8(json::writeCompact(
                json::Value(json::Array{json::Object{{"id", keyword}, {"name", keyword}}})));
        },
        [](TunelinkServer, QString) -> QCoro::Task<veltrano::TunelinkAnswer> {
            // In a raw literal \n stays two characters, which the JSON reader turns into a line
            // break. The answer is three lines, at 5, 10 and 15 s, whatever the id.
            co_return QStringLiteral(
                R"({"lyric":"[00:05.00]第一句\n[00:10.00]第二句\n[00:15.00]第三句"})");
        }};
    TunelinkLogic logic{repository};
    PlayerLyricsCacheRepository cache{LyricsFileStore{
        [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
        [](QString, QByteArray, QString) -> QCoro::Task<void> { co_return; },
        [](QString) -> QCoro::Task<void> { co_return; }}};
    std::optional<PlayableItem> playing;
    PlayerState playerState;
    state::ProviderContainer container{
        {playerLyricsControllerProvider.overrideWith([this](state::ProviderRef&) {
            PlayerLyricsController::Dependencies dependencies;
            dependencies.currentItem = [this] { return playing; };
            dependencies.logic = &logic;
            dependencies.cache = &cache;
            dependencies.mayCache = [](const PlayableItem&) { return false; };
            return std::make_unique<PlayerLyricsController>(std::move(dependencies));
        })}};
    PlayerLyricPanelController panel;

    void SetUp() override { panel.attach(&container); }

    void play(const PlayableItem& item) {
        // The controller is given the state before and after the change, so the old one is copied
        // first. playing is set before the call because the controller asks for the current item
        // through it.
        const PlayerState previous = playerState;
        playerState.currentItem = item;
        playing = item;
        container.read(playerLyricsControllerProvider).onPlayerStateChanged(previous, playerState);
        // Telling the controller of the item starts a load without waiting for it. Awaiting a
        // retry means the lyrics are there when play returns.
        varnette::testing::await(container.read(playerLyricsControllerProvider).retryCurrent());
    }
};

TEST_F(PlayerLyricPanelTest, AnInactivePanelMovesItsViewOnlyBySecondsAnActiveOneAlways) {
    panel.setItem(lyricPanelItem("A"));
    play(lyricPanelItem("A"));
    ASSERT_EQ(panel.status(), "lyrics");
    panel.setActive(false);
    panel.setPositionMs(10000);
    // 10000 ms is exactly where the second line starts, so that line is already current.
    EXPECT_EQ(panel.view()->currentIndex(), 1);
    panel.setPositionMs(10400);
    panel.setPositionMs(4900);
    // 0.4 s on is not passed on; 5 s back is, at once.
    EXPECT_EQ(panel.view()->positionMs(), 4900);
    // 4900 ms lies before the first line at 5000, which gives -1.
    EXPECT_EQ(panel.view()->currentIndex(), -1);
    panel.setPositionMs(5300);
    EXPECT_EQ(panel.view()->positionMs(), 4900);
    // Becoming active passes on the position held back, 5300, without a new setPositionMs; after
    // that a step of 0.1 s goes through too.
    panel.setActive(true);
    EXPECT_EQ(panel.view()->positionMs(), 5300);
    panel.setPositionMs(5400);
    EXPECT_EQ(panel.view()->positionMs(), 5400);
}

TEST_F(PlayerLyricPanelTest, LyricsOfAnotherItemNeitherShowNorSeek) {
    panel.setItem(lyricPanelItem("A"));
    play(lyricPanelItem("A"));
    QSignalSpy seeks(&panel, &PlayerLyricPanelController::seekRequested);
    // Lines count from 0, so this taps the third one and asks for its start, 15000 ms.
    panel.view()->tapLine(2);
    ASSERT_EQ(seeks.size(), 1);
    EXPECT_EQ(seeks[0][0].toLongLong(), 15000);

    // The panel now shows B while the lyrics are still A's.
    panel.setItem(lyricPanelItem("B"));
    EXPECT_EQ(panel.status(), "preparing");
    EXPECT_EQ(panel.contentKey(), "preparing-bvid:B:cid:1");
    // A's lines must not steer B: the seek count stays at the one tap made before, and the new
    // position does not reach the view.
    panel.view()->tapLine(2);
    panel.setPositionMs(12000);
    EXPECT_EQ(seeks.size(), 1);
    EXPECT_NE(panel.view()->positionMs(), 12000);
}

TEST_F(PlayerLyricPanelTest, TheDurationArrivingReloadsLineTimedTextAsWordTimedOnce) {
    panel.setItem(lyricPanelItem("A"));
    play(lyricPanelItem("A"));
    // Being a lambda, this reads the line afresh at each check, so the checks after a reload see
    // the new one.
    const auto firstLine = [this] { return panel.view()->lines()->lines().value(0); };
    EXPECT_TRUE(firstLine().words.isEmpty());
    const int loads = panel.loadCount();
    panel.setDurationMs(20000);
    EXPECT_EQ(firstLine().startMs, 5000);
    // The line lasts until the next one begins: 10000 - 5000.
    EXPECT_EQ(firstLine().durationMs, 5000);
    EXPECT_FALSE(firstLine().words.isEmpty());
    EXPECT_EQ(panel.view()->lines()->rowCount(), 3);
    EXPECT_EQ(panel.loadCount(), loads + 1);
    // Rebuilds for anything else parse nothing again.
    panel.setMobile(true);
    panel.setMobile(false);
    // Going to B and back to A must find A's text still loaded; parsing it again would raise the
    // count a second time.
    panel.setItem(lyricPanelItem("B"));
    panel.setItem(lyricPanelItem("A"));
    EXPECT_EQ(panel.loadCount(), loads + 1);
}

// An empty QVariant means there is no cover colour, and the toolbar shade is then worked out from
// the primary colour. Once an accent is set it is used in its place, made darker by a factor of
// 1.15.
TEST_F(PlayerLyricPanelTest, WithoutACoverColourTheHighlightAndToolbarTakeThePrimaryColour) {
    panel.setPrimaryColor(QColor(QStringLiteral("#00897b")));
    panel.setAccentColor(QVariant());
    EXPECT_EQ(panel.toolbarColor(), lyricAccentShade(QColor(), QColor(QStringLiteral("#00897b"))));
    EXPECT_FLOAT_EQ(panel.highlightColor().alphaF(), 0.8f);
    panel.setAccentColor(QColor(QStringLiteral("#3d8bb0")));
    EXPECT_EQ(panel.toolbarColor(), QColor(QStringLiteral("#3d8bb0")).darker(115));
    EXPECT_NE(panel.toolbarColor(), lyricAccentShade(QColor(), QColor(QStringLiteral("#00897b"))));
}
