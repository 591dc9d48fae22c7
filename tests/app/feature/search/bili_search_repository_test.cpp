// The video search and the suggestions against the loopback fake site.
#include "tests/app/feature/search/search_site_fixture.h"

#include "app/common/formatters.h"
#include "app/core/bili/bili_api_exception.h"
#include "app/feature/player/domain/playable_item.h"
#include "app/feature/search/data/bili_search_exception.h"
#include "app/feature/search/data/html_entities.h"
#include "app/feature/search/data/search_hit_reader.h"
#include "platform/http/http_exception.h"
#include "platform/json/json_errors.h"

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::fakes::FakeResponse;

namespace {

using varnette::testing::loggedInThisBuild;

// Keeps the names in the order they arrived, duplicates included, so comparing the result with a
// list checks the order of the keys as well as their presence.
QStringList namesOf(const varnette::fakes::RecordedRequest& request) {
    QStringList names;
    for (const auto& item : request.query) {
        names.append(item.name);
    }
    return names;
}

// Takes the extra fields by value, so the caller's object stays as it was. The hits go in last: a
// "result" already present in extra would be replaced.
QJsonObject pageData(const QJsonArray& hits, QJsonObject extra = {}) {
    extra.insert("result", hits);
    return extra;
}

} // namespace

// Runs one search for each sort and signs the same parameters again to compare the signatures.
// orderKeys is paired with kSearchSorts by index, so a sort that is added or moved needs its key
// at the same position here.
TEST_F(SearchSiteTest, EachOrderSendsItsKeyInASignedQueryTheSiteCanCheck) {
    const QString orderKeys[] = {"totalrank", "pubdate", "stow", "click"};
    for (std::size_t i = 0; i < kSearchSorts.size(); ++i) {
        answerSearch(pageData(searchHits(1)));
        // The blank and the plus sign are easily mixed up in query encoding, and the Chinese
        // letters need UTF-8 escapes. All of them must reach the site unchanged.
        await(repository().searchVideos(QStringLiteral("夏日 单曲+1"), 2, kSearchSorts[i]));

        const auto sent = requestsTo(kSearchPath.toUtf8()).last();
        // The order counts too: the request's own keys come first, then the time stamp, then the
        // signature.
        EXPECT_EQ(namesOf(sent),
                  QStringList({"search_type", "keyword", "order", "page", "wts", "w_rid"}));
        EXPECT_EQ(sent.queryValue(u"search_type"), "video");
        EXPECT_EQ(sent.queryValue(u"keyword"), "夏日 单曲+1");
        EXPECT_EQ(sent.queryValue(u"order"), orderKeys[i]);
        EXPECT_EQ(sent.queryValue(u"page"), "2");

        // The signature the site recomputes from what arrived.
        const qint64 wts = sent.queryValue(u"wts")->toLongLong();
        // The same pairs as in the request, without the two that signing adds. The page is a
        // number here, though it arrived as the text "2".
        const BiliQuery unsigned_{{"search_type", "video"},
                                  {"keyword", "夏日 单曲+1"},
                                  {"order", orderKeys[i]},
                                  {"page", 2}};
        // The signer's clock counts in milliseconds while wts holds seconds, hence the factor of
        // 1000. Fixing the clock to the time that was sent makes the signature repeatable; with
        // the real clock it could differ from one second to the next.
        const BiliQuery expected =
            BiliWbiSigner([wts] { return wts * 1000; }).sign(unsigned_, searchSigningSession());
        // Signing puts w_rid at the end, so the last pair holds the signature.
        EXPECT_EQ(sent.queryValue(u"w_rid"), expected.last().second.toString());
    }
}

