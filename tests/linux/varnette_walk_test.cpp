// The built program walked as a person walks it: every page of the router and the pop-overs,
// panels and drop-down a user reaches from the shell, in the desktop layout (1050 by 700) and
// the narrow one (800 by 700), light and dark, clicked and typed into with xdotool on the test's
// X display against the loopback fake site. What each step shows is read as a screen reader
// reads it, over the accessibility bus; the run fails on any line of QML warning or error the
// program writes.
#include "app/router/app_routes.h"
#include "tests/linux/program_walk.h"
#include "tests/linux/signed_out_program_fixture.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <vector>

namespace varnette::app::testing {
namespace {

constexpr int kFailuresInARowLimit = 3;

// A line that QML wrote: a warning or an error of a QML file (a failed binding, a binding
// loop, a type error) or a console message.
bool isQmlProblem(const QString& line) {
    static const QRegularExpression pattern(
        QStringLiteral(R"((\.qml(:\d+)*: )|(^\s*qml: )|(^QQml)|(Binding loop detected))"));
    return pattern.match(line).hasMatch();
}

TEST(QmlProblemLines, AreToldFromTheProgramsOtherOutput) {
    const struct {
        const char* line;
        bool problem;
    } cases[] = {
        {"qrc:/Varnette/app/common/components/desktop/DesktopSearchDropdown.qml:25: TypeError: "
         "Cannot call method 'mapFromItem' of null",
         true},
        {"qrc:/Varnette/app/common/components/desktop/DesktopTopBar.qml:160:9: QML "
         "DesktopSearchDropdown: Binding loop detected for property \"model\"",
         true},
        {"file:///x/Page.qml:3:1: Unable to assign [undefined] to QString", true},
        {"qml: a console message", true},
        {"QQmlComponent: Component is not ready", true},
        {"varnette.app: [HttpLog] uri: http://127.0.0.1:4000/x/web-interface/nav", false},
        {"varnette.app: [StartupTask] Session bootstrap failed; the queue is restored anyway",
         false},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(isQmlProblem(QString::fromUtf8(each.line)), each.problem) << each.line;
    }
}

enum class Layout { Desktop, Narrow };

struct WalkCase {
    Layout layout;
    bool dark;
};

QSet<QString> routeIdsOf(const std::vector<router::Route>& routes) {
    QSet<QString> ids;
    for (const router::Route& route : routes) {
        ids.insert(route.id);
        ids.unite(routeIdsOf(route.children));
    }
    return ids;
}

TEST(VarnetteWalkTable, CoversEveryPageOfTheRouter) {
    QSet<QString> pages = routeIdsOf(desktopRoutes().routes);
    for (const router::ShellBranch& branch : desktopRoutes().shellBranches) {
        pages.unite(routeIdsOf(branch.routes));
    }
    QSet<QString> walked;
    for (const auto& walk : {desktopWalk(), narrowWalk()}) {
        for (const WalkStep& step : walk) {
            for (const QString& route : step.routes) {
                walked.insert(route);
            }
        }
    }
    EXPECT_EQ(walked, pages);
}

class VarnetteWalkTest : public SignedOutProgramTest,
                         public ::testing::WithParamInterface<WalkCase> {
protected:
    VarnetteWalkTest() {
        serveTheShellsPages(site.server);
        // Qt's bridge asks for the accessibility bus at start; the tree started it already.
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        keepErrorOutput = true;
    }

    void saveTheme(bool dark) {
        BoxStore store(storeFolder());
        registerRecordAdapters(store.adapters());
        awaitStore(store.openBox(QStringLiteral("prefs")));
        awaitStore(store.typedBox<QString>(QStringLiteral("prefs"))
                       .put(BoxKey(QStringLiteral("themeMode")),
                            dark ? QStringLiteral("dark") : QStringLiteral("light")));
        awaitStore(store.close());
    }

    QString placeWindow(int width) {
        QString geometry;
        const QString id = placeProgramWindow(width, &geometry);
        EXPECT_FALSE(id.isEmpty()) << "the window did not take " << width << " by 700:\n"
                                   << geometry.toStdString();
        return id;
    }

    QStringList qmlProblems() {
        QStringList problems;
        for (const QString& line : errorOutput()) {
            if (isQmlProblem(line)) {
                problems.append(line);
            }
        }
        return problems;
    }

    AccessibilityTree tree;
};

TEST_P(VarnetteWalkTest, WalksEveryRouteAndPopoverWithoutAQmlWarning) {
    ASSERT_TRUE(tree.connected()) << "no accessibility bus";
    saveBothPartsQueue();
    saveSignedOutSession();
    saveTheme(GetParam().dark);
    ASSERT_NO_FATAL_FAILURE(start(site.origin()));
    const bool narrow = GetParam().layout == Layout::Narrow;
    Walker walker(tree, placeWindow(narrow ? 800 : 1050));
    // The restored item is in the bar before the walk starts.
    Screen screen;
    ASSERT_TRUE(walker.waitFor(
        [](const Screen& shown) { return shown.button(QStringLiteral("打开播放页")); }, &screen))
        << "the player bar or mini player never showed:\n"
        << screen.describe().toStdString();

    int failedInARow = 0;
    for (const WalkStep& step : narrow ? narrowWalk() : desktopWalk()) {
        step.act(walker);
        const bool shown = walker.waitFor(step.shows, &screen);
        EXPECT_TRUE(shown) << "step \"" << step.what << "\" did not show; the screen:\n"
                           << screen.describe().toStdString();
        failedInARow = shown ? 0 : failedInARow + 1;
        // A window that answers no click any more would take every later step's time.
        ASSERT_LT(failedInARow, kFailuresInARowLimit) << "the window stopped answering";
    }
    EXPECT_EQ(qmlProblems(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    LayoutsAndThemes, VarnetteWalkTest,
    ::testing::Values(WalkCase{Layout::Desktop, false}, WalkCase{Layout::Desktop, true},
                      WalkCase{Layout::Narrow, false}, WalkCase{Layout::Narrow, true}),
    [](const ::testing::TestParamInfo<WalkCase>& info) {
        return std::string(info.param.layout == Layout::Desktop ? "Desktop" : "Narrow") +
               (info.param.dark ? "Dark" : "Light");
    });

} // namespace
} // namespace varnette::app::testing
