// What the player pages decide in C++: the application link and its fallback, the status
// line, the information texts, the backdrop's colours and the collection sheet's rows.
#include "app/core/host_plugins/url_opener_plugin.h"
#include "app/feature/favorites/domain/favorites_state.h"
#include "app/feature/player/domain/audio_stream_info.h"
#include "app/feature/player/domain/player_status_hint.h"
#include "app/feature/player/ui/backdrop/player_backdrop_colors.h"
#include "app/feature/player/ui/collection/player_collection_sheet_model.h"
#include "app/feature/player/ui/page/player_app_link.h"
#include "app/feature/player/ui/page/player_page_texts.h"
#include "packages/tintwell/hsl_color.h"
#include "tests/app/feature/player/controller/player_controller_fixture.h"

#include <QList>
#include <QUrl>
#include <gtest/gtest.h>
#include <stdexcept>

namespace varnette::app::testing {
namespace {

// Stands in for the platform's opener and keeps the order of the requests. Links with the bilibili
// scheme are answered as the test chose, and other links always open, so a recorded web address
// means the fallback was used.
class ScriptedUrlOpener : public UrlOpenerPlugin {
public:
    // How the application link is answered: opened, not opened, or an error.
    enum class Answer { opened, notOpened, fails };
    Answer appLinkAnswer = Answer::notOpened;
    QList<QUrl> asked;

    QCoro::Task<bool> openUrl(QUrl url) override {
        // Recorded before the answer is decided, so that an attempt that throws still appears in
        // the list.
        asked.append(url);
        if (url.scheme() == QStringLiteral("bilibili")) {
            if (appLinkAnswer == Answer::fails) {
                // Thrown inside a coroutine, the error is kept in the task and reaches the caller
                // when it awaits the result.
                throw std::runtime_error("no opener");
            }
            co_return appLinkAnswer == Answer::opened;
        }
        co_return true;
    }
};

// Failing and not opening lead to the same fallback, and the error must not leave
// openVideoInSiteApp. After a success the web page is not asked for, otherwise the video would
// open twice.
TEST(PlayerAppLink, TheWebPageOpensOnlyWhenTheApplicationDidNot) {
    const QUrl app(QStringLiteral("bilibili://video/BV1xx411c7mD"));
    const QUrl web(QStringLiteral("https://www.bilibili.com/video/BV1xx411c7mD"));
    const struct {
        ScriptedUrlOpener::Answer answer;
        QList<QUrl> asked;
    } cases[] = {
        {ScriptedUrlOpener::Answer::opened, {app}},
        // No handler registered for the scheme counts as not opened.
        {ScriptedUrlOpener::Answer::notOpened, {app, web}},
        {ScriptedUrlOpener::Answer::fails, {app, web}},
    };
    for (const auto& c : cases) {
        ScriptedUrlOpener opener;
        opener.appLinkAnswer = c.answer;
        // Blocks until the whole attempt, fallback included, is over. Only then is the list
        // complete.
        QCoro::waitFor(openVideoInSiteApp(opener, QStringLiteral("BV1xx411c7mD")));
        EXPECT_EQ(opener.asked, c.asked);
    }
}

TEST(PlayerAppLink, TheBvidStaysOnePathSegment) {
    // The slash, question mark and hash would each start a new part of an address if they were put
    // in as they are.
    const QString hostile = QStringLiteral("BV1/../x y?q=1#f;rm -rf");
    const QUrl web = playerWebPageFor(hostile);
    EXPECT_EQ(web.host(), QStringLiteral("www.bilibili.com"));
    EXPECT_EQ(web.query(), QString());
    EXPECT_EQ(web.fragment(), QString());
    // The characters that divide an address are escaped: / becomes %2F, ? becomes %3F and #
    // becomes %23. That is why the query and fragment above are empty and the two dots cannot
    // climb a directory.
    EXPECT_EQ(web.path(QUrl::FullyEncoded),
              QStringLiteral("/video/BV1%2F..%2Fx%20y%3Fq%3D1%23f%3Brm%20-rf"));
    const QUrl app = playerAppLinkFor(hostile);
    EXPECT_EQ(app.host(), QStringLiteral("video"));
    // The single slash is the one before the bvid; the one inside it is encoded and does not
    // count. In this link "video" is the host, not a part of the path.
    EXPECT_EQ(app.path(QUrl::FullyEncoded).count(QLatin1Char('/')), 1);
    EXPECT_EQ(playerAppLinkFor(QStringLiteral("BV1ab")).toString(),
              QStringLiteral("bilibili://video/BV1ab"));
}

// The message is used with the error hint alone: during buffering a leftover "old" is ignored.
// Without a hint there is no text at all, which differs from an empty one.
TEST(PlayerPageTexts, StatusLineFollowsTheHint) {
    const struct {
        std::optional<PlayerStatusHint> hint;
        std::optional<QString> error;
        std::optional<QString> text;
    } cases[] = {
        {std::nullopt, std::nullopt, std::nullopt},
        {PlayerStatusHint::resolvingAudio, std::nullopt, QStringLiteral("正在解析音频...")},
        {PlayerStatusHint::connectingStream, std::nullopt, QStringLiteral("正在连接播放流...")},
        {PlayerStatusHint::loadingCache, std::nullopt, QStringLiteral("正在加载缓存音频...")},
        {PlayerStatusHint::buffering, QStringLiteral("old"), QStringLiteral("缓冲中...")},
        {PlayerStatusHint::error, std::nullopt, QStringLiteral("播放失败，请稍后重试")},
        {PlayerStatusHint::error, QStringLiteral("HTTP 403"), QStringLiteral("HTTP 403")},
    };
    for (const auto& c : cases) {
        PlayerState state;
        state.statusHint = c.hint;
        state.errorMessage = c.error;
        EXPECT_EQ(playerStatusLabel(state), c.text);
    }
}

// The lists keep their full length without an item, six rows and eight statistics, so the checks
// can address them by position. Durations use the placeholder --:--, the other values checked here
// use --.
TEST(PlayerPageTexts, WithoutAnItemRowsAndStatisticsShowTheirPlaceholders) {
    PlayerState state;
    QList<PlayerMetaRowText> rows = playerMetaRows(state, std::nullopt);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0], (PlayerMetaRowText{QStringLiteral("标题"), QStringLiteral("--")}));
    EXPECT_EQ(rows[4], (PlayerMetaRowText{QStringLiteral("时长"), QStringLiteral("--:--")}));
    EXPECT_EQ(rows[5], (PlayerMetaRowText{QStringLiteral("分P"), QStringLiteral("--")}));
    // The stream's part title and duration count even without an item.
    auto stream = std::make_shared<AudioStreamInfo>();
    stream->partTitle = QStringLiteral("第二段");
    state.audioStream = stream;
    // 185 s is 3 min 5 s, shown as 03:05.
    state.duration = std::chrono::seconds(185);
    rows = playerMetaRows(state, std::nullopt);
    EXPECT_EQ(rows[4].value, QStringLiteral("03:05"));
    EXPECT_EQ(rows[5].value, QStringLiteral("第二段"));

