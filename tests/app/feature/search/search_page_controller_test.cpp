// The search controller over the loopback fake site and a "prefs" box.
#include "tests/app/feature/search/search_site_fixture.h"

#include <QHash>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::fakes::FakeResponse;
using varnette::fakes::RecordedRequest;
using namespace std::chrono_literals;

namespace {

// What the fake site answers for one keyword: hits per page and the totals.
struct KeywordAnswer {
    // A keyword with no entry in the answers gets this struct's defaults, so unlisted words still
    // find a full page of 20 hits.
    int hitsPerPage = 20;
    // Left unset, the reply carries no "numPages" at all and the controller has to judge from the
    // hits alone whether more follow.
    std::optional<int> totalPages{};
    // One more hit that cannot be read, which the repository logs and leaves out.
    bool withUnreadableHit = false;
};

// Both handlers look up the answer and delay tables when a request arrives, not when they are
// registered, so a test may change them between two searches. The subscription is a member of this
// class and is therefore released before the base destructor disposes of the container.
class SearchControllerTest : public SearchSiteTest {
protected:
    SearchControllerTest() {
        server.on("GET", kSearchPath.toUtf8(), [this](const RecordedRequest& request) {
            const QString keyword = request.queryValue(u"keyword").value_or(QString());
            const int page = request.queryValue(u"page").value_or("1").toInt();
            const KeywordAnswer answer = answers.value(keyword);
            // Numbering starts at the page times 100, so pages never share a hit: page 1 holds 100
            // to 119 and page 2 holds 200 to 219. That lets a test tell which page a result came
            // from.
            QJsonArray hits = searchHits(answer.hitsPerPage, page * 100);
            if (answer.withUnreadableHit) {
                // The title is a number where the other hits carry text, and it comes on top of
                // hitsPerPage: 20 readable hits make an array of 21.
                hits.append(QJsonObject{{"type", "video"}, {"title", 5}});
            }
            QJsonObject data{{"page", page}, {"result", hits}};
            if (answer.totalPages) {
                data.insert("numPages", *answer.totalPages);
            }
            FakeResponse response = FakeResponse::json(searchEnvelope(data));
            // A page with no entry gets a zero delay. The page number is part of the key so that a
            // later page can be held back while the first is answered at once.
            response.headerDelay = pageDelays.value(keyword + "#" + QString::number(page));
            return response;
        });
        server.on("GET", "/main/suggest", [this](const RecordedRequest& request) {
            const QString term = request.queryValue(u"term").value_or(QString());
            // The term is echoed in the suggestion, so the list shown tells which request filled
            // it: "夏日" gives "夏日限定".
            FakeResponse response = FakeResponse::json(suggestionBody({term + "限定"}));
            response.headerDelay = suggestionDelays.value(term);
            return response;
        });
    }

    // Built on first use, so a test can store a history first; followed until the test ends.
    SearchPageController& controller() {
        // The subscription is made before the first read, so the controller is already followed
        // when its reference is handed out and stays valid between awaits.
        if (!m_follow) {
            m_follow = std::make_unique<varnette::state::Subscription>(
                container->watch(searchPageControllerProvider));
        }
        return container->read(searchPageControllerProvider);
    }
    // Reading the state builds the controller too, so anything it loads while being built has to
    // be stored before the first call.
    const SearchState& state() { return controller().state(); }

    // Requests come in the order they were received, including those answered with a queued
    // failure, so the last one is the latest search sent.
    QList<RecordedRequest> searches() const { return requestsTo(kSearchPath.toUtf8()); }
    qsizetype suggestionRequests() const { return requestsTo("/main/suggest").size(); }

    QHash<QString, KeywordAnswer> answers;
    // By "keyword#page".
    QHash<QString, std::chrono::milliseconds> pageDelays;
    QHash<QString, std::chrono::milliseconds> suggestionDelays;

private:
    std::unique_ptr<varnette::state::Subscription> m_follow;
};

} // namespace

