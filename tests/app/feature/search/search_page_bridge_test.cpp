// The search page's bridge over the search controller and the loopback fake site.
#include "app/common/toast_queue.h"
#include "app/feature/search/data/search_hit_reader.h"
#include "app/feature/search/ui/search_page_bridge.h"
#include "tests/app/feature/search/search_site_fixture.h"
#include "tests/support/model_signal_log.h"

#include <QSignalSpy>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::fakes::FakeResponse;
using varnette::fakes::RecordedRequest;
using namespace std::chrono_literals;

namespace {

// Answers by keyword, so a test picks an outcome through the text it searches. The bridge is the
// last member and so is destroyed before everything it is connected to.
class SearchBridgeTest : public SearchSiteTest {
protected:
    SearchBridgeTest() {
        server.on("GET", kSearchPath.toUtf8(), [this](const RecordedRequest& request) {
            const QString keyword = request.queryValue(u"keyword").value_or(QString());
            const int page = request.queryValue(u"page").value_or("1").toInt();
            // One keyword fails on every page, the other only on page 2, which allows a failure
            // after rows have already been loaded.
            if (keyword == "坏词" || (keyword == "翻页坏" && page == 2)) {
                return FakeResponse::json(searchEnvelope(QJsonObject{}, -400, "请求错误"));
            }
            // Every other keyword gives full pages of 20 out of 3 pages, and "无结果" gives no hits
            // and a total of 0.
            const int hits = keyword == "无结果" ? 0 : 20;
            // The hits are numbered from the page times 100, so page 1 starts with 100 and a title
            // tells which page a row came from.
            FakeResponse response = FakeResponse::json(
                searchEnvelope(QJsonObject{{"page", page},
                                           {"numPages", hits > 0 ? 3 : 0},
                                           {"result", searchHits(hits, page * 100)}}));
            response.headerDelay = pageDelay;
            return response;
        });
        server.on("GET", "/main/suggest", [](const RecordedRequest& request) {
            const QString term = request.queryValue(u"term").value_or(QString());
            return FakeResponse::json(suggestionBody({term + "限定"}));
        });
    }

    qsizetype searches() const { return requestsTo(kSearchPath.toUtf8()).size(); }
    // The newest toast is the last one waiting, or the one on display when none waits. The queue
    // is shared by the whole process.
    QString lastToast() const {
        const ToastQueueState& toasts = ToastQueue::instance()->state();
        return toasts.pending.isEmpty() ? toasts.current : toasts.pending.last();
    }

    std::chrono::milliseconds pageDelay{};
    SearchPageBridge bridge;
};

} // namespace

TEST_F(SearchBridgeTest, PagesArriveAsInsertedRowsAndANewSearchResets) {
    SearchResultsModel& model = *bridge.results();
    // Listens before the bridge is attached, so that no change of the model goes unrecorded.
    varnette::testing::ModelSignalLog rows(model);
    QSignalSpy scrolls(&bridge, &SearchPageBridge::scrollToTop);
    bridge.attach(*container);

    await(bridge.submitSearch(QStringLiteral("夏日")));
    EXPECT_EQ(model.rowCount(), 20);
    EXPECT_EQ(bridge.resultSection(), "results");
    EXPECT_EQ(bridge.footer(), "more");
    EXPECT_EQ(scrolls.count(), 1);
    EXPECT_EQ(rows.lines, QStringList{"insert 0-19"});
    // The first row carries the number 100, which shows that page 1 was loaded.
    EXPECT_EQ(model.data(model.index(0), SearchResultsModel::TitleRole).toString(), "夏日单曲 100");

    // The footer changes within the call, before the answer comes. This state is also what makes
    // the second call below do nothing.
    bridge.loadNextPage();
    EXPECT_EQ(bridge.footer(), "loadingMore");
    bridge.loadNextPage(); // while the page loads: nothing more is asked
    ASSERT_TRUE(spinUntil([&] { return model.rowCount() == 40; }));
    // One request for each page: the repeated call sent none.
    EXPECT_EQ(searches(), 2);
    EXPECT_EQ(rows.lines, (QStringList{"insert 0-19", "insert 20-39"}))
        << "a further page never resets";

    // Index 1 is the newest-first order. Changing it searches the same keyword again from page 1,
    // so the 40 rows become 20 and the view scrolls to the top.
    await(bridge.changeSortTo(1));
    EXPECT_EQ(bridge.sortLabel(), "最新发布");
    EXPECT_EQ(scrolls.count(), 2);
    EXPECT_EQ(model.rowCount(), 20);
    EXPECT_TRUE(rows.lines.contains("reset")) << "a new search starts the rows anew";
}

