// The music ranking: its request, the mapping of its entries, the tag filter and the
// controller's loads, against the loopback fake site.
#include "tests/app/feature/home/home_site_fixture.h"

#include "app/core/bili/bili_api_exception.h"
#include "app/core/bili/bili_wbi_signer.h"
#include "app/feature/home/data/varnette_ranking_exception.h"
#include "app/feature/player/domain/playable_item.h"
#include "platform/json/json_errors.h"

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::fakes::FakeResponse;
using namespace std::chrono_literals;

namespace {

// Keeps the order in which the names were sent, because the tests check the sequence and not just
// the presence.
QStringList rankingQueryNames(const varnette::fakes::RecordedRequest& request) {
    QStringList names;
    for (const auto& item : request.query) {
        names.append(item.name);
    }
    return names;
}

// With bothKeys false the second key is an engaged optional around an empty string, not a missing
// optional. Code that merely asked whether the optional has a value would take this session for
// one that can sign.
BiliSession rankingSession(bool signedIn, bool bothKeys) {
    BiliSession session = signedIn ? signedInSession() : BiliSession{};
    session.imgKey = QStringLiteral("7cd084941338484aae1ad9425b84077c");
    session.subKey =
        bothKeys ? std::optional<QString>(QStringLiteral("4932caff0ff746eab6f01bf08b70ac45"))
                 : std::optional<QString>(QString());
    return session;
}

class SignedRankingTest : public RankingSiteTest {
protected:
    SignedRankingTest()
        : RankingSiteTest(rankingSession(true, true)) {}
};

class KeylessRankingTest : public RankingSiteTest {
protected:
    KeylessRankingTest()
        : RankingSiteTest(rankingSession(true, false)) {}
};

// A controller over the container's repository and session, retrying quickly.
std::unique_ptr<MusicRankingController>
quickRankingController(varnette::state::ProviderContainer& c, int attempts = 10) {
    // The container is captured by reference and has to outlive the controller; in the tests the
    // controller is a local and the container belongs to the fixture. The attempts are retries on
    // top of the first request, so 3 allows four requests, with waits kept between 5 and 20 ms to
    // keep the tests short.
    return std::make_unique<MusicRankingController>(
        [&c] { return fetchMusicRankingForSession(c); },
        MusicRankingController::RetryPolicy{attempts, 5ms, 20ms});
}

} // namespace

TEST_F(SignedRankingTest, TheRequestCarriesTheFingerprintThenTheSignedZoneAndABrowserAgent) {
    answerRanking(QJsonObject{{"list", QJsonArray{}}});
    await(fetchMusicRankingForSession(*container));

    const auto sent = rankingRequests().last();
    // Four dm fields lead, then the zone's rid and type, then the time and the signature, which
    // come from signing. Unsigned requests end after type.
    EXPECT_EQ(rankingQueryNames(sent),
              QStringList({"dm_img_list", "dm_img_str", "dm_cover_img_str", "dm_img_inter", "rid",
                           "type", "wts", "w_rid"}));
    EXPECT_EQ(sent.queryValue(u"dm_img_inter"), R"({"ds":[],"wh":[0,0,0],"of":[0,0,0]})");
    EXPECT_EQ(sent.queryValue(u"rid"), "1003");
    EXPECT_EQ(sent.queryValue(u"type"), "all");
    const QString agent = QString::fromLatin1(sent.header("User-Agent").value_or(""));
    EXPECT_TRUE(agent.contains("Windows NT 10.0; Win64; x64") && agent.contains("Chrome/"))
        << agent.toStdString();
    // Only rid and type are signed: the site recomputes the signature from them.
    const qint64 wts = sent.queryValue(u"wts")->toLongLong();
    const BiliQuery expected =
        BiliWbiSigner([wts] {
            return wts * 1000;
        }).sign({{"rid", 1003}, {"type", "all"}}, rankingSession(true, true));
    // The signer appends the signature last, which is why the last pair of its result is the one
    // to compare.
    EXPECT_EQ(sent.queryValue(u"w_rid"), expected.last().second.toString());
}