TEST_F(SearchSiteTest, HitsBecomeItemsWithTheirDisplayTextsAndFallbacks) {
    // With no "aid", the "id" is used instead. A pubdate of 0 counts as unknown, and a description
    // made only of tags and blanks counts as none at all.
    QJsonObject bare{{"id", 42},
                     {"pubdate", 0},
                     {"pic", "//i0.hdslb.com/a.jpg"},
                     {"description", " <p> </p>\n<br/> "}};
    // The odd values: an author that is present but empty, a fractional aid that is cut to 7, and
    // a null bvid.
    QJsonObject nameless{{"author", ""},
                         {"description", "第一行  \n  第二行<b>!</b>"},
                         {"aid", 7.9},
                         {"bvid", QJsonValue(QJsonValue::Null)}};
    // The checks below go by index, so the order of the four hits matters. The empty object at the
    // end shows that a hit needs no field at all to be kept.
    answerSearch(pageData({searchHit(1), bare, nameless, QJsonObject{}}));
    const SearchPageResult result =
        await(repository().searchVideos("夏日", 1, SearchSort::comprehensive));

    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(result.items.size(), 4) << "no hit is dropped, not even one without ids";
    const SearchResultItem& full = result.items[0];
    EXPECT_EQ(full.aid, 1001);
    EXPECT_EQ(full.bvid, "BV1hit1");
    EXPECT_EQ(full.title, "夏日单曲 1");
    EXPECT_EQ(full.author, "唱见A");
    // A cover address without a scheme gets https in front.
    EXPECT_EQ(full.coverUrl, "https://i0.hdslb.com/bfs/archive/cover.jpg");
    EXPECT_EQ(full.durationText, "3:05");
    // Large counts are shortened to units of 万 (ten thousand) with one decimal, while a small one
    // such as the 789 below is written in full.
    EXPECT_EQ(full.playCountText, "12.3万");
    EXPECT_EQ(full.danmakuCountText, "789");
    // The expected text comes from the same formatter, so no date is fixed here that could depend
    // on the time zone of the machine.
    EXPECT_EQ(full.publishTimeText, formatYyyyMmDdFromUnixSeconds(1700000000));
    EXPECT_EQ(full.typeName, "翻唱");
    EXPECT_EQ(full.description, "作词：某人");

    const SearchResultItem& fallback = result.items[1];
    EXPECT_EQ(fallback.aid, 42);
    EXPECT_EQ(fallback.bvid, "");
    EXPECT_EQ(fallback.title, "");
    // The placeholder stands in for a missing author only. An author that is there but empty is
    // left empty, as the third hit shows.
    EXPECT_EQ(fallback.author, "未知UP主");
    EXPECT_EQ(fallback.coverUrl, "https://i0.hdslb.com/a.jpg");
    EXPECT_EQ(fallback.durationText, "--:--");
    EXPECT_EQ(fallback.playCountText, "0");
    EXPECT_EQ(fallback.publishTimeText, "时间未知");
    EXPECT_EQ(fallback.typeName, "视频");
    EXPECT_EQ(fallback.description, std::nullopt);

    EXPECT_EQ(result.items[2].aid, 7);
    EXPECT_EQ(result.items[2].author, "") << "an empty author stays empty";
    // The tags go, and the blanks around the line break shrink to a single space.
    EXPECT_EQ(result.items[2].description, "第一行 第二行!");
    EXPECT_EQ(result.items[3].aid, 0);

    // A hit says nothing about the parts of a video, so the playable item points to page 1 and
    // leaves cid and page title open. Its stable id is built from the bvid although an aid is
    // there too.
    const PlayableItem item = full.toPlayableItem();
    EXPECT_EQ(item.aid, 1001);
    EXPECT_EQ(item.page, 1);
    EXPECT_EQ(item.cid, std::nullopt);
    EXPECT_EQ(item.pageTitle, std::nullopt);
    EXPECT_EQ(item.playCountText, "12.3万");
    EXPECT_EQ(item.likeCountText, std::nullopt);
    EXPECT_EQ(item.stableId(), "bvid:BV1hit1");
}

