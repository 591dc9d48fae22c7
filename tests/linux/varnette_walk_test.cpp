// The built program walked as a person walks it: every page of the router and the pop-overs,
// panels and drop-down a user reaches from the shell, in the desktop layout (1050 by 700) and
// the narrow one (800 by 700), light and signed out, dark and signed in, clicked and typed into
// with xdotool on the test's X display against the loopback fake site, whose covers load or
// fail. What each step shows is read as a screen reader reads it, over the accessibility bus,
// and no control there may go without its name; the run fails on any line of QML warning or
// error the program writes.
#include "app/router/app_routes.h"
#include "tests/linux/program_walk.h"
#include "tests/linux/signed_out_program_fixture.h"

#include <QDir>
#include <QFile>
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
    bool signedIn;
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
    for (const auto& walk : {desktopWalk(WalkSite{}), narrowWalk(WalkSite{})}) {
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
        walkSite.signedIn = GetParam().signedIn;
        serveTheShellsPages(site.server, walkSite);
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

    // A signed-in session as the sign-in leaves it; the program moves its credentials into
    // the Secret Service at start.
    void saveSignedInSession() {
        BoxStore store(storeFolder());
        registerRecordAdapters(store.adapters());
        awaitStore(store.openBox(QStringLiteral("prefs")));
        TypedBox<QString> prefs = store.typedBox<QString>(QStringLiteral("prefs"));
        const std::pair<QLatin1String, QString> session[] = {
            {bili_session_keys::cookie,
             QStringLiteral("SESSDATA=walk-sess; bili_jct=walk-jct; DedeUserID=20260101; "
                            "buvid3=B3-TEST")},
            {bili_session_keys::sessData, QStringLiteral("walk-sess")},
            {bili_session_keys::biliJct, QStringLiteral("walk-jct")},
            {bili_session_keys::dedeUserId, QStringLiteral("20260101")},
            {bili_session_keys::mid, QStringLiteral("20260101")},
            {bili_session_keys::uname, kAccountName}};
        for (const auto& [key, value] : session) {
            awaitStore(prefs.put(BoxKey(QString(key)), value));
        }
        awaitStore(store.close());
    }

    // Each step's screen as a screen reader reads it, into the folder VARNETTE_WALK_LISTINGS
    // names (when set), one file a step.
    void saveListing(int number, const WalkStep& step, const Screen& screen) {
        const QString root = qEnvironmentVariable("VARNETTE_WALK_LISTINGS");
        if (root.isEmpty()) {
            return;
        }
        const QString name =
            QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir folder(root + u'/' + QString(name).replace(u'/', u'_'));
        folder.mkpath(QStringLiteral("."));
        QFile file(folder.filePath(QStringLiteral("%1.txt").arg(number, 2, 10, QLatin1Char('0'))));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(QByteArray("# ") + step.what + "\n" + screen.describe().toUtf8() + "\n");
        }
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
    WalkSite walkSite;
};

TEST_P(VarnetteWalkTest, WalksEveryRouteAndPopoverWithoutAQmlWarning) {
    ASSERT_TRUE(tree.connected()) << "no accessibility bus";
    saveBothPartsQueue();
    saveSignedOutSession();
    if (GetParam().signedIn) {
        saveSignedInSession();
    }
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
    int number = 0;
    for (const WalkStep& step : narrow ? narrowWalk(walkSite) : desktopWalk(walkSite)) {
        step.act(walker);
        const bool shown = walker.waitFor(step.shows, &screen);
        EXPECT_TRUE(shown) << "step \"" << step.what << "\" did not show; the screen:\n"
                           << screen.describe().toStdString();
        // What a screen reader meets there: no control without its name.
        EXPECT_EQ(screen.unnamedControls(), QStringList()) << "after step \"" << step.what << '"';
        saveListing(++number, step, screen);
        failedInARow = shown ? 0 : failedInARow + 1;
        // A window that answers no click any more would take every later step's time.
        ASSERT_LT(failedInARow, kFailuresInARowLimit) << "the window stopped answering";
    }
    EXPECT_EQ(qmlProblems(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndThemes, VarnetteWalkTest,
                         // Light signed out, dark signed in.
                         ::testing::Values(WalkCase{Layout::Desktop, false, false},
                                           WalkCase{Layout::Desktop, true, true},
                                           WalkCase{Layout::Narrow, false, false},
                                           WalkCase{Layout::Narrow, true, true}),
                         [](const ::testing::TestParamInfo<WalkCase>& info) {
                             return std::string(info.param.layout == Layout::Desktop ? "Desktop"
                                                                                     : "Narrow") +
                                    (info.param.dark ? "DarkSignedIn" : "LightSignedOut");
                         });

} // namespace
} // namespace varnette::app::testing