// The delay reverses the order of the replies: the one for "夏" comes last and must not replace the
// one for "夏日".
TEST_F(SearchControllerTest, OnlyTheReplyForTheTextStillTypedFillsTheSuggestions) {
    suggestionDelays.insert("夏", 300ms);
    // What typing "夏" started, still under way when "夏日" is typed.
    auto shorter = controller().loadSuggestions("夏");
    controller().updateQuery("夏日");
    EXPECT_TRUE(state().isLoadingSuggestions) << "set before updateQuery returns";
    await(std::move(shorter));
    // updateQuery hands back no task to await, so the end of its request is seen through the
    // loading flag.
    ASSERT_TRUE(spinUntil([&] { return !state().isLoadingSuggestions; }));
    EXPECT_EQ(state().suggestions, QStringList({"夏日限定"}));

    // A reply that arrives after the field was cleared is dropped.
    auto pending = controller().loadSuggestions("晚风");
    controller().clearQuery();
    // Awaiting the abandoned task makes sure its reply has been dealt with before the empty list
    // is checked.
    await(std::move(pending));
    EXPECT_EQ(state().suggestions, QStringList());
    EXPECT_FALSE(state().isLoadingSuggestions);
    // The three are "夏", "夏日" and "晚风": a dropped reply was still asked for.
    EXPECT_EQ(suggestionRequests(), 3);
}

// Submitting does not cancel a suggestion request. Its reply is kept if it was for the submitted
// keyword and dropped if not.
TEST_F(SearchControllerTest, ASuggestionReplyCountsOnlyForTheKeywordSubmittedMeanwhile) {
    auto same = controller().loadSuggestions("夏日");
    auto search = controller().submitSearch("夏日");
    await(std::move(same));
    await(std::move(search));
    EXPECT_EQ(state().suggestions, QStringList({"夏日限定"}));

    auto other = controller().loadSuggestions("晚");
    auto next = controller().submitSearch("晚风");
    await(std::move(other));
    await(std::move(next));
    // Empty also means that "夏日限定" from the first half was removed by the new search.
    EXPECT_EQ(state().suggestions, QStringList());

    // Typing the shown keyword again asks for nothing.
    const qsizetype asked = suggestionRequests();
    // The text is compared trimmed with the submitted keyword, but the field loses just its
    // leading space, so a space typed between two words is not eaten.
    controller().updateQuery(" 晚风 ");
    EXPECT_EQ(state().query, "晚风 ");
    EXPECT_FALSE(state().isLoadingSuggestions);
    EXPECT_EQ(suggestionRequests(), asked);
}

TEST_F(SearchControllerTest, SubmittingKeepsATrimmedDistinctHistoryOfTwentyNewestFirst) {
    // This has to come before the first use of state(), which builds the controller and loads the
    // history.
    storeHistory(R"(["旧词"])");
    EXPECT_EQ(state().recentKeywords, QStringList({"旧词"})) << "read when built";

    await(controller().submitSearch("  夏日  "));
    EXPECT_EQ(state().query, "夏日");
    EXPECT_EQ(state().submittedQuery, "夏日");
    EXPECT_EQ(state().recentKeywords, QStringList({"夏日", "旧词"}));
    EXPECT_EQ(searches().last().queryValue(u"keyword"), "夏日");
    EXPECT_EQ(state().results.size(), 20);
    EXPECT_FALSE(state().isLoading);

    // A repeated keyword moves to the front instead of being added again, so two entries stay two.
    await(controller().submitSearch("旧词"));
    EXPECT_EQ(state().recentKeywords, QStringList({"旧词", "夏日"}));
    // Twenty new words on top of the two present make 22. The cut to 20 takes "夏日" and "旧词",
    // leaving "词20" down to "词1".
    for (int n = 1; n <= 20; ++n) {
        await(controller().submitSearch(QStringLiteral("词%1").arg(n)));
    }
    EXPECT_EQ(state().recentKeywords.size(), 20);
    EXPECT_EQ(state().recentKeywords.first(), "词20");
    EXPECT_EQ(state().recentKeywords.last(), "词1") << "the two oldest went";
    // A second store over the same box shows that the saved list matches the one in memory, order
    // included.
    EXPECT_EQ(SearchHistoryStore(settings()).load(), state().recentKeywords);

    // An empty field ends the shown search but keeps the history and the order.
    await(controller().changeSort(SearchSort::click));
    // Counted after the change of order, because that change runs the shown search again and sends
    // a request of its own.
    const qsizetype sent = searches().size();
    controller().updateQuery("   ");
    // Without an argument the typed text is submitted. Three spaces trim to nothing, which counts
    // as an empty field.
    await(controller().submitSearch());
    EXPECT_EQ(state().submittedQuery, std::nullopt);
    EXPECT_EQ(state().results.size(), 0);
    EXPECT_EQ(state().sort, SearchSort::click);
    EXPECT_EQ(state().recentKeywords.size(), 20);
    EXPECT_EQ(searches().size(), sent);
}