TEST_F(KeylessRankingTest, ASignedInSessionWithoutBothKeysGoesOutUnsigned) {
    answerRanking(QJsonObject{{"list", QJsonArray{}}});
    await(fetchMusicRankingForSession(*container));
    // Skipping the four dm names leaves rid and type; a signed request would have wts and w_rid
    // here too.
    EXPECT_EQ(rankingQueryNames(rankingRequests().last()).mid(4), QStringList({"rid", "type"}));
}

// The same outcome as with an incomplete key pair, reached with no session stored.
TEST_F(RankingSiteTest, WithoutASessionTheRequestGoesOutUnsigned) {
    answerRanking(QJsonObject{{"list", QJsonArray{}}});
    await(fetchMusicRankingForSession(*container));
    EXPECT_EQ(rankingQueryNames(rankingRequests().last()).mid(4), QStringList({"rid", "type"}));
}

TEST_F(RankingSiteTest, EntriesBecomeItemsWithTheirTextsAndFallbacks) {
    // Nothing but an aid, and a fractional one: it is cut to 12, and the other fields show their
    // fallbacks.
    QJsonObject bare{{"aid", 12.9}};
    QJsonObject blankOwner = rankingEntry(2);
    // A name that is present but blank is treated differently from a missing one: it becomes an
    // empty author, while a missing name or owner becomes 未知UP主. A blank tag does fall back, to
    // 音乐.
    blankOwner.insert("owner", QJsonObject{{"name", "   "}});
    blankOwner.insert("tname", "  ");
    // A cover starting with two slashes gains just the scheme, while the one below with neither
    // scheme nor slashes gains both.
    blankOwner.insert("pic", "//i0.hdslb.com/a.jpg");
    blankOwner.insert("duration", 59);
    blankOwner.insert("stat", QJsonObject{{"view", 123456789}});
    QJsonObject noScheme = rankingEntry(3);
    noScheme.insert("pic", "i0.hdslb.com/b.jpg");
    noScheme.insert("duration", 600);
    noScheme.insert("owner", "not a map");
    QJsonObject long_ = rankingEntry(4);
    long_.insert("duration", 3600);
    long_.insert("stat", QJsonObject{{"view", 9999}});
    // The number and the text are dropped, so seven elements make five items: entry 1, bare,
    // blankOwner, noScheme and long_ at indices 0 to 4.
    answerRanking(QJsonObject{
        {"list", QJsonArray{7, rankingEntry(1), "text", bare, blankOwner, noScheme, long_}}});

    const QList<MusicRankingItem> items = await(repository().fetchMusicRanking(false));
    ASSERT_EQ(items.size(), 5) << "elements that are no objects are skipped";
    // 185 seconds are 3 * 60 + 5, so 03:05, and 12345 plays are 1.2 times 万. A cover that already
    // has a scheme keeps it, even plain http.
    EXPECT_EQ(items[0], (MusicRankingItem{5001, "BV1rank1", "热榜单曲 1",
                                          "http://i0.hdslb.com/bfs/archive/rank.jpg", "歌手",
                                          "翻唱", "1.2万播放", "03:05"}));
    EXPECT_EQ(items[1], (MusicRankingItem{12, "", "", "", "未知UP主", "音乐", "0播放", "--:--"}));
    EXPECT_EQ(items[2].author, "") << "a blank name stays, trimmed";
    EXPECT_EQ(items[2].tagText, "音乐");
    EXPECT_EQ(items[2].coverUrl, "https://i0.hdslb.com/a.jpg");
    EXPECT_EQ(items[2].durationText, "00:59");
    // 123456789 is about 1.23 times 亿 and is shown with one decimal.
    EXPECT_EQ(items[2].playCountText, "1.2亿播放");
    EXPECT_EQ(items[3].coverUrl, "https://i0.hdslb.com/b.jpg");
    EXPECT_EQ(items[3].durationText, "10:00");
    EXPECT_EQ(items[3].author, "未知UP主") << "an owner that is no map counts as missing";
    // Hours appear from 3600 seconds on; 600 seconds above still read as minutes and seconds.
    EXPECT_EQ(items[4].durationText, "01:00:00");
    // Below 10000 the count is written out in full, without a unit.
    EXPECT_EQ(items[4].playCountText, "9999播放");
    // 360000 seconds are exactly 100 hours: the hours are padded to two digits but not limited to
    // them.
    EXPECT_EQ(VarnetteRankingRepository::_formatDuration(360000), "100:00:00");
    // A negative duration reads the same as a missing one.
    EXPECT_EQ(VarnetteRankingRepository::_formatDuration(-5), "--:--");
}

