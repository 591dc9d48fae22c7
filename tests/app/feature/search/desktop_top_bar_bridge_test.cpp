// The desktop top bar's search field and drop-down over the search controller and the
// loopback fake site.
#include "app/common/components/desktop/desktop_top_bar_bridge.h"
#include "tests/app/feature/search/search_site_fixture.h"

#include <QSignalSpy>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::fakes::FakeResponse;
using varnette::fakes::RecordedRequest;
using namespace std::chrono_literals;

namespace {

// Connects a bar to the container of the fixture, with a list in place of real navigation. The bar
// is declared last and therefore destroyed first, while the path and the list that its callbacks
// refer to still exist.
class DesktopTopBarTest : public SearchSiteTest {
protected:
    DesktopTopBarTest() {
        // A standing answer for every search, however many a test sends: one page of three hits.
        server.on("GET", kSearchPath.toUtf8(), [](const RecordedRequest&) {
            return FakeResponse::json(searchEnvelope(
                QJsonObject{{"page", 1}, {"numPages", 1}, {"result", searchHits(3)}}));
        });
        // The answer repeats the term, so the suggestions show which query they belong to.
        server.on("GET", "/main/suggest", [](const RecordedRequest& request) {
            const QString term = request.queryValue(u"term").value_or(QString());
            return FakeResponse::json(suggestionBody({term + "伴奏"}));
        });
        // The callback reads the member on every call, so a test changes the page just by
        // assigning currentPath.
        bar.setCurrentPathReader([this] { return currentPath; });
        bar.setSearchPageOpener([this] { pushes.append(QStringLiteral("/search")); });
        bar.attach(*container);
    }