// With a known total, there is more as long as the page is below it: page 5 of 5 has no more, even
// with 20 hits. Without a total, a full page means more, where full is the answered page size or
// 20 when none is given.
TEST_F(SearchSiteTest, PageAndHasMoreFollowTheTotalsElseAFullPage) {
    struct Case {
        const char* what;
        // Fields placed beside the hits in the answer, which is where the paging values are looked
        // for.
        QJsonObject extra;
        int hitCount;
        int requestedPage;
        // The page the site reports wins over the requested one: asking for 2 and being told 3
        // gives 3. A page that is missing or can't be read falls back to the requested one.
        int page;
        std::optional<int> totalPages;
        bool hasMore;
    };
    // Totals are tried in turn: numPages, num_pages, then pageinfo, where num_pages comes before
    // pages. Values of 0 or less are passed over, so numPages 0 and num_pages -3 lead to the 4 in
    // pageinfo, and page 2 of 4 has more.
    const Case cases[] = {
        {"20 hits, no totals", {}, 20, 1, 1, std::nullopt, true},
        {"19 hits, no totals", {}, 19, 1, 1, std::nullopt, false},
        {"a page size of 10, full", {{"pagesize", 10}}, 10, 1, 1, std::nullopt, true},
        {"a page size as text", {{"pagesize", "5"}}, 4, 1, 1, std::nullopt, false},
        {"totals as text, last page full", {{"numPages", "5"}, {"page", 5}}, 20, 5, 5, 5, false},
        {"a 0 falls through to the next place",
         {{"numPages", 0}, {"num_pages", -3}, {"pageinfo", QJsonObject{{"pages", 4}}}},
         1,
         2,
         2,
         4,
         true},
        {"pageinfo spellings in order",
         {{"pageinfo", QJsonObject{{"num_pages", 3}, {"pages", 9}}}},
         1,
         3,
         3,
         3,
         false},
        {"a pageinfo that is no object", {{"pageinfo", "x"}}, 20, 1, 1, std::nullopt, true},
        {"the page the site answered", {{"page", 3}, {"numPages", 9}}, 20, 2, 3, 9, true},
        {"an unusable page number", {{"page", "abc"}}, 1, 2, 2, std::nullopt, false},
    };
    for (const Case& c : cases) {
        answerSearch(pageData(searchHits(c.hitCount), c.extra));
        const SearchPageResult result =
            await(repository().searchVideos("夏日", c.requestedPage, SearchSort::comprehensive));
        EXPECT_EQ(result.items.size(), c.hitCount) << c.what;
        EXPECT_EQ(result.page, c.page) << c.what;
        EXPECT_EQ(result.totalPages, c.totalPages) << c.what;
        EXPECT_EQ(result.hasMore, c.hasMore) << c.what;
    }
}

// One bad hit must not cost the user the whole page: it is skipped with a warning, and the
// readable ones keep their order.
TEST_F(SearchSiteTest, AnUnreadableHitIsLoggedAndLeftOutWhileTheRestOfThePageStands) {
    // Each of these three hits breaks a single field: an aid given as text, a play count far
    // beyond the integer range, and a title given as a number.
    QJsonObject textAid = searchHit(2);
    textAid.insert("aid", "1002");
    QJsonObject hugePlay = searchHit(3);
    hugePlay.insert("play", 1e300);
    QJsonObject numberTitle = searchHit(4);
    numberTitle.insert("title", 5);
    // Six entries, of which five are objects and two can be read. The plain text entry is dropped
    // as well, but without a warning.
    const QJsonArray hits{searchHit(1), textAid, hugePlay, numberTitle, "not a hit", searchHit(5)};
    answerSearch(pageData(hits, {{"pagesize", 5}}));

    // Has to exist before the search starts in order to catch its warnings.
    LogCapture log;
    const SearchPageResult result =
        await(repository().searchVideos("夏日", 1, SearchSort::comprehensive));

    ASSERT_EQ(result.items.size(), 2);
    EXPECT_EQ(result.items[0].bvid, "BV1hit1");
    EXPECT_EQ(result.items[1].bvid, "BV1hit5");
    // The page counts as full by the hit objects received, 5 of 5. Counting just the two readable
    // ones would end the paging too early.
    EXPECT_TRUE(result.hasMore) << "the five hit objects filled the page";
    QStringList firstLines;
    for (const QString& line : log.appLines()) {
        if (line.startsWith("[BiliSearchRepository]")) {
            // Only the first line of an entry is compared, which leaves out any details logged
            // below it.
            firstLines.append(line.section(QLatin1Char('\n'), 0, 0));
        }
    }
    const QString skipped = "[BiliSearchRepository] Skipped a search hit that cannot be read";
    // Three warnings for the three unreadable objects, none for the text entry.
    EXPECT_EQ(firstLines, loggedInThisBuild({skipped, skipped, skipped}, QtWarningMsg));
}

