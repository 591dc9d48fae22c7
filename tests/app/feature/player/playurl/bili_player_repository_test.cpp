// Play-URL resolution against the loopback fake site: requests, candidates, choice, pages.
#include "tests/app/feature/player/playurl/playurl_site_fixture.h"

#include "app/common/formatters.h"

#include <QDateTime>
#include <algorithm>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::fakes::FakeResponse;

namespace {

using Headers = QList<QPair<QString, QString>>;

// Flattens the options into one list, with a star on the selected one, so a single comparison
// checks the order, the labels and the choice.
QStringList labelsOf(const QList<AudioQualityOption>& options) {
    QStringList labels;
    for (const auto& option : options) {
        labels.append(option.label + (option.selected ? QStringLiteral("*") : QString()));
    }
    return labels;
}

// The playback headers with the session's Cookie added.
Headers withCookie(Headers headers) {
    // The Cookie goes last because the header lists are compared element by element, order
    // included.
    headers.append({"Cookie", cookieSession().cookie});
    return headers;
}

} // namespace

TEST_F(PlayurlSiteTest, RequestsCarryTheirKeysInOrderAndTheSignature) {
    answerView();
    answerPlayurl();
    resolve();

    const auto& view = lastRequestTo("/x/web-interface/view");
    // The view request is sent unsigned and without the session's cookie, even though a session is
    // given.
    EXPECT_EQ(view.rawQuery, "bvid=BV1Xx4y1m7Ab&aid=1054803170");
    EXPECT_EQ(cookieSent(view), "<none>");

    const auto& playurl = lastRequestTo("/x/player/wbi/playurl");
    // The order is part of the check: the request's own keys come first, then the time stamp and
    // the signature that signing adds.
    EXPECT_EQ(queryNames(playurl), QStringList({"bvid", "avid", "cid", "fnval", "fnver", "qn",
                                                "fourk", "wts", "w_rid"}));
    EXPECT_TRUE(playurl.rawQuery.startsWith(
        "bvid=BV1Xx4y1m7Ab&avid=1054803170&cid=2600000001&fnval=4048&fnver=0&qn=80&fourk=1&wts="))
        << playurl.rawQuery.toStdString();
    // The time stamp is taken from the clock when the request is signed, so a few seconds of
    // difference are allowed.
    EXPECT_NEAR(playurl.queryValue(u"wts")->toLongLong(), QDateTime::currentSecsSinceEpoch(), 5);
    // The signature depends on the time stamp, so its value changes from run to run and only its
    // length can be checked.
    EXPECT_EQ(playurl.queryValue(u"w_rid")->size(), 32);
    EXPECT_EQ(cookieSent(playurl), cookieSession().cookie.toUtf8());
}

// An aid of 0 and an empty bvid mean that the item lacks that id, and the key is then left out
// altogether instead of being sent empty. The same number is called "aid" for the view and "avid"
// for the play URL.
TEST_F(PlayurlSiteTest, OnlyTheIdsAnItemHasAreSent) {
    struct Case {
        qint64 aid;
        QString bvid;
        QByteArray viewQuery;
        QByteArray playurlStart;
    };
    const Case cases[] = {
        {0, kBvid, "bvid=BV1Xx4y1m7Ab", "bvid=BV1Xx4y1m7Ab&cid="},
        {kAid, {}, "aid=1054803170", "avid=1054803170&cid="},
    };
    for (const auto& c : cases) {
        PlayableItem item = requestedItem();
        item.aid = c.aid;
        item.bvid = c.bvid;
        answerView();
        answerPlayurl();
        resolve(item);
        EXPECT_EQ(lastRequestTo("/x/web-interface/view").rawQuery, c.viewQuery);
        EXPECT_TRUE(lastRequestTo("/x/player/wbi/playurl").rawQuery.startsWith(c.playurlStart))
            << lastRequestTo("/x/player/wbi/playurl").rawQuery.toStdString();
    }
}