TEST_F(RankingSiteTest, AnswersOfTheWrongShapeFailAsAWhole) {
    // An object without a list counts as an empty ranking, whereas data that is null, as below, is
    // a failure.
    answerRanking(QJsonObject{});
    EXPECT_TRUE(await(repository().fetchMusicRanking(false)).isEmpty()) << "no list is empty";

    answerRanking(QJsonValue::Null);
    EXPECT_EQ(failureOf<VarnetteRankingException>(repository().fetchMusicRanking(false)),
              "Unexpected ranking response format.");

    // Elements that aren't objects are skipped, but an object with a wrongly typed field fails the
    // whole answer. The last row puts a good entry before the bad one to show that no partial list
    // comes back.
    const struct {
        const char* what;
        QJsonObject data;
    } wrong[] = {
        {"a list that is no list", QJsonObject{{"list", "x"}}},
        {"a text for a number", QJsonObject{{"list", QJsonArray{QJsonObject{{"aid", "12"}}}}}},
        {"a number for a text", QJsonObject{{"list", QJsonArray{QJsonObject{{"title", 5}}}}}},
        // Out of range is unreadable, never an undefined conversion.
        {"an aid beyond 64 bits", QJsonObject{{"list", QJsonArray{QJsonObject{{"aid", 1e300}}}}}},
        {"a count beyond 64 bits",
         QJsonObject{{"list", QJsonArray{rankingEntry(1),
                                         QJsonObject{{"stat", QJsonObject{{"view", -1e300}}}}}}}},
    };
    for (const auto& row : wrong) {
        answerRanking(row.data);
        EXPECT_THROW(await(repository().fetchMusicRanking(false)), varnette::json::TypeError)
            << row.what;
    }

    // The data alone would pass as an empty ranking, so the failure comes from the envelope's
    // code, and its message is passed on.
    server.enqueue("GET", kRankingPath,
                   FakeResponse::json(rankingEnvelope(QJsonObject{}, -352, "风控校验失败")));
    EXPECT_EQ(failureOf<BiliApiException>(repository().fetchMusicRanking(false)), "风控校验失败");
}

// The plain 时尚 tag stays although 时尚潮流综合 goes, so a filter matching every tag that contains 时尚
// would drop too much. The kept items stay in their order.
TEST(MusicRankingFilter, TalkReviewMakeUpTeachingCelebrityAndFashionTagsAreDropped) {
    const QStringList tags{"音乐", "时尚潮流综合", "乐评盘点", "翻唱", "吉他教学区",
                           "明星", "仿妆cos",      "杂谈",     "时尚"};
    QList<MusicRankingItem> items;
    for (const QString& tag : tags) {
        MusicRankingItem item;
        item.title = tag;
        item.tagText = tag;
        items.append(item);
    }
    QStringList kept;
    for (const MusicRankingItem& item : MusicRankingController::filterRankingItems(items)) {
        kept.append(item.tagText);
    }
    EXPECT_EQ(kept, QStringList({"音乐", "翻唱", "时尚"}));
}

