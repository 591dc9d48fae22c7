#include "platform/router/page_stack_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QVariantList>
#include <gtest/gtest.h>

using namespace varnette::router;

namespace {

QVariant modelPage(const QString& key) {
    RouteMatch page;
    page.routeId = key;
    page.pageKey = key;
    return QVariant::fromValue(page);
}

PageStackEntry entryAt(const PageStackModel& model, int row) {
    return model.data(model.index(row), PageStackModel::EntryRole).value<PageStackEntry>();
}

// The view keeps one item per row: a page's row lives from its push until it has left, and a
// covered page's row stays put through the pushes and pops above it.
TEST(PageStackModel, RowsLiveAsLongAsTheirHolders) {
    PageStackModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setPages({modelPage("B")});
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_TRUE(model.covering());
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy covering(&model, &PageStackModel::coveringChanged);

    model.setPages({modelPage("B"), modelPage("A")});
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.first().at(1).toInt(), 1);
    const PageStackEntry entering = entryAt(model, 1);
    EXPECT_TRUE(entering.entering());
    EXPECT_TRUE(entryAt(model, 0).shown);
    EXPECT_FALSE(model.covering());

    model.transitionFinished(entering.transitionId);
    EXPECT_TRUE(model.covering());
    EXPECT_FALSE(entryAt(model, 0).shown);
    EXPECT_EQ(model.data(model.index(1), PageStackModel::PageKeyRole), "A");

    model.setPages({modelPage("B")});
    ASSERT_EQ(model.rowCount(), 2);
    const PageStackEntry leaving = entryAt(model, 1);
    EXPECT_TRUE(leaving.leaving());
    EXPECT_TRUE(removed.isEmpty());

    model.transitionFinished(leaving.transitionId);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.first().at(1).toInt(), 1);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_TRUE(model.covering());
    EXPECT_EQ(covering.count(), 4);
}

} // namespace