TEST_F(PlayurlSiteTest, WithoutASessionNoCookieIsSentOrHandedToPlayback) {
    answerView();
    answerPlayurl();
    const PlayerLoadResult result =
        resolve(requestedItem(), {}, PlayerAudioQualityPreference::automatic, std::nullopt);
    EXPECT_EQ(cookieSent(lastRequestTo("/x/player/wbi/playurl")), "<none>");
    EXPECT_EQ(result.audioStream->headers, browserHeaders());

    // A session with an empty cookie has to act like no session at all: no Cookie header goes to
    // the site, and none is handed to playback.
    BiliSession blank = cookieSession();
    blank.cookie.clear();
    answerView();
    answerPlayurl();
    const PlayerLoadResult blankResult =
        resolve(requestedItem(), {}, PlayerAudioQualityPreference::automatic, blank);
    EXPECT_EQ(cookieSent(lastRequestTo("/x/player/wbi/playurl")), "<none>");
    EXPECT_EQ(blankResult.audioStream->headers, browserHeaders());
}

TEST_F(PlayurlSiteTest, ResolvesTheItemItsPagesAndTheHighestStream) {
    answerView();
    answerPlayurl();
    const PlayerLoadResult result = resolve();

    // The expectation starts from the requested item, so the comparison also covers the fields the
    // view does not supply, which must come through unchanged.
    PlayableItem expected = requestedItem();
    expected.title = QStringLiteral("【合集】夏日限定");
    expected.author = QStringLiteral("唱见A");
    expected.description = QStringLiteral("作词：某人\n作曲：某人");
    expected.playCountText = formatCompactCount(123456);
    expected.danmakuCountText = QStringLiteral("789");
    expected.likeCountText = formatCompactCount(10000);
    expected.coinCountText = QStringLiteral("999");
    expected.favoriteCountText = QStringLiteral("4321");
    expected.shareCountText = QStringLiteral("旧分享"); // a share count of 0 keeps the item's
    expected.replyCount = 12345;
    expected.replyCountText = formatCompactCount(12345);
    expected.publishTimeText = formatYyyyMmDdFromUnixSeconds(1700000000);
    // The requested item leads to the first page here, so its cid, page number and title are the
    // ones filled in.
    expected.cid = kCid1;
    expected.page = 1;
    expected.pageTitle = QStringLiteral("夏天");
    EXPECT_EQ(result.item, expected) << result.item.toString().toStdString();

    ASSERT_EQ(result.availableParts.size(), 3);
    // Each available part is a complete item, not just a page entry. The parts differ only in cid,
    // page number and page title, which is why the third is built from the first below.
    EXPECT_EQ(result.availableParts[0], expected);
    PlayableItem third = expected;
    third.cid = kCid3;
    third.page = 3;
    third.pageTitle = QStringLiteral("萤火");
    EXPECT_EQ(result.availableParts[2], third);

    const AudioStreamInfo& stream = *result.audioStream;
    EXPECT_EQ(stream.url, streamUrl("flac"));
    EXPECT_EQ(stream.backupUrls, QStringList({streamUrl("flac-b1"), streamUrl("flac-b2")}))
        << "the same backups under both spellings are tried once";
    EXPECT_EQ(stream.headers, browserHeaders()) << "the site's CDN is outside its cookie domain";
    EXPECT_EQ(stream.duration, std::chrono::seconds(185));
    EXPECT_EQ(labelsOf(stream.qualityOptions), QStringList({"Hi-Res*", "192K", "132K", "64K"}))
        << "the Dolby list is not read";
    EXPECT_EQ(stream.qualityOptions[1].id, 30280);
    EXPECT_EQ(stream.partTitle, QStringLiteral("夏天"));
    EXPECT_EQ(stream.qualityId, 30251);
    EXPECT_EQ(stream.qualityLabel, QStringLiteral("Hi-Res"));
    EXPECT_FALSE(stream.toString().contains(QStringLiteral("SECRET")));
}