TEST(MusicRankingItemTest, APlayableItemIsTheFirstPageWithoutACid) {
    const MusicRankingItem item{42, "", "歌", "https://c", "人", "音乐", "3播放", "00:03"};
    const PlayableItem playable = item.toPlayableItem();
    // The bvid is empty, so the identity falls back to the aid.
    EXPECT_EQ(playable.stableId(), "aid:42");
    EXPECT_EQ(playable.page, 1);
    // The ranking sends no cid, so it stays unset until something else supplies it; the page
    // number is still 1.
    EXPECT_FALSE(playable.cid);
    EXPECT_EQ(playable.playCountText, "3播放");
    EXPECT_EQ(playable.durationText, "00:03");
    EXPECT_FALSE(playable.pageTitle);
    EXPECT_TRUE(item.toString().startsWith("MusicRankingItem(aid: 42, bvid: , title: 歌"));
}

TEST_F(RankingSiteTest, TheFirstLoadIsTriedAgainWhileTheStateStaysLoading) {
    // Two failures and then an answer make three requests, well within the ten retries allowed.
    for (int i = 0; i < 2; ++i) {
        server.enqueue("GET", kRankingPath, FakeResponse::text("busy", 503));
    }
    answerRanking(QJsonObject{{"list", QJsonArray{rankingEntry(1), rankingEntry(2, "明星")}}});
    auto controller = quickRankingController(*container);
    QList<varnette::state::AsyncStatus> seen;
    // The controller loads by itself once constructed, and this is connected before the event loop
    // runs. The failed tries must not emit a change, so the one status seen is the final data.
    QObject::connect(controller.get(), &varnette::state::ControllerBase::stateChanged,
                     [&] { seen.append(controller->state().status()); });

    ASSERT_TRUE(spinUntil([&] { return !controller->state().isLoading(); }));
    EXPECT_EQ(rankingRequests().size(), 3);
    EXPECT_TRUE(seen == QList{varnette::state::AsyncStatus::Data}) << "loading throughout";
    // Two entries arrive, and the one tagged 明星 is filtered out.
    ASSERT_EQ(controller->state().value()->size(), 1) << "the filtered list";
}

TEST_F(RankingSiteTest, AFirstLoadFailsAfterItsRetriesOrAtOnceForAWronglyTypedAnswer) {
    // A fallback answers whatever has no queued answer, so each retry meets the same failure.
    server.setFallback([](const auto&) {
        return FakeResponse::json(rankingEnvelope(QJsonObject{}, -400, "请求错误"));
    });
    auto controller = quickRankingController(*container, 3);
    ASSERT_TRUE(spinUntil([&] { return controller->state().hasError(); }));
    EXPECT_EQ(controller->state().errorMessage(), "请求错误");
    // One first request and three retries.
    EXPECT_EQ(rankingRequests().size(), 4);

    server.setFallback([](const auto&) {
        return FakeResponse::json(rankingEnvelope(QJsonObject{{"list", 5}}));
    });
    // The count goes on from the four before: a single request brings it to five, where retrying
    // would have brought it to eight.
    auto typed = quickRankingController(*container, 3);
    ASSERT_TRUE(spinUntil([&] { return typed->state().hasError(); }));
    EXPECT_EQ(rankingRequests().size(), 5) << "a programming error is not tried again";
}