TEST_F(SearchBridgeTest, TheSectionsFollowTheStateAndTheLayout) {
    storeHistory(R"(["旧词"])");
    // Both bridges use the same container and thus share one search state. The layout belongs to
    // each bridge, so the same query shows the overlay in one and not in the other.
    SearchPageBridge narrowBridge;
    narrowBridge.attach(*container);
    bridge.attach(*container);
    narrowBridge.setNarrow(true);
    EXPECT_EQ(narrowBridge.recentKeywords(), QStringList({"旧词"}));
    EXPECT_TRUE(narrowBridge.showingHistory());
    EXPECT_FALSE(narrowBridge.showingSuggestions());
    EXPECT_EQ(narrowBridge.resultSection(), "idle");

    QSignalSpy suggestionsShown(&narrowBridge, &SearchPageBridge::showingSuggestionsChanged);
    narrowBridge.updateQuery("夏日");
    EXPECT_TRUE(narrowBridge.showingSuggestions());
    EXPECT_FALSE(narrowBridge.showingHistory());
    EXPECT_FALSE(bridge.showingSuggestions()) << "the desktop layout has no overlay";
    // The overlay opens as soon as something is typed, but its contents arrive later with the
    // answer.
    ASSERT_TRUE(spinUntil([&] { return narrowBridge.suggestions() == QStringList({"夏日限定"}); }));

    await(narrowBridge.submitSearch(std::nullopt));
    EXPECT_FALSE(narrowBridge.showingSuggestions()) << "the query is now the keyword";
    // One signal for the overlay opening and one for it closing; changes in between that leave it
    // open send none.
    EXPECT_EQ(suggestionsShown.count(), 2);
    EXPECT_EQ(narrowBridge.keyword(), "夏日");

    const struct {
        const char* keyword;
        const char* section;
        const char* footer;
    } table[] = {{"无结果", "empty", "end"}, {"坏词", "error", "end"}, {"夏日", "results", "more"}};
    // Each search replaces the outcome of the one before, so the last row also shows that results
    // return after an error.
    for (const auto& row : table) {
        await(bridge.submitSearch(QString::fromUtf8(row.keyword)));
        EXPECT_EQ(bridge.resultSection(), row.section) << row.keyword;
        EXPECT_EQ(bridge.footer(), row.footer) << row.keyword;
    }
    await(bridge.submitSearch(QStringLiteral("翻页坏")));
    bridge.loadNextPage();
    // A failure on a further page shows up in the footer only. The error section is kept for a
    // first page that fails.
    ASSERT_TRUE(spinUntil([&] { return bridge.footer() == "retry"; }));
    EXPECT_EQ(bridge.results()->rowCount(), 20) << "loaded rows stay";

    // Typing clears a first page's failure.
    await(bridge.submitSearch(QStringLiteral("坏词")));
    EXPECT_FALSE(bridge.errorMessage().isEmpty());
    bridge.updateQuery("坏");
    // The failed keyword is still the current search and has no hits, so the section becomes empty
    // and not idle.
    EXPECT_EQ(bridge.resultSection(), "empty");

    // Clearing the query drops the finished search as well, which brings back the idle section.
    bridge.clearQuery();
    EXPECT_EQ(bridge.resultSection(), "idle");
    EXPECT_FALSE(bridge.showingResults());
}