// Goes through the kinds of failure one by one; each keeps its own exception type, so a caller can
// tell them apart.
TEST_F(SearchSiteTest, FailuresOfTheClientAndOfTheAnswerReachTheCaller) {
    // The site reports a refusal inside the body, as a code other than 0 with a message. Both must
    // arrive in the exception.
    server.enqueue("GET", kSearchPath.toUtf8(),
                   FakeResponse::json(searchEnvelope({}, -412, "请求被拦截")));
    try {
        await(repository().searchVideos("夏日", 1, SearchSort::comprehensive));
        ADD_FAILURE() << "did not fail";
    } catch (const BiliApiException& error) {
        EXPECT_EQ(error.message(), "请求被拦截");
        EXPECT_EQ(error.code(), -412);
    }

    // A success code without any data is a malformed answer, not an empty result list.
    server.enqueue("GET", kSearchPath.toUtf8(), FakeResponse::json(R"({"code":0})"));
    EXPECT_THROW(await(repository().searchVideos("夏日", 1, SearchSort::comprehensive)),
                 varnette::json::FormatError);
    // Here the data is present, but "result" is a text where a list is expected, which raises a
    // different error.
    answerSearch({{"result", "nothing"}});
    EXPECT_THROW(await(repository().searchVideos("夏日", 1, SearchSort::comprehensive)),
                 varnette::json::TypeError);
    // The body is valid JSON that lacks its data, yet the HTTP status decides: the error is about
    // the 502, not about the format.
    server.enqueue("GET", kSearchPath.toUtf8(), FakeResponse::json("{}", 502));
    EXPECT_THROW(await(repository().searchVideos("夏日", 1, SearchSort::comprehensive)),
                 varnette::http::HttpException);

    // Without signing keys nothing is sent.
    const qsizetype sent = server.requests().size();
    BiliSession noKeys = searchSigningSession();
    // One missing key is enough to make signing impossible.
    noKeys.imgKey.reset();
    // A container of its own, since the one of the fixture holds a session with both keys. It
    // still points at the same fake server, whose request count is checked below.
    auto keyless = std::make_unique<varnette::state::ProviderContainer>(
        std::vector<varnette::state::ProviderOverride>{
            biliSiteHostsProvider.overrideWith([this](auto&) { return hostsAt(server); }),
            biliSessionStoreOverride(std::make_shared<FakeSessionStore>(noKeys))});
    {
        // Holds a subscription to the repository during the call. The inner block ends it before
        // the container is disposed.
        const auto follow = keyless->watch(biliSearchRepositoryProvider);
        EXPECT_THROW(await(keyless->read(biliSearchRepositoryProvider)
                               .searchVideos("夏日", 1, SearchSort::comprehensive)),
                     BiliWbiSignException);
    }
    EXPECT_EQ(server.requests().size(), sent);
    keyless->dispose();
}

TEST(SearchTitleCleaning, OnlyTheKeywordMarksGoAndNothingIsDecoded) {
    // The opening mark is found in any letter case and with extra blanks, but the closing one only
    // in lower case, so the last </EM> stays. Outer blanks are trimmed.
    EXPECT_EQ(
        stripKeywordTag(R"( <EM  CLASS="keyword">Love</em> song <em class="keyword">x</EM> )"),
        "Love song x</EM>");
    // An em tag of another class keeps its opening tag but still loses its </em>, because closing
    // tags are removed without looking for their partner.
    EXPECT_EQ(stripKeywordTag(R"(<em class="hl">a</em> <b>b</b> &amp; <script>)"),
              R"(<em class="hl">a <b>b</b> &amp; <script>)");
    EXPECT_EQ(stripKeywordTag("<em\tclass=\"keyword\">夏日</em>"), "夏日");
}

// Decoding is a single pass: "&amp;amp;" becomes "&amp;" and not "&", so a text that talks about a
// reference keeps showing it.
TEST(SearchTextEntities, NamedAndNumericReferencesAreDecodedOnceAndTheRestStays) {
    const struct {
        // UTF-16 literals, because the musical note lies beyond U+FFFF and takes two units in a
        // QString.
        const char16_t* escaped;
        const char16_t* shown;
    } cases[] = {
        {u"Rock &amp; Roll 翻唱", u"Rock & Roll 翻唱"},
        {u"&lt;b&gt;&quot;歌&quot;&apos;s&#39;", u"<b>\"歌\"'s'"},
        {u"a&nbsp;b", u"a\u00A0b"},
        {u"&#x1F3B5;&#X41;&#26149;", u"\U0001F3B5A春"},
        {u"&amp;amp; &amp;#38;", u"&amp; &#38;"},
        // Unknown, unterminated, empty or no character: as they stand.
        {u"&copy2; &foo; AT&T &amp &; &#; &#x; &#0; &#xD800; &#x110000; &#-5; &# 5;",
         u"&copy2; &foo; AT&T &amp &; &#; &#x; &#0; &#xD800; &#x110000; &#-5; &# 5;"},
        {u"&&amp;;", u"&&;"},
        {u"", u""},
    };
    // Among the unchanged cases are numbers that name no character: 0, the surrogate D800 and
    // 110000, one past the last code point. In "&&amp;;" the first ampersand and the last
    // semicolon stand outside the reference and remain.
    for (const auto& each : cases) {
        EXPECT_EQ(decodeHtmlEntities(QString::fromUtf16(each.escaped)),
                  QString::fromUtf16(each.shown))
            << QString::fromUtf16(each.escaped).toStdString();
    }
}