TEST_F(SearchControllerTest, PagesFollowTheLastAnswerAndAFailedPageCanBeAskedAgain) {
    // With no totals given, a full page of 20 is taken as a sign that more follow.
    answers.insert("夏日", {20, std::nullopt});
    await(controller().submitSearch("夏日"));
    EXPECT_TRUE(state().hasMore);
    await(controller().loadNextPage());
    EXPECT_EQ(searches().last().queryValue(u"page"), "2");
    EXPECT_EQ(state().currentPage, 2);
    EXPECT_EQ(state().results.size(), 40);
    EXPECT_EQ(state().results[20].bvid, "BV1hit200") << "appended in page order";

    // A failed page keeps what was loaded; the next call asks for that page again.
    server.enqueue("GET", kSearchPath.toUtf8(), FakeResponse::json("{}", 503));
    // The queued 503 takes the place of the handler for a single request, so the retry below gets
    // the normal answer.
    await(controller().loadNextPage());
    EXPECT_EQ(state().results.size(), 40);
    EXPECT_TRUE(state().hasMore);
    EXPECT_FALSE(state().isLoadingMore);
    ASSERT_TRUE(state().loadMoreErrorMessage.has_value());
    EXPECT_FALSE(state().loadMoreErrorMessage->isEmpty());
    await(controller().loadNextPage());
    const auto sent = searches();
    // The page number moves on success alone: it stays 2 after the failure, so both of the last
    // two requests ask for page 3. The retry then brings 40 results to 60.
    EXPECT_EQ(sent[sent.size() - 2].queryValue(u"page"), "3");
    EXPECT_EQ(sent.last().queryValue(u"page"), "3");
    EXPECT_EQ(state().loadMoreErrorMessage, std::nullopt);
    EXPECT_EQ(state().results.size(), 60);

    // The last page of its totals: nothing more is asked.
    answers.insert("晚风", {20, 1});
    // The page is full, but the total of 1 outranks that and ends the list.
    await(controller().submitSearch("晚风"));
    const qsizetype asked = searches().size();
    await(controller().loadNextPage());
    EXPECT_FALSE(state().hasMore);
    EXPECT_EQ(searches().size(), asked);
}