// The remembered id is tried first, then the preference, then the highest stream. With 30251
// remembered but no lossless entry and the preference k132, the first step finds nothing and the
// second gives 30232.
TEST_F(PlayurlSiteTest, ChoosesTheRememberedQualityThenThePreferenceThenTheHighest) {
    using P = PlayerAudioQualityPreference;
    struct Case {
        bool withFlac;
        std::optional<int> remembered;
        P preference;
        int chosen;
    };
    const Case cases[] = {
        {true, std::nullopt, P::automatic, 30251},
        {false, std::nullopt, P::automatic, 30280},
        {true, 30232, P::hires, 30232},
        {true, std::nullopt, P::k132, 30232},
        {true, std::nullopt, P::k192, 30280},
        {false, std::nullopt, P::hires, 30280}, // no lossless entry: the highest
        {false, 30251, P::k132, 30232},         // the remembered quality is gone: the preference
        {false, 99999, P::hires, 30280},        // neither is offered: the highest
    };
    for (const auto& c : cases) {
        answerView();
        // A null "flac" stands for a video without a lossless entry; the ordinary audio list stays
        // the same.
        answerPlayurl(c.withFlac ? playurlData() : withDash(playurlData(), "flac", QJsonValue()));
        const PlayerLoadResult result = resolve(requestedItem(), c.remembered, c.preference);
        const auto& stream = *result.audioStream;
        EXPECT_EQ(stream.qualityId, c.chosen) << toString(c.preference).toStdString();
        // List entries have addresses named after their ids, while the lossless one is named
        // "flac", so the built name is swapped for id 30251.
        EXPECT_EQ(stream.url,
                  streamUrl("a-" + QString::number(c.chosen)).replace("a-30251", "flac"));
        // Counting as well as comparing ids shows that exactly one option is marked and that it is
        // the chosen one.
        qsizetype selected = 0;
        for (const auto& option : stream.qualityOptions) {
            selected += option.selected ? 1 : 0;
            EXPECT_EQ(option.selected, option.id == c.chosen);
        }
        EXPECT_EQ(selected, 1);
    }
}

// The bandwidth alone decides the order, highest first; neither the id nor being lossless gives an
// advantage. The lossless entry comes after the list, so on a tie it follows the list's entries.
// With b, c and d all at 180000 the order is b, c, d, and then a at 67125.
TEST_F(PlayurlSiteTest, CandidatesAreOrderedByBandwidthTiesKeepingTheSiteOrderThenLossless) {
    QJsonObject data = playurlData();
    data = withDash(data, "audio",
                    QJsonArray{audioEntry(30216, 67125, "a"), audioEntry(30232, 180000, "b"),
                               audioEntry(30280, 180000, "c")});
    data = withDash(data, "flac",
                    QJsonObject{{"display", true}, {"audio", audioEntry(30251, 180000, "d")}});
    answerView();
    answerPlayurl(data);
    const auto stream = resolve().audioStream;
    // With nothing remembered and the automatic preference the first candidate wins, so "132K" is
    // selected ahead of "192K" and "Hi-Res".
    EXPECT_EQ(labelsOf(stream->qualityOptions), QStringList({"132K*", "192K", "Hi-Res", "64K"}));
    EXPECT_EQ(stream->url, streamUrl("b"));
}

TEST_F(PlayurlSiteTest, LabelsComeFromTheIdOrElseTheBandwidth) {
    QJsonObject unknown = audioEntry(30299, 95600, "unknown");
    // The fields are removed, not set to 0, so that the entry has no id and no bandwidth at all.
    QJsonObject bare = audioEntry(0, 0, "bare");
    bare.remove("id");
    bare.remove("bandwidth");
    QJsonObject real = audioEntry(30250, 120000.9, "dolby-in-list");
    answerView();
    answerPlayurl(withDash(withDash(playurlData(), "audio", QJsonArray{bare, unknown, real}),
                           "flac", QJsonValue()));
    const auto stream = resolve().audioStream;
    // The entries are sorted by bandwidth: 120000, 95600, then the bare one, which counts as 0. An
    // option needs some text to show, so the bare entry reads "0 kbps" here, while the label of a
    // chosen stream stays empty in the same situation.
    EXPECT_EQ(labelsOf(stream->qualityOptions), QStringList({"杜比*", "96 kbps", "0 kbps"}));
    EXPECT_EQ(stream->qualityOptions[2].id, std::nullopt);

    // A chosen stream without id and bandwidth has no label.
    answerView();
    answerPlayurl(
        withDash(withDash(playurlData(), "audio", QJsonArray{bare}), "flac", QJsonValue()));
    const auto alone = resolve().audioStream;
    EXPECT_EQ(alone->qualityId, std::nullopt);
    EXPECT_EQ(alone->qualityLabel, std::nullopt);
}