TEST_F(SearchBridgeTest, AQueueActionOnAHitWithoutIdentityToastsTheFailure) {
    // Has a title but neither aid nor bvid, so there is nothing to play it by.
    SearchResultItem nameless;
    nameless.title = QStringLiteral("无名");
    bridge.attach(*container);
    // The await ends normally: the bridge catches the error and shows it as a toast behind a fixed
    // prefix.
    await(bridge.enqueue(nameless));
    EXPECT_EQ(lastToast(), "操作失败: Missing video identity for playback.");
    await(bridge.playNext(nameless));
    EXPECT_EQ(lastToast(), "操作失败: Missing video identity for playback.");
}

TEST_F(SearchBridgeTest, AReplyForAPageThatWentAwayShowsNoToast) {
    auto gone = std::make_unique<SearchPageBridge>();
    gone->attach(*container);
    SearchResultItem nameless;
    auto pending = gone->enqueue(nameless);
    // Counts the changes of the shared queue from here on, so toasts of earlier tests don't
    // matter.
    QSignalSpy toasts(ToastQueue::instance(), &ToastQueue::stateChanged);
    // The page goes away while its action is still pending. The task must finish without using the
    // bridge and without a toast for a page that nobody sees.
    gone.reset();
    await(std::move(pending));
    EXPECT_EQ(toasts.count(), 0);
}

TEST_F(SearchBridgeTest, TheHeartLikesPageOneAndToastsEachOutcome) {
    // A search hit carries no cid, so liking it first has to look up the parts of the video.
    const SearchResultItem hit = readSearchHit(searchHit(1));
    const QJsonObject page1{{"cid", 5001}, {"page", 1}, {"part", "第一段"}, {"duration", 185}};
    // The video has two parts with different cids, so the check for 5001 below proves that the
    // first one was chosen.
    const QJsonObject view{{"aid", 1001},
                           {"bvid", "BV1hit1"},
                           {"title", "夏日单曲 1"},
                           {"cid", 5001},
                           {"duration", 185},
                           {"pic", "//i0.hdslb.com/a.jpg"},
                           {"owner", QJsonObject{{"mid", 7}, {"name", "唱见A"}}},
                           {"pages", QJsonArray{page1, QJsonObject{{"cid", 5002}, {"page", 2}}}}};
    server.on("GET", "/x/web-interface/view",
              [&view](const RecordedRequest&) { return FakeResponse::json(searchEnvelope(view)); });
    bridge.attach(*container);
    // The favorites are made ready before the first like, so the liked collection can be read
    // afterwards.
    await(container->read(favoritesControllerProvider).initialize());
    FavoritesController& favorites = container->read(favoritesControllerProvider);

    await(bridge.toggleLike(hit));
    EXPECT_EQ(lastToast(), "已收藏 P1");
    const QList<FavoriteEntry> liked = favorites.state().itemsForCollection("liked");
    ASSERT_EQ(liked.size(), 1);
    EXPECT_EQ(liked.first().cid(), 5001) << "page 1 of the video, with its cid";

    // The same call on a hit that is already liked removes it again.
    await(bridge.toggleLike(hit));
    EXPECT_EQ(lastToast(), "已从“我喜欢”移除");
    EXPECT_TRUE(favorites.state().itemsForCollection("liked").isEmpty());

    // Replaces the working answer. The next like looks the video up again and so meets this
    // failure, although the first lookup had succeeded.
    server.on("GET", "/x/web-interface/view", [](const RecordedRequest&) {
        return FakeResponse::json(searchEnvelope(QJsonObject{}, -404, "啥都木有"));
    });
    await(bridge.toggleLike(hit));
    // The site's own message is shown behind the prefix, and the failed like leaves no entry
    // behind.
    EXPECT_EQ(lastToast(), "收藏失败: 啥都木有");
    EXPECT_TRUE(favorites.state().itemsForCollection("liked").isEmpty());
}