    QString currentPath = QStringLiteral("/home");
    QStringList pushes;
    DesktopTopBarBridge bar;
};

TEST_F(DesktopTopBarTest, TypingShowsSuggestionsAndAnEmptyFieldOnlyTheHistory) {
    EXPECT_FALSE(bar.dropdownShown());
    bar.focusChanged(true);
    EXPECT_TRUE(bar.dropdownShown());
    EXPECT_FALSE(bar.hasQuery()) << "an empty field shows the history pane alone";

    bar.textEdited(QStringLiteral("  夏"));
    EXPECT_EQ(bar.query(), QStringLiteral("夏")) << "leading blanks are dropped at once";
    EXPECT_TRUE(bar.hasQuery());
    // The section turns to loading within the call itself. The list comes with the answer, so the
    // test has to run the event loop until then.
    EXPECT_EQ(bar.suggestionSection(), QStringLiteral("loading"));
    ASSERT_TRUE(spinUntil([&] { return bar.suggestionSection() == QStringLiteral("list"); }));
    EXPECT_EQ(bar.suggestions(), QStringList{QStringLiteral("夏伴奏")});

    // Clearing the field empties the query but leaves the drop-down open, back on the history
    // pane.
    bar.fieldCleared();
    EXPECT_EQ(bar.query(), QString());
    EXPECT_TRUE(bar.dropdownShown());
    EXPECT_FALSE(bar.hasQuery());
}

// Losing the focus only schedules the close, because a click inside the card also takes the focus
// away. Closing at once would remove the row before the click reaches it.
TEST_F(DesktopTopBarTest, AFocusLossClosesAfterTheDelayUnlessTheFocusComesBack) {
    bar.focusChanged(true);
    bar.focusChanged(false);
    EXPECT_TRUE(bar.dropdownShown()) << "the close waits 160 ms";
    EXPECT_TRUE(bar.closePending());
    // With no close pending, nothing is left that could close the drop-down later.
    bar.focusChanged(true);
    EXPECT_FALSE(bar.closePending());
    EXPECT_TRUE(bar.dropdownShown()) << "the focus came back in time";

    bar.focusChanged(false);
    // Cancelling keeps the drop-down open even though the field has no focus.
    bar.cancelPendingClose(); // a press on the card
    EXPECT_FALSE(bar.closePending());
    EXPECT_TRUE(bar.dropdownShown());

    bar.focusChanged(true);
    bar.focusChanged(false);
    // Waits for the pending close to end rather than for a fixed time, so a slow machine doesn't
    // break the test.
    ASSERT_TRUE(spinUntil([&] { return !bar.closePending(); }));
    EXPECT_FALSE(bar.dropdownShown());

    // A tap opens the drop-down again without any change of focus.
    bar.fieldTapped();
    QSignalSpy released(&bar, &DesktopTopBarBridge::releaseFocus);
    bar.dismiss(); // a click outside the card
    EXPECT_FALSE(bar.dropdownShown());
    EXPECT_EQ(released.count(), 1);
}

TEST_F(DesktopTopBarTest, AChosenKeywordSearchesThenClosesAndOpensTheSearchPageOnce) {
    QSignalSpy released(&bar, &DesktopTopBarBridge::releaseFocus);
    bar.focusChanged(true);
    // The click on a history row makes the field lose the focus first.
    bar.focusChanged(false);
    // Submitting closes the drop-down by itself and doesn't rely on the close that is still
    // pending from the focus loss.
    await(bar.submit(QStringLiteral("夏日")));
    EXPECT_EQ(requestsTo(kSearchPath.toUtf8()).size(), 1);
    EXPECT_EQ(requestsTo(kSearchPath.toUtf8()).constFirst().queryValue(u"keyword"),
              QStringLiteral("夏日"));
    EXPECT_FALSE(bar.dropdownShown());
    EXPECT_EQ(released.count(), 1);
    EXPECT_EQ(pushes, QStringList{QStringLiteral("/search")});
    // value(0) gives an empty text for an empty list, so a missing entry fails the check instead
    // of reading out of bounds.
    EXPECT_EQ(bar.recentKeywords().value(0), QStringLiteral("夏日"));

    // Enter on the search page: it searches and pushes nothing more.
    currentPath = QStringLiteral("/search");
    bar.textEdited(QStringLiteral("晚风"));
    // Without a keyword, the text typed into the field is searched.
    await(bar.submit(std::nullopt));
    EXPECT_EQ(requestsTo(kSearchPath.toUtf8()).size(), 2);
    EXPECT_EQ(requestsTo(kSearchPath.toUtf8()).last().queryValue(u"keyword"),
              QStringLiteral("晚风"));
    // The count stays at one: the page is opened only when the current path isn't already the
    // search page.
    EXPECT_EQ(pushes.size(), 1);
}

TEST_F(DesktopTopBarTest, ClearingTheHistoryKeepsTheDropDownOpen) {
    await(bar.submit(QStringLiteral("夏日")));
    // The submit above closed the drop-down, so it has to be opened again before the history is
    // cleared.
    bar.fieldTapped();
    ASSERT_FALSE(bar.recentKeywords().isEmpty());
    bar.clearHistory();
    EXPECT_TRUE(bar.recentKeywords().isEmpty());
    EXPECT_TRUE(bar.dropdownShown());
}

TEST_F(DesktopTopBarTest, ASubmitThatOutlivesTheBarDoesNothingAfterwards) {
    auto shortLived = std::make_unique<DesktopTopBarBridge>();
    bool pushed = false;
    shortLived->setCurrentPathReader([] { return QStringLiteral("/home"); });
    shortLived->setSearchPageOpener([&] { pushed = true; });
    shortLived->attach(*container);
    // The task starts running right away and is held here while it waits for the answer.
    QCoro::Task<void> search = shortLived->submit(QStringLiteral("夏日"));
    // Destroys the bar in the middle of the search. The task goes on to its end and must notice
    // that the bar is gone before it opens a page.
    shortLived.reset();
    await(std::move(search));
    EXPECT_FALSE(pushed);
}

} // namespace