TEST_F(PlayurlSiteTest, EntriesNeedAnHttpAddressAndOnlyHttpBackupsAreKept) {
    // Only the "base_url" spelling is left, and it must be enough on its own.
    QJsonObject snakeOnly = audioEntry(30232, 132000, "snake");
    snakeOnly.remove("baseUrl");
    QJsonObject noAddress = audioEntry(30280, 190000, "none");
    noAddress.remove("baseUrl");
    noAddress.remove("base_url");
    // Neither spelling holds an http address, so the entry is dropped. Its bandwidth of 200000 is
    // the highest of the four, so it would head the list if it were let through.
    QJsonObject foreign = audioEntry(30216, 200000, "foreign");
    foreign.insert("baseUrl", "file:///etc/passwd");
    foreign.insert("base_url", "javascript:alert(1)");
    QJsonObject fallsBack = audioEntry(30216, 66000, "fallback");
    // Only the first spelling is spoilt. The entry keeps its "base_url", which has to be used
    // instead.
    fallsBack.insert("baseUrl", "ftp://upos.example/a.m4s");
    // Backups that are empty, not a text or not http are skipped one by one, so the 5 raises no
    // error here. The list under the other spelling is joined on, and b1, which stands in both, is
    // kept once.
    fallsBack.insert("backupUrl", QJsonArray{"", 5, "ftp://x/y", "http://upos.example/b1.m4s"});
    fallsBack.insert("backup_url",
                     QJsonArray{"http://upos.example/b1.m4s", "https://upos.example/b2.m4s"});

    answerView();
    answerPlayurl(withDash(
        withDash(playurlData(), "audio", QJsonArray{snakeOnly, noAddress, foreign, fallsBack}),
        "flac", QJsonValue()));
    // The fallback entry has only 66000 against 132000 for the other one, so it is chosen by
    // remembering its id; otherwise its address and backups could not be looked at.
    const auto stream = resolve(requestedItem(), 30216).audioStream;
    EXPECT_EQ(labelsOf(stream->qualityOptions), QStringList({"132K", "64K*"}));
    EXPECT_EQ(stream->url, streamUrl("fallback")) << "a foreign baseUrl counts as missing";
    EXPECT_EQ(stream->backupUrls,
              QStringList({"http://upos.example/b1.m4s", "https://upos.example/b2.m4s"}));
}

TEST_F(PlayurlSiteTest, ALosslessEntryAloneIsEnough) {
    answerView();
    // The empty list differs from a missing one only in form. The lossless entry is left in the
    // data and supplies the single candidate.
    answerPlayurl(withDash(playurlData(), "audio", QJsonArray{}));
    const auto stream = resolve().audioStream;
    EXPECT_EQ(labelsOf(stream->qualityOptions), QStringList({"Hi-Res*"}));
    EXPECT_EQ(stream->url, streamUrl("flac"));
}