    const QList<PlayerStatEntry> stats = playerStatEntries(std::nullopt);
    ASSERT_EQ(stats.size(), 8);
    EXPECT_EQ(stats[0].value, QStringLiteral("--"));
    EXPECT_EQ(stats[7].label, QStringLiteral("时长"));
    EXPECT_EQ(stats[7].value, QStringLiteral("--:--"));
}

// The two durations come from different places. The row formats the 185 s of the state, while the
// statistic repeats the item's own text, so the same page can show 03:05 and 04:31.
TEST(PlayerPageTexts, TheDurationRowPrefersTheStreamAndTheStatisticTheItem) {
    PlayableItem item = video("A", 1);
    item.durationText = QStringLiteral("04:31");
    item.playCountText = QStringLiteral("1.2万");
    item.title = QString(); // an empty text is shown empty
    PlayerState state;
    state.duration = std::chrono::seconds(185);
    const QList<PlayerMetaRowText> rows = playerMetaRows(state, item);
    EXPECT_EQ(rows[0].value, QString());
    EXPECT_EQ(rows[3].value, QStringLiteral("A"));
    EXPECT_EQ(rows[4].value, QStringLiteral("03:05"));
    const QList<PlayerStatEntry> stats = playerStatEntries(item);
    EXPECT_EQ(stats[0].value, QStringLiteral("1.2万"));
    // Placeholders are chosen entry by entry: the play count is set and shown, the next statistic
    // has no text and gets its own --.
    EXPECT_EQ(stats[1].value, QStringLiteral("--"));
    EXPECT_EQ(stats[7].value, QStringLiteral("04:31"));
}

// Blanks are looked at only to decide whether there is a description. The text itself is returned
// untrimmed, so an indented first line keeps its indent.
TEST(PlayerPageTexts, ADescriptionOfOnlyBlanksShowsNoCardAndLeadingSpacesStay) {
    PlayableItem item = video("A", 1);
    item.description = QStringLiteral(" \n\t ");
    EXPECT_EQ(playerDescription(item), std::nullopt);
    item.description = QStringLiteral("  前奏");
    EXPECT_EQ(playerDescription(item), QStringLiteral("  前奏"));
    EXPECT_EQ(playerDescription(std::nullopt), std::nullopt);
}

