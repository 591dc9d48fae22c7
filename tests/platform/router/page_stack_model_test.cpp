/*
 * Drives a page stack model through one push and one pop and checks the row signals, the row
 * contents and the covering flag along the way. setPages starts a transition, and
 * transitionFinished with the id read from the moving entry ends it; a popped page's row is
 * removed only then.
 */
#include "platform/router/page_stack_model.h"
#include "tests/support/model_signal_log.h"
#include "tests/support/qt_printers.h"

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
    // Attached after the first setPages, so the log and the spy below hold only what the push and
    // the pop cause.
    varnette::testing::ModelSignalLog log(model);
    QSignalSpy covering(&model, &PageStackModel::coveringChanged);

    model.setPages({modelPage("B"), modelPage("A")});
    EXPECT_EQ(log.lines, (QStringList{"insert 1-1", "change 0"}));
    // A copy of the entry, whose transitionId is handed back below to end this same transition.
    const PageStackEntry entering = entryAt(model, 1);
    EXPECT_TRUE(entering.entering());
    EXPECT_TRUE(entryAt(model, 0).shown);
    EXPECT_FALSE(model.covering());

    log.clear();
    model.transitionFinished(entering.transitionId);
    EXPECT_EQ(log.lines, (QStringList{"change 0", "change 1"}));
    EXPECT_TRUE(model.covering());
    EXPECT_FALSE(entryAt(model, 0).shown);
    EXPECT_EQ(model.data(model.index(1), PageStackModel::PageKeyRole), "A");

    log.clear();
    model.setPages({modelPage("B")});
    EXPECT_EQ(log.lines, (QStringList{"change 0", "change 1"})) << "a leaving page keeps its row";
    ASSERT_EQ(model.rowCount(), 2);
    const PageStackEntry leaving = entryAt(model, 1);
    EXPECT_TRUE(leaving.leaving());

    log.clear();
    model.transitionFinished(leaving.transitionId);
    EXPECT_EQ(log.lines, QStringList{"remove 1-1"});
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_TRUE(model.covering());
    // covering turns false at the push, true at its end, false at the pop and true at its end:
    // four changes.
    EXPECT_EQ(covering.count(), 4);
}

} // namespace