// The player sends one set of headers for the main address and its backups, so a single address
// outside the site's domain is enough to withhold the cookie from them all.
TEST_F(PlayurlSiteTest, TheCookieGoesToPlaybackOnlyWhenEveryAddressIsInTheSitesCookieDomain) {
    struct Case {
        QString base;
        QJsonArray backups;
        bool cookie;
    };
    // The site's hosts are the fake's loopback origin; another port there is another origin.
    const QString elsewhereOnLoopback =
        QStringLiteral("http://127.0.0.1:%1/a.m4s").arg(server.port() == 1 ? 2 : server.port() - 1);
    // The rows vary one condition at a time. Plain http fails even on the right host,
    // "upos.bilibili.com.example" fails because the domain must end the host name, and a loopback
    // address passes only with the fake site's own port.
    const Case cases[] = {
        {"https://upos.bilibili.com/a.m4s", {"https://cn.bilibili.com/b.m4s"}, true},
        {streamUrl("a"), {}, false},
        {"https://upos.example/a.m4s", {"https://upos.example/b.m4s"}, false},
        {"http://upos.bilibili.com/a.m4s", {}, false},
        {"https://upos.bilibili.com/a.m4s", {"https://upos.example/b.m4s"}, false},
        {"https://upos.bilibili.com.example/a.m4s", {}, false},
        {server.url(u"/a.m4s"), {"https://upos.bilibili.com/b.m4s", server.url(u"/b.m4s")}, true},
        {server.url(u"/a.m4s"), {"http://upos.example/b.m4s"}, false},
        {elsewhereOnLoopback, {}, false},
    };
    for (const auto& c : cases) {
        QJsonObject entry = audioEntry(30280, 180000, "x");
        entry.insert("baseUrl", c.base);
        entry.insert("backupUrl", c.backups);
        // Backups under both spellings are joined, so an entry left under this one would add
        // addresses that the case does not list.
        entry.remove("backup_url");
        answerView();
        answerPlayurl(
            withDash(withDash(playurlData(), "audio", QJsonArray{entry}), "flac", QJsonValue()));
        const auto stream = resolve().audioStream;
        EXPECT_EQ(stream->headers, c.cookie ? withCookie(browserHeaders()) : browserHeaders())
            << c.base.toStdString();
    }
}

// Milliseconds are cut to whole seconds, not rounded: 185999.9 gives 185. Anything that comes to
// less than one second counts as unknown, so 999, a negative length and a null leave the duration
// empty instead of zero.
TEST_F(PlayurlSiteTest, DurationIsTheTimeLengthInWholeSeconds) {
    const struct {
        QJsonValue timelength;
        std::optional<std::chrono::seconds> duration;
    } cases[] = {
        {185400, std::chrono::seconds(185)}, {185999.9, std::chrono::seconds(185)},
        {1000, std::chrono::seconds(1)},     {999, std::nullopt},
        {QJsonValue(), std::nullopt},        {-5000, std::nullopt},
    };
    for (const auto& c : cases) {
        QJsonObject data = playurlData();
        data.insert("timelength", c.timelength);
        answerView();
        answerPlayurl(data);
        EXPECT_EQ(resolve().audioStream->duration, c.duration) << c.timelength.toDouble();
    }
}

// A matching cid wins over the page number: the third page's cid with page 1 gives the third page.
// A cid of 0 or one that the view does not have, such as 999, leaves the choice to the page
// number, and a page number that does not exist leads to the first page.
TEST_F(PlayurlSiteTest, PicksThePageByCidThenPageNumberThenTheFirst) {
    const struct {
        std::optional<qint64> cid;
        std::optional<int> page;
        qint64 chosen;
    } cases[] = {
        {kCid3, 1, kCid3},
        {0, 2, kCid2},
        {std::nullopt, 2, kCid2},
        {999, 2, kCid2},
        {std::nullopt, 5, kCid1},
        {std::nullopt, 0, kCid1},
        {std::nullopt, std::nullopt, kCid1},
    };
    for (const auto& c : cases) {
        PlayableItem item = requestedItem();
        item.cid = c.cid;
        item.page = c.page;
        answerView();
        answerPlayurl();
        // A positive cid is used for an early play-URL request before the view is known. With 999
        // that guess is wrong, so a second request for the right page follows and needs its own
        // answer in the queue. A cid of 0 is not tried early.
        if (c.cid && *c.cid > 0 && *c.cid != c.chosen) {
            // Asked for beside the view, then again for the page the view has.
            answerPlayurl();
        }
        const PlayerLoadResult result = resolve(item);
        EXPECT_EQ(result.item.cid, c.chosen);
        // The last request counts, because an early one may have asked for a cid that was then
        // given up.
        EXPECT_EQ(lastRequestTo("/x/player/wbi/playurl").queryValue(u"cid"),
                  QString::number(c.chosen));
        EXPECT_EQ(result.audioStream->partTitle, *result.item.pageTitle);
    }
}