// The accent gives the hue, while saturation and lightness are brought within limits that depend
// on the theme. Pure red has saturation 1 and is cut to 0.32 for the top colour and 0.45 for the
// glow.
TEST(PlayerBackdrop, ColoursKeepTheHueWithinTheirLimits) {
    const QColor lightSurface(250, 250, 250);
    const QColor darkSurface(18, 18, 18);
    // A strongly saturated accent in a dark theme: top at saturation 0.32 and lightness 0.13
    // before 14 % of the surface is mixed in.
    const BackdropColors dark = BackdropColors::from(QColor(255, 0, 0), true, darkSurface);
    const tintwell::Rgb8 topBeforeMix = tintwell::rgbOf({0, 0.32, 0.13});
    // Each channel moves 14 % of the way to the surface: c + (s - c) × 0.14. For red, 0.13 × 1.32
    // is about 0.17, and mixed with 18/255, about 0.07, it ends near 0.16.
    const QColor expectedTop =
        QColor::fromRgbF(topBeforeMix.r / 255.f + (18 / 255.f - topBeforeMix.r / 255.f) * 0.14f,
                         topBeforeMix.g / 255.f + (18 / 255.f - topBeforeMix.g / 255.f) * 0.14f,
                         topBeforeMix.b / 255.f + (18 / 255.f - topBeforeMix.b / 255.f) * 0.14f);
    // Compared with a tolerance because the mix is done in floating point and QColor stores
    // channels in 16 bits. The glow is built from whole 8-bit channels and can be compared
    // exactly.
    EXPECT_NEAR(dark.top.redF(), expectedTop.redF(), 1e-4);
    EXPECT_NEAR(dark.top.greenF(), expectedTop.greenF(), 1e-4);
    // The glow takes no surface: saturation 0.45 and lightness 0.28 of the hue.
    const tintwell::Rgb8 glow = tintwell::rgbOf({0, 0.45, 0.28});
    EXPECT_EQ(dark.glow, QColor(glow.r, glow.g, glow.b));

    // A grey accent counts as red at the lower limit 0.18: a faint red tint.
    const BackdropColors grey = BackdropColors::from(QColor(128, 128, 128), false, lightSurface);
    const tintwell::Rgb8 greyGlow = tintwell::rgbOf({0, 0.18, 0.78});
    EXPECT_EQ(grey.glow, QColor(greyGlow.r, greyGlow.g, greyGlow.b));
    // At saturation 0.18 and lightness 0.78 red is about 0.82 and green about 0.74, so the tint is
    // faint but real.
    EXPECT_GT(grey.glow.red(), grey.glow.green());

    // The same accent gives equal colours; the theme's brightness changes them.
    EXPECT_EQ(BackdropColors::from(QColor(30, 90, 200), false, lightSurface),
              BackdropColors::from(QColor(30, 90, 200), false, lightSurface));
    // Both the brightness flag and the surface differ between these two calls.
    EXPECT_NE(BackdropColors::from(QColor(30, 90, 200), false, lightSurface),
              BackdropColors::from(QColor(30, 90, 200), true, darkSurface));
    EXPECT_EQ(toString(PlayerBackdropVariant::desktop),
              QStringLiteral("PlayerBackdropVariant.desktop"));
}

// The id "liked" is what marks a collection as a system one. The update time is given in seconds
// and stored in microseconds, so 50 becomes 50'000'000; the creation time is the same for all, so
// it cannot affect the order.
FavoriteCollection collection(const QString& id, const QString& name, qint64 updatedSeconds) {
    FavoriteCollection made;
    made.id = id;
    made.name = name;
    made.isSystem = id == QStringLiteral("liked");
    made.createdAt = time::DateTime::fromMicrosecondsSinceEpoch(0, true);
    made.updatedAt = time::DateTime::fromMicrosecondsSinceEpoch(updatedSeconds * 1000000, true);
    return made;
}

TEST(PlayerCollectionSheet, OwnCollectionsNewestFirstWithCountsAndMarks) {
    const PlayableItem item = video("A", 1);
    FavoritesState state;
    // The liked collection has the latest update, 50, and would come first if it were listed. The
    // other two are given oldest first, so the expected order cannot come from the input order.
    state.collections = {collection("liked", "我喜欢", 50), collection("custom_1", "通勤", 10),
                         collection("custom_2", "夜晚", 30)};
    // The membership joins a collection id and the item's stable id. It names custom_1 alone, so
    // that row has a count of 1 and the mark, and custom_2 has neither.
    const FavoriteMembership member =
        FavoriteMembership::create(QStringLiteral("custom_1"), item.stableId(), {});
    state.memberships = {member};
    FavoriteEntry entry =
        FavoriteEntry::fromPlayableItem(item, time::DateTime::fromMicrosecondsSinceEpoch(0, true));
    state.entries = {entry};

    const QList<PlayerCollectionRow> rows = playerCollectionRows(state, item);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].name, QStringLiteral("夜晚"));
    EXPECT_EQ(rows[0].countText(), QStringLiteral("0 首"));
    EXPECT_EQ(rows[1].name, QStringLiteral("通勤"));
    EXPECT_TRUE(rows[1].contains);
    EXPECT_EQ(rows[1].countText(), QStringLiteral("1 首 · 已收藏"));

    FavoritesState onlyLiked;
    onlyLiked.collections = {collection("liked", "我喜欢", 50)};
    // With nothing but the system collection there are no rows to offer.
    EXPECT_TRUE(playerCollectionRows(onlyLiked, item).isEmpty());
}

} // namespace
} // namespace varnette::app::testing