// The order belongs to the controller and not to one search: it outlives clearQuery and applies to
// the next keyword submitted.
TEST_F(SearchControllerTest, ANewOrderRunsTheShownSearchAgainFromTheFirstPage) {
    answers.insert("夏日", {20, 9});
    await(controller().submitSearch("夏日"));
    await(controller().loadNextPage());
    await(controller().submitSearch("晚风"));
    const qsizetype sent = searches().size();

    // This is the order a new controller starts with, so choosing it changes nothing and no
    // request is due.
    await(controller().changeSort(SearchSort::comprehensive));
    EXPECT_EQ(searches().size(), sent) << "the chosen order sends nothing";

    await(controller().changeSort(SearchSort::newest));
    EXPECT_EQ(searches().size(), sent + 1);
    EXPECT_EQ(searches().last().queryValue(u"order"), "pubdate");
    EXPECT_EQ(searches().last().queryValue(u"page"), "1");
    EXPECT_EQ(state().sort, SearchSort::newest);
    EXPECT_EQ(state().currentPage, 1);

    // With nothing shown or typed the order is only kept.
    controller().clearQuery();
    await(controller().changeSort(SearchSort::mostFavorite));
    // Still one request more than before: the order chosen on the empty field waits for the next
    // search, which sends it as "stow".
    EXPECT_EQ(searches().size(), sent + 1);
    await(controller().submitSearch("夏日"));
    EXPECT_EQ(searches().last().queryValue(u"order"), "stow");
    EXPECT_EQ(state().recentKeywords.first(), "夏日");
}

TEST_F(SearchControllerTest, AFailedSearchShowsItsMessageUntilTheFieldChanges) {
    server.enqueue("GET", kSearchPath.toUtf8(),
                   FakeResponse::json(searchEnvelope({}, -412, "请求被拦截")));
    // The failure is in the envelope's code, not in the HTTP exchange, and the site's own message
    // reaches the state unchanged.
    await(controller().submitSearch("夏日"));
    EXPECT_EQ(state().errorMessage, "请求被拦截");
    EXPECT_FALSE(state().isLoading);
    EXPECT_EQ(state().results.size(), 0);

    // The added space alters the text but not the trimmed keyword, so the error goes while the
    // submitted search stays.
    controller().updateQuery("夏日 ");
    EXPECT_EQ(state().errorMessage, std::nullopt);
    EXPECT_EQ(state().submittedQuery, "夏日");
}

TEST_F(SearchControllerTest, AnAnswerOfTheWrongShapeIsToldInChineseWithoutItsFields) {
    // "result" is text where a list of hits is read, so decoding fails although the envelope
    // reports success.
    server.enqueue("GET", kSearchPath.toUtf8(),
                   FakeResponse::json(searchEnvelope(QJsonObject{{"result", "nothing"}})));
    await(controller().submitSearch("夏日"));
    EXPECT_EQ(state().errorMessage, "无法读取服务器的回复");
}

TEST_F(SearchControllerTest, ClearingTheHistoryEmptiesItAtOnceAndDeletesTheStoredCopy) {
    await(controller().submitSearch("夏日"));
    // Without a stored copy to begin with, the wait at the end would succeed at once and prove
    // nothing.
    ASSERT_TRUE(storedHistory().has_value());
    controller().clearHistory();
    EXPECT_EQ(state().recentKeywords, QStringList());
    // The list in memory is emptied before clearHistory returns, while the stored copy is deleted
    // later on the event loop.
    ASSERT_TRUE(spinUntil([&] { return !storedHistory().has_value(); }));
}

TEST_F(SearchControllerTest, AHistoryThatCannotBeStoredIsLoggedAndTheSearchStillGoesOut) {
    // The boxes were opened by the fixture with writing allowed, so from here the failure hits the
    // saving of the history.
    failWrites = true;
    LogCapture log;
    await(controller().submitSearch("夏日"));

    EXPECT_FALSE(state().isLoading);
    EXPECT_EQ(state().results.size(), 20);
    // The new keyword stays in the list although it could not be saved.
    EXPECT_EQ(state().recentKeywords, QStringList({"夏日"}));
    EXPECT_EQ(searches().size(), 1);
    QStringList ours;
    for (const QString& line : log.appLines()) {
        // Other layers may log the failed write as well. The filter keeps this controller's
        // entries and the first line of each, without the details below it.
        if (line.startsWith("[SearchPageController]")) {
            ours.append(line.section(QLatin1Char('\n'), 0, 0));
        }
    }
    EXPECT_EQ(ours,
              varnette::testing::loggedInThisBuild(
                  {"[SearchPageController] Saving the search history failed"}, QtCriticalMsg));
}