TEST_F(PlayurlSiteTest, AKnownCidAsksForThePlayAddressBesideTheView) {
    // The view's answer is held back: asked one after the other, the play address would wait
    // for it.
    const struct {
        const char* name;
        std::optional<qint64> cid;
        bool beside;
    } cases[] = {{"cid known", kCid2, true}, {"cid unknown", std::nullopt, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server's log keeps growing over both cases, so each case compares its counts with
        // those taken before it began.
        const auto asked = [&](QByteArrayView path) {
            return std::count_if(server.requests().cbegin(), server.requests().cend(),
                                 [&](const auto& request) { return request.path == path; });
        };
        const auto viewsBefore = asked("/x/web-interface/view");
        const auto playurlsBefore = asked("/x/player/wbi/playurl");
        // The hold has to be in place before the resolution starts, or the view could be answered
        // before the check is made.
        server.hold("GET", "/x/web-interface/view");
        answerView();
        answerPlayurl();
        PlayableItem item = requestedItem();
        item.cid = c.cid;
        // Page 2 leads to the same cid as the known one, so both cases must end with the same page
        // and differ only in the order of their requests.
        item.page = 2;
        std::optional<BiliSession> session = cookieSession();
        // A QCoro task starts running when it is called, so the requests can go out before
        // anything awaits it.
        QCoro::Task<PlayerLoadResult> task = repository().resolveAudioStream(
            item, std::nullopt, PlayerAudioQualityPreference::automatic, std::move(session));
        // Without a known cid only the view can be waited for; a play-URL request would not come
        // while the view is held, and the wait would fail.
        ASSERT_TRUE(spinUntil([&] {
            return asked("/x/web-interface/view") > viewsBefore &&
                   (!c.beside || asked("/x/player/wbi/playurl") > playurlsBefore);
        }));
        // This has to be read before the view is released, because afterwards the play URL is
        // asked for in both cases.
        const bool askedWhileTheViewWaits = asked("/x/player/wbi/playurl") > playurlsBefore;
        server.releaseHeld();
        const PlayerLoadResult result = await(std::move(task));
        EXPECT_EQ(askedWhileTheViewWaits, c.beside);
        EXPECT_EQ(result.item.cid, kCid2);
        EXPECT_EQ(lastRequestTo("/x/player/wbi/playurl").queryValue(u"cid"),
                  QString::number(kCid2));
    }
}

TEST_F(PlayurlSiteTest, PagesWithoutFieldsGetTheirDefaults) {
    QJsonObject data = viewData();
    // The text is dropped before the pages are numbered, so the object after it becomes page 1 and
    // not page 2.
    data.insert("pages", QJsonArray{"not an object", QJsonObject{{"duration", 10}}});
    answerView(data);
    answerPlayurl();
    const PlayerLoadResult result = resolve();
    // A page without a cid gets 0, and the play URL is still asked for with that 0 instead of the
    // resolution failing.
    EXPECT_EQ(result.item.cid, 0);
    EXPECT_EQ(result.item.page, 1);
    EXPECT_EQ(result.item.pageTitle, QStringLiteral("P1"));
    EXPECT_EQ(result.audioStream->partTitle, QStringLiteral("P1"));
    EXPECT_EQ(result.availableParts.size(), 1);
    EXPECT_EQ(lastRequestTo("/x/player/wbi/playurl").queryValue(u"cid"), QStringLiteral("0"));
}

// An empty name, a blank description, a zero count and a zero date are all treated as missing, so
// what the item already knew is not overwritten.
TEST_F(PlayurlSiteTest, UnusableViewFieldsKeepTheItemsOwnValues) {
    QJsonObject data = viewData();
    data.insert("owner", QJsonObject{{"name", ""}});
    data.insert("desc", "   ");
    data.insert("stat", QJsonObject{{"view", 0}, {"reply", 0}});
    data.insert("pubdate", 0);
    data.remove("ctime");
    PlayableItem item = requestedItem();
    // The item gets values of its own here, so that keeping them can be told apart from setting
    // them to nothing.
    item.replyCount = 3;
    item.replyCountText = QStringLiteral("3");
    item.publishTimeText = QStringLiteral("2020-01-01");
    // Only the view's answer is queued, since resolvePreferredPart asks for no play URL.
    answerView(data);
    const PlayableItem completed = await(repository().resolvePreferredPart(item));
    EXPECT_EQ(completed.author, item.author);
    EXPECT_EQ(completed.description, item.description);
    EXPECT_EQ(completed.playCountText, item.playCountText);
    EXPECT_EQ(completed.replyCount, 3);
    EXPECT_EQ(completed.replyCountText, QStringLiteral("3"));
    EXPECT_EQ(completed.publishTimeText, QStringLiteral("2020-01-01"));
    // The title in the view is usable, so it replaces the item's own even though the fields around
    // it are kept.
    EXPECT_EQ(completed.title, QStringLiteral("【合集】夏日限定"));

    // "description" stands in for a null "desc", "ctime" for a missing "pubdate"; an empty
    // title is still the site's title.
    data = viewData();
    data.insert("desc", QJsonValue());
    data.insert("description", " 简介 ");
    data.remove("pubdate");
    data.insert("title", "");
    answerView(data);
    const PlayableItem fallback = await(repository().resolvePreferredPart(item));
    // The spaces around the text are cut off, so " 简介 " arrives without them.
    EXPECT_EQ(fallback.description, QStringLiteral("简介"));
    EXPECT_EQ(fallback.publishTimeText, formatYyyyMmDdFromUnixSeconds(1699990000));
    EXPECT_EQ(fallback.title, QString(""));
}

// Unlike resolveAudioStream, this lookup ignores the page number: page 3 without a usable cid
// gives the first page, not the third.
TEST_F(PlayurlSiteTest, PreferredPartIsTheCidsPageElseTheFirstWithoutAStream) {
    const struct {
        std::optional<qint64> cid;
        std::optional<int> page;
        qint64 chosen;
    } cases[] = {{std::nullopt, 3, kCid1}, {kCid2, 3, kCid2}, {999, 3, kCid1}};
    for (const auto& c : cases) {
        PlayableItem item = requestedItem();
        item.cid = c.cid;
        item.page = c.page;
        answerView();
        const PlayableItem completed = await(repository().resolvePreferredPart(item));
        EXPECT_EQ(completed.cid, c.chosen);
        EXPECT_EQ(completed.page, c.chosen == kCid2 ? 2 : 1);
        EXPECT_EQ(completed.author, QStringLiteral("唱见A"));
        // The cover and the duration text are not taken from the view, so they must come through
        // as the item had them.
        EXPECT_EQ(completed.coverUrl, item.coverUrl);
        EXPECT_EQ(completed.durationText, item.durationText);
    }
    // The log holds the requests of all the cases together, so one pass at the end shows that no
    // stream was asked for in any of them.
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.path, "/x/web-interface/view");
    }
}

TEST(BiliPlayerRepositoryProvider, IsOneRepositoryForTheRun) {
    varnette::state::ProviderContainer container;
    auto& first = container.read(biliPlayerRepositoryProvider);
    // The addresses are compared because equal contents would not prove that both reads return the
    // same object.
    EXPECT_EQ(&container.read(biliPlayerRepositoryProvider), &first);
}