TEST_F(SearchSiteTest, HitsAndSuggestionsShowTheirEscapedTextsDecoded) {
    QJsonObject hit = searchHit(1);
    // The keyword mark is real markup and goes. The escaped em is text of the title itself and
    // must show up as a literal "<em>".
    hit.insert("title", R"(<em class="keyword">Rock</em> &amp; Roll &lt;em&gt;翻唱)");
    hit.insert("author", "A&amp;B&#39;s");
    answerSearch(pageData({hit}));
    const SearchPageResult result =
        await(repository().searchVideos("Rock", 1, SearchSort::comprehensive));
    ASSERT_EQ(result.items.size(), 1);
    EXPECT_EQ(result.items[0].title, "Rock & Roll <em>翻唱");
    EXPECT_EQ(result.items[0].author, "A&B's");

    // The first two differ only in their escaping. Duplicates are looked for after decoding, so
    // three entries give two suggestions.
    server.enqueue("GET", "/main/suggest",
                   FakeResponse::json(suggestionBody({"rock &amp; roll", "rock & roll", "&lt;3"})));
    EXPECT_EQ(await(repository().fetchSuggestions("rock")), QStringList({"rock & roll", "<3"}))
        << "distinct once decoded";
}

TEST_F(SearchSiteTest, SuggestionsAreTrimmedDistinctAndAtMostTen) {
    // "  love  " and "love" are the same once trimmed, blank entries are dropped, and "Love"
    // remains because the comparison respects case.
    server.enqueue("GET", "/main/suggest",
                   FakeResponse::json(suggestionBody({"  love  ", "love", "", "Love", "   "})));
    EXPECT_EQ(await(repository().fetchSuggestions("lo")), QStringList({"love", "Love"}));
    const auto sent = requestsTo("/main/suggest").last();
    EXPECT_EQ(sent.rawQuery, "term=lo") << "no signature, no other key";

    QStringList fifteen;
    for (int n = 1; n <= 15; ++n) {
        fifteen.append(QStringLiteral("词%1").arg(n));
    }
    server.enqueue("GET", "/main/suggest", FakeResponse::json(suggestionBody(fifteen)));
    // The first ten are kept in the order of the site.
    EXPECT_EQ(await(repository().fetchSuggestions("词")), fifteen.mid(0, 10));

    // An answer without suggestions gives an empty list, whereas a search answer without data
    // fails.
    server.enqueue("GET", "/main/suggest", FakeResponse::json(R"({"code":0})"));
    EXPECT_EQ(await(repository().fetchSuggestions("词")), QStringList());
    // Entries that can't be used are passed over quietly: the 3 is no object, and the last object
    // has no "value".
    server.enqueue("GET", "/main/suggest",
                   FakeResponse::json(R"({"result":{"tag":[3,{"value":"好"},{"term":"x"}]}})"));
    EXPECT_EQ(await(repository().fetchSuggestions("词")), QStringList({"好"}));
}

TEST_F(SearchSiteTest, ASuggestionAnswerThatIsNoObjectFailsWithTheSearchMessage) {
    // Valid JSON of the wrong shape and, further down, a page that is no JSON at all end in the
    // same exception and message.
    server.enqueue("GET", "/main/suggest", FakeResponse::json("[1,2]"));
    EXPECT_EQ(failureOf<BiliSearchException>(repository().fetchSuggestions("词")),
              "Unexpected search response format.");
    server.enqueue("GET", "/main/suggest", FakeResponse::text("<html></html>"));
    EXPECT_EQ(failureOf<BiliSearchException>(repository().fetchSuggestions("词")),
              "Unexpected search response format.");
    // Once the outer object is fine, a "tag" that is no list raises the JSON type error as it is,
    // not wrapped in a search exception.
    server.enqueue("GET", "/main/suggest", FakeResponse::json(R"({"result":{"tag":{}}})"));
    EXPECT_THROW(await(repository().fetchSuggestions("词")), varnette::json::TypeError);
}