TEST_F(SearchControllerTest, ARepliedPageOfAnEarlierSearchIsDropped) {
    // Seven hits against the default 20 tell from the size of the list which search filled it.
    answers.insert("旧", {7});
    pageDelays.insert("旧#1", 300ms);
    auto older = controller().submitSearch("旧");
    auto newer = controller().submitSearch("新");
    await(std::move(newer));
    // The older task is awaited last, so its late reply has surely arrived before the results are
    // checked.
    await(std::move(older));
    EXPECT_EQ(state().submittedQuery, "新");
    EXPECT_EQ(state().results.size(), 20);
    EXPECT_EQ(searches().size(), 2);

    // A further page that a new order overtook is not appended to the new first page.
    answers.insert("新", {5});
    pageDelays.insert("新#2", 300ms);
    // The task starts running when it is called, so page 2 is asked for before the new order sends
    // its own request. Together they bring the count from 2 to 4.
    auto further = controller().loadNextPage();
    auto resorted = controller().changeSort(SearchSort::click);
    await(std::move(resorted));
    await(std::move(further));
    EXPECT_EQ(searches().size(), 4);
    EXPECT_EQ(state().results.size(), 5);
    EXPECT_EQ(state().currentPage, 1);
    EXPECT_FALSE(state().isLoadingMore);

    // Nor is a first page that arrives after the field was cleared.
    pageDelays.insert("新#1", 300ms);
    auto cleared = controller().submitSearch("新");
    controller().clearQuery();
    await(std::move(cleared));
    EXPECT_EQ(searches().size(), 5);
    EXPECT_EQ(state().results.size(), 0);
    EXPECT_FALSE(state().isLoading);
}

// The fixture's controller() is avoided here, since its subscription would hold the controller
// until the test ends.
TEST_F(SearchControllerTest, LeavingTheSearchPageMidRequestLeavesItsControllerAndRepositoryAlone) {
    // A first search and a further page, each left while the site still answers; the
    // controller and the repository it alone followed are gone by the answer.
    struct Case {
        const char* name;
        bool furtherPage;
    };
    // The name serves as keyword too, so the two cases share neither answers nor delays.
    for (const Case c : {Case{"first page", false}, Case{"further page", true}}) {
        auto follow = std::make_optional(container->watch(searchPageControllerProvider));
        SearchPageController& search = container->read(searchPageControllerProvider);
        const QString keyword = QString::fromLatin1(c.name);
        answers.insert(keyword, KeywordAnswer{20, 3, true});
        // The delay falls on the page during which the test leaves: "first page#1" or "further
        // page#2". In the second case page 1 is answered at once.
        pageDelays.insert(keyword + (c.furtherPage ? "#2" : "#1"), 300ms);
        const qsizetype before = searches().size();
        QCoro::Task<void> request = search.submitSearch(keyword);
        if (c.furtherPage) {
            // The first page has to be complete before the next can be asked for, and the
            // controller is still followed meanwhile.
            await(std::move(request));
            request = search.loadNextPage();
        }
        // Taken while the controller lives. Once it is gone the reference must not be used, so its
        // end is observed through this token.
        const varnette::state::LivenessToken controllerAlive = search.liveness();
        // Leaving before the request has reached the site would test something else, so the test
        // waits for the server to have recorded it.
        ASSERT_TRUE(spinUntil([&] {
            return searches().size() == before + (c.furtherPage ? 2 : 1);
        })) << c.name;
        follow.reset();
        ASSERT_TRUE(spinUntil([&] { return !controllerAlive; })) << c.name;
        // The answer's unreadable hit is logged by the repository, its one read of itself once
        // the answer comes: a read of the gone repository there fails the test.
        await(std::move(request));
    }
}