TEST_F(RankingSiteTest, ARefreshGoesLoadingThenShowsTheNewAnswerOrItsFailureWithoutRetry) {
    answerRanking(QJsonObject{{"list", QJsonArray{rankingEntry(1)}}});
    auto controller = quickRankingController(*container);
    ASSERT_TRUE(spinUntil([&] { return controller->state().hasValue(); }));

    answerRanking(QJsonObject{{"list", QJsonArray{rankingEntry(1), rankingEntry(2)}}});
    // The task is kept instead of awaited at once, because the loading state must be set before
    // the first suspension and would be gone after the await.
    auto refresh = controller->refresh();
    EXPECT_TRUE(controller->state().isLoading());
    await(std::move(refresh));
    EXPECT_EQ(controller->state().value()->size(), 2);

    server.enqueue("GET", kRankingPath, FakeResponse::json(rankingEnvelope(QJsonValue::Null)));
    // A good answer waits behind the bad one. A refresh that retried would pick it up and end with
    // data, so the error below proves that it tried just once.
    answerRanking(QJsonObject{{"list", QJsonArray{rankingEntry(3)}}});
    await(controller->refresh());
    EXPECT_TRUE(controller->state().hasError());
    EXPECT_EQ(controller->state().errorMessage(), "Unexpected ranking response format.");
    EXPECT_FALSE(controller->state().hasValue()) << "the error shows, not the list before";
}

TEST(MusicRankingRefresh, ARefreshEndsTheFirstLoadSoItsPendingRetryCannotReplaceTheResult) {
    // The first load fails at once, its one retry fails slowly, and a refresh answers between.
    int calls = 0;
    // Both flags are captured by reference and declared before the controller, so they are still
    // there when the slow retry resumes.
    bool retryAnswered = false;
    const auto fetch = [&]() -> QCoro::Task<QList<MusicRankingItem>> {
        // Each call takes its number before it can suspend, since the counter moves on while the
        // retry waits. Call 0 is the first load, 1 its retry and 2 the refresh.
        const int call = calls++;
        if (call == 1) {
            co_await varnette::async::delay(150ms);
            // Set right before the throw, so a test that sees it knows the late failure is on its
            // way.
            retryAnswered = true;
        }
        if (call == 2) {
            co_return QList<MusicRankingItem>{MusicRankingItem{}};
        }
        throw std::runtime_error("busy");
    };
    MusicRankingController controller(fetch, MusicRankingController::RetryPolicy{1, 5ms, 5ms});
    // Two calls mean the retry has started and is inside its 150 ms wait, which is the moment the
    // refresh has to cut in.
    ASSERT_TRUE(spinUntil([&] { return calls == 2; }));

    await(controller.refresh());
    ASSERT_TRUE(controller.state().hasValue());
    ASSERT_TRUE(spinUntil([&] { return retryAnswered; }));
    // Lets work queued by the late failure run, so that a wrong overwrite of the state would show
    // in the checks below.
    QCoreApplication::processEvents();

    EXPECT_TRUE(controller.state().hasValue());
    EXPECT_FALSE(controller.state().hasError()) << "the retry's failure came back";
    // First load, retry and refresh: the late failure starts no further call.
    EXPECT_EQ(calls, 3);
}

TEST_F(RankingSiteTest, TheProviderLoadsForItsFirstFollowerAndAgainForANewOne) {
    answerRanking(QJsonObject{{"list", QJsonArray{rankingEntry(1)}}});
    varnette::state::LivenessToken first;
    {
        // The handle keeps the provider followed and is released at the end of the block, which is
        // what lets the controller be disposed.
        auto follow = container->watch(musicRankingControllerProvider);
        // The token tells whether this very controller still exists without keeping it alive.
        first = container->read(musicRankingControllerProvider).liveness();
        ASSERT_TRUE(spinUntil(
            [&] { return container->read(musicRankingControllerProvider).state().hasValue(); }));
    }
    // Disposed on a later turn once nothing follows it.
    ASSERT_TRUE(spinUntil([&] { return !first; }));
    answerRanking(QJsonObject{{"list", QJsonArray{rankingEntry(1), rankingEntry(2)}}});
    auto follow = container->watch(musicRankingControllerProvider);
    // One item would be the earlier answer, so the size of two shows that a new load has run.
    ASSERT_TRUE(spinUntil([&] {
        const auto& state = container->read(musicRankingControllerProvider).state();
        return state.hasValue() && state.value()->size() == 2;
    }));
    EXPECT_EQ(rankingRequests().size(), 2);
}
