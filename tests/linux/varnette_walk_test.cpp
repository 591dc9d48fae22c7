// The built program walked as a person walks it: every page of the router and the pop-overs,
// panels and drop-down a user reaches from the shell, in the desktop layout (1050 by 700) and
// the narrow one (800 by 700), light and dark, clicked and typed into with xdotool on the test's
// X display against the loopback fake site. What each step shows is read as a screen reader
// reads it, over the accessibility bus; the run fails on any line of QML warning or error the
// program writes.
#include "app/router/app_routes.h"
#include "tests/app/feature/player/playurl/playurl_site_fixture.h"
#include "tests/linux/accessibility_tree.h"
#include "tests/linux/signed_out_program_fixture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace varnette::app::testing {
namespace {

constexpr int kStepLimitMs = 10000;
// How long a control must stay in place before it is clicked: longer than a few frames of a
// page's slide.
constexpr int kRestMs = 200;
constexpr int kFailuresInARowLimit = 3;
constexpr int kPollMs = 40;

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

// What shows on the screen at one moment, as the accessibility bus tells it.
struct Screen {
    QList<AccessibleNode> nodes;

    // A name that ends in "…" matches every name that starts with the rest ("喜欢…" finds
    // "喜欢 · 3").
    std::optional<AccessibleNode> find(const QString& role, const QString& name) const {
        const bool prefix = name.endsWith(u'…');
        const QString start = prefix ? name.chopped(1) : name;
        return findNode(nodes, [&](const AccessibleNode& node) {
            return node.role == role && (prefix ? node.name.startsWith(start) : node.name == name);
        });
    }
    bool has(const QString& role, const QString& name) const {
        return find(role, name).has_value();
    }
    bool pane(const QString& name) const { return has(QStringLiteral("panel"), name); }
    bool button(const QString& name) const { return has(QStringLiteral("push button"), name); }
    // The rows inside the list of that name (by place: the rows a list shows lie within it).
    qsizetype rowsOf(const QString& list) const {
        const std::optional<AccessibleNode> found = find(QStringLiteral("list"), list);
        if (!found) {
            return 0;
        }
        qsizetype rows = 0;
        for (const AccessibleNode& node : nodes) {
            rows +=
                node.role == QLatin1String("list item") && found->extents.intersects(node.extents)
                    ? 1
                    : 0;
        }
        return rows;
    }
    qsizetype count(const QString& role) const {
        qsizetype found = 0;
        for (const AccessibleNode& node : nodes) {
            found += node.role == role ? 1 : 0;
        }
        return found;
    }
    QString describe() const {
        QStringList lines;
        for (const AccessibleNode& node : nodes) {
            lines.append(node.toString());
        }
        return lines.join(u'\n');
    }
};

const QString kList = QStringLiteral("list");
const QString kToolTip = QStringLiteral("tool tip");
const QString kText = QStringLiteral("text");
const QString kSlider = QStringLiteral("slider");

class Walker;

// One thing a user does and what it must show. `routes` are the router's pages it shows.
struct WalkStep {
    const char* what;
    QStringList routes;
    std::function<void(Walker&)> act;
    std::function<bool(const Screen&)> shows;
};

enum class Layout { Desktop, Narrow };

struct WalkCase {
    Layout layout;
    bool dark;
};

class Walker {
public:
    Walker(AccessibilityTree& tree, QString window)
        : m_tree(tree)
        , m_window(std::move(window)) {}

    Screen screen() const { return {m_tree.showingNodes(QStringLiteral("varnette"))}; }

    bool waitFor(const std::function<bool(const Screen&)>& shows, Screen* last) const {
        return waitUntil(
            [&] {
                *last = screen();
                if (shows(*last)) {
                    return true;
                }
                // Asks the bus again a little later, not in a busy loop.
                QEventLoop pause;
                QTimer::singleShot(kPollMs, &pause, &QEventLoop::quit);
                pause.exec();
                return false;
            },
            kStepLimitMs);
    }

    // Clicks the middle of the showing object of that role and name once it stands still (a
    // page that slides in moves its controls); false when none shows.
    bool click(const QString& role, const QString& name) const {
        Screen now;
        QRect before;
        QElapsedTimer resting;
        resting.start();
        const bool still = waitFor(
            [&](const Screen& shown) {
                const std::optional<AccessibleNode> found = shown.find(role, name);
                const QRect place = found ? found->extents : QRect();
                if (place != before) {
                    before = place;
                    resting.restart();
                }
                return found && resting.elapsed() >= kRestMs;
            },
            &now);
        if (!still) {
            return false;
        }
        clickAt(before.center());
        return true;
    }
    bool clickButton(const QString& name) const {
        return click(QStringLiteral("push button"), name);
    }
    // Rests the pointer on the button until its tooltip shows, then clicks it there.
    bool clickUnderItsTooltip(const QString& name) const {
        Screen now;
        if (!waitFor([&](const Screen& shown) { return shown.button(name); }, &now)) {
            return false;
        }
        const QPoint at = now.find(QStringLiteral("push button"), name)->extents.center();
        runTool(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
        if (!waitFor([&](const Screen& shown) { return shown.has(kToolTip, name); }, &now)) {
            return false;
        }
        clickAt(at);
        return true;
    }
    static void clickAt(QPoint at) {
        runTool(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                 QStringLiteral("click"), QStringLiteral("1")});
    }
    static void type(const QString& text) {
        runTool(QStringLiteral("xdotool"),
                {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
    }
    static void press(const QString& key) {
        runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
    }

private:
    AccessibilityTree& m_tree;
    QString m_window;
};

// A settings page reached from the hub by its row, and back.
std::vector<WalkStep> settingsPageSteps(const char* row, const char* routeId) {
    const QString title = QString::fromUtf8(row);
    return {
        {row,
         {QString::fromLatin1(routeId)},
         [title](Walker& walker) { walker.clickButton(title); },
         [title](const Screen& screen) { return screen.pane(title); }},
        {"back to the settings hub",
         {},
         [](Walker& walker) { walker.clickButton(QStringLiteral("返回")); },
         [title](const Screen& screen) {
             return screen.pane(QStringLiteral("设置")) && !screen.pane(title);
         }},
    };
}

// The steps of the desktop shell, in the order a user might take them.
std::vector<WalkStep> desktopWalk() {
    std::vector<WalkStep> steps{
        {"the home page opens first",
         {QStringLiteral("home")},
         [](Walker&) {},
         [](const Screen& screen) { return screen.pane(QStringLiteral("首页")); }},
        {"a click into the top bar's field and typing show the drop-down's suggestions",
         {},
         [](Walker& walker) {
             walker.click(kText, QStringLiteral("搜索音乐"));
             Walker::type(QStringLiteral("summer"));
         },
         [](const Screen& screen) { return screen.rowsOf(QStringLiteral("搜索建议")) > 0; }},
        {"Escape closes the drop-down",
         {},
         [](Walker&) { Walker::press(QStringLiteral("Escape")); },
         [](const Screen& screen) {
             return !screen.has(kList, QStringLiteral("搜索建议")) &&
                    !screen.has(kList, QStringLiteral("搜索历史"));
         }},
        {"Enter in the field shows the search page with its hits",
         {QStringLiteral("search")},
         [](Walker& walker) {
             walker.click(kText, QStringLiteral("搜索音乐"));
             Walker::press(QStringLiteral("Return"));
         },
         [](const Screen& screen) {
             return screen.pane(QStringLiteral("搜索")) &&
                    screen.rowsOf(QStringLiteral("搜索结果")) > 0;
         }},
        {"the field's drop-down holds the search in its history",
         {},
         [](Walker& walker) { walker.click(kText, QStringLiteral("搜索音乐")); },
         [](const Screen& screen) { return screen.rowsOf(QStringLiteral("搜索历史")) > 0; }},
        {"a click elsewhere closes the drop-down and reaches what it falls on",
         {QStringLiteral("settings")},
         [](Walker& walker) { walker.clickButton(QStringLiteral("设置")); },
         [](const Screen& screen) {
             return screen.pane(QStringLiteral("设置")) &&
                    !screen.has(kList, QStringLiteral("搜索历史"));
         }},
    };
    for (const auto& [row, routeId] :
         {std::pair{"外观设置", "themeSettings"}, std::pair{"播放器设置", "playerSettings"},
          std::pair{"数据导入导出", "appTransfer"}, std::pair{"快捷键设置", "hotkeySettings"},
          std::pair{"缓存设置", "cacheSettings"}, std::pair{"关于", "aboutSettings"}}) {
        for (WalkStep& step : settingsPageSteps(row, routeId)) {
            steps.push_back(std::move(step));
        }
    }
    const std::vector<WalkStep> rest{
        {"the sidebar's theme button opens the appearance settings",
         {QStringLiteral("themeSettings")},
         [](Walker& walker) { walker.clickButton(QStringLiteral("主题")); },
         [](const Screen& screen) { return screen.pane(QStringLiteral("外观设置")); }},
        {"the sidebar's liked entry opens that collection",
         {QStringLiteral("favoriteCollection")},
         [](Walker& walker) { walker.clickButton(QStringLiteral("喜欢…")); },
         [](const Screen& screen) { return screen.pane(QStringLiteral("歌单")); }},
        {"the sidebar's account opens the sign-in page",
         {QStringLiteral("auth")},
         [](Walker& walker) { walker.clickButton(QStringLiteral("点击登录")); },
         [](const Screen& screen) { return screen.pane(QStringLiteral("登录")); }},
        {"its back button returns",
         {},
         [](Walker& walker) { walker.clickButton(QStringLiteral("返回")); },
         [](const Screen& screen) {
             return !screen.pane(QStringLiteral("登录")) &&
                    screen.button(QStringLiteral("打开播放页"));
         }},
        {"a click on play under the pointer turns its tooltip to pause",
         {},
         [](Walker& walker) { walker.clickUnderItsTooltip(QStringLiteral("播放")); },
         [](const Screen& screen) {
             return screen.has(kToolTip, QStringLiteral("暂停")) &&
                    !screen.has(kToolTip, QStringLiteral("播放"));
         }},
        {"the play mode pop-over shows its choices",
         {},
         [](Walker& walker) { walker.clickButton(QStringLiteral("播放模式")); },
         [](const Screen& screen) { return screen.count(QStringLiteral("menu item")) > 0; }},
        {"Escape closes the pop-over",
         {},
         [](Walker&) { Walker::press(QStringLiteral("Escape")); },
         [](const Screen& screen) { return screen.count(QStringLiteral("menu item")) == 0; }},
        {"the quality pop-over shows the qualities",
         {},
         [](Walker& walker) { walker.clickButton(QStringLiteral("音质")); },
         [](const Screen& screen) { return screen.count(QStringLiteral("menu item")) > 0; }},
        {"Escape closes it",
         {},
         [](Walker&) { Walker::press(QStringLiteral("Escape")); },
         [](const Screen& screen) { return screen.count(QStringLiteral("menu item")) == 0; }},
        {"the volume pop-over shows its slider",
         {},
         [](Walker& walker) { walker.clickButton(QStringLiteral("音量")); },
         [](const Screen& screen) { return screen.has(kSlider, QStringLiteral("音量")); }},
        {"a click beside the pop-over closes it",
         {},
         [](Walker& walker) { walker.clickButton(QStringLiteral("主题")); },
         [](const Screen& screen) { return !screen.has(kSlider, QStringLiteral("音量")); }},
        {"the player bar's comment button opens the comments",
         {QStringLiteral("comments")},
         [](Walker& walker) { walker.clickButton(QStringLiteral("评论")); },
         [](const Screen& screen) { return screen.pane(QStringLiteral("评论")); }},
        {"the player bar's queue button opens the queue panel",
         {},
         [](Walker& walker) { walker.clickButton(QStringLiteral("播放队列")); },
         [](const Screen& screen) { return screen.rowsOf(QStringLiteral("播放队列")) > 0; }},
        {"a second press closes it",
         {},
         [](Walker& walker) { walker.clickButton(QStringLiteral("播放队列")); },
         [](const Screen& screen) { return !screen.has(kList, QStringLiteral("播放队列")); }},
        {"the player bar's cover opens the player page",
         {QStringLiteral("desktopPlayer")},
         [](Walker& walker) { walker.clickButton(QStringLiteral("打开播放页")); },
         [](const Screen& screen) {
             return screen.pane(QStringLiteral("播放页")) &&
                    screen.button(QStringLiteral("收起播放页"));
         }},
        {"the player page's queue panel lists the queue",
         {},
         [](Walker& walker) { walker.clickButton(QStringLiteral("播放队列")); },
         [](const Screen& screen) { return screen.rowsOf(QStringLiteral("播放队列")) > 0; }},
        {"Escape closes the panel",
         {},
         [](Walker&) { Walker::press(QStringLiteral("Escape")); },
         [](const Screen& screen) { return !screen.has(kList, QStringLiteral("播放队列")); }},
        {"the player page's part panel lists the parts",
         {},
         [](Walker& walker) { walker.clickButton(QStringLiteral("选择分 P")); },
         [](const Screen& screen) { return screen.rowsOf(QStringLiteral("分 P")) > 0; }},
        {"Escape closes the part panel",
         {},
         [](Walker&) { Walker::press(QStringLiteral("Escape")); },
         [](const Screen& screen) { return !screen.has(kList, QStringLiteral("分 P")); }},
        {"the player page's comment button opens the comments panel",
         {},
         [](Walker& walker) { walker.clickButton(QStringLiteral("评论")); },
         [](const Screen& screen) { return screen.pane(QStringLiteral("评论")); }},
        {"Escape closes the comments panel",
         {},
         [](Walker&) { Walker::press(QStringLiteral("Escape")); },
         [](const Screen& screen) {
             return !screen.pane(QStringLiteral("评论")) && screen.pane(QStringLiteral("播放页"));
         }},
        {"the player page's volume pop-over shows its slider",
         {},
         [](Walker& walker) { walker.clickButton(QStringLiteral("音量")); },
         [](const Screen& screen) { return screen.has(kSlider, QStringLiteral("音量")); }},
        {"Escape closes it",
         {},
         [](Walker&) { Walker::press(QStringLiteral("Escape")); },
         [](const Screen& screen) { return !screen.has(kSlider, QStringLiteral("音量")); }},
        {"the player page collapses back to the shell",
         {},
         [](Walker& walker) { walker.clickButton(QStringLiteral("收起播放页")); },
         [](const Screen& screen) {
             return !screen.pane(QStringLiteral("播放页")) &&
                    screen.button(QStringLiteral("打开播放页"));
         }},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
}

// The compact player page: no window buttons, as the narrow layout has none.
bool showsCompactPlayer(const Screen& screen) {
    return screen.pane(QStringLiteral("播放页")) && !screen.button(QStringLiteral("最小化"));
}

WalkStep compactPlayerStep(const char* routeId) {
    return {"the mini player opens the compact player page",
            {QString::fromLatin1(routeId)},
            [](Walker& walker) { walker.clickButton(QStringLiteral("打开播放页")); },
            showsCompactPlayer};
}

WalkStep collapseStep(const char* pane) {
    const QString name = QString::fromUtf8(pane);
    return {"the compact player page collapses",
            {},
            [](Walker& walker) { walker.clickButton(QStringLiteral("收起播放页")); },
            [name](const Screen& screen) {
                return screen.pane(name) && !screen.pane(QStringLiteral("播放页"));
            }};
}

std::vector<WalkStep> narrowWalk() {
    return {
        {"the home tab shows the home page",
         {QStringLiteral("home")},
         [](Walker& walker) { walker.click(QStringLiteral("page tab"), QStringLiteral("首页")); },
         [](const Screen& screen) { return screen.pane(QStringLiteral("首页")); }},
        compactPlayerStep("homePlayer"),
        collapseStep("首页"),
        {"the profile tab shows the profile",
         {QStringLiteral("profile")},
         [](Walker& walker) { walker.click(QStringLiteral("page tab"), QStringLiteral("我的")); },
         [](const Screen& screen) { return screen.pane(QStringLiteral("我的")); }},
        compactPlayerStep("profilePlayer"),
        collapseStep("我的"),
        {"the profile's liked collection",
         {QStringLiteral("favoriteCollection")},
         [](Walker& walker) { walker.clickButton(QStringLiteral("收藏")); },
         [](const Screen& screen) { return screen.pane(QStringLiteral("歌单")); }},
        {"the collection's back button returns to the profile",
         {},
         [](Walker& walker) { walker.clickButton(QStringLiteral("返回")); },
         [](const Screen& screen) {
             return screen.pane(QStringLiteral("我的")) && !screen.pane(QStringLiteral("歌单"));
         }},
        {"the profile's search bar opens the search page",
         {QStringLiteral("search")},
         [](Walker& walker) { walker.clickButton(QStringLiteral("搜索")); },
         [](const Screen& screen) { return screen.pane(QStringLiteral("搜索")); }},
        compactPlayerStep("searchPlayer"),
        collapseStep("搜索"),
    };
}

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
        serveTheShellsPages();
        // Qt's bridge asks for the accessibility bus at start; the tree started it already.
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        keepErrorOutput = true;
    }

    void serveTheShellsPages() {
        site.server.on("GET", "/x/web-interface/nav", [](const fakes::RecordedRequest&) {
            return fakes::FakeResponse::json(
                R"({"code":-101,"message":"账号未登录","data":{"isLogin":false}})");
        });
        site.server.on(
            "GET", "/x/web-interface/wbi/search/type", [](const fakes::RecordedRequest&) {
                QJsonArray hits;
                for (int n = 0; n < 3; ++n) {
                    hits.append(QJsonObject{{"type", "video"},
                                            {"aid", kAid + n},
                                            {"bvid", kBvid},
                                            {"author", "唱见A"},
                                            {"title", QStringLiteral("summer wind %1").arg(n)},
                                            {"pic", ""},
                                            {"duration", "2:00"}});
                }
                const QJsonObject data{{"page", 1}, {"numPages", 1}, {"result", hits}};
                return fakes::FakeResponse::json(
                    QJsonDocument(QJsonObject{{"code", 0}, {"message", "0"}, {"data", data}})
                        .toJson(QJsonDocument::Compact));
            });
        site.server.on("GET", "/main/suggest", [](const fakes::RecordedRequest&) {
            return fakes::FakeResponse::json(
                R"({"result":{"tag":[{"value":"summer wind"},{"value":"summer night"}]}})");
        });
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
        // The program shows and places its window itself, which can come after the first
        // request here: find it and ask again until it has the walk's size (the walk finds
        // controls by their place on the screen, so where the window stands does not matter).
        const QString wanted = QStringLiteral("WIDTH=%1\nHEIGHT=700\n").arg(width);
        QString id;
        QString geometry;
        const bool placed = waitUntil(
            [&] {
                id = runTool(QStringLiteral("xdotool"),
                             {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                              QStringLiteral("--name"), QStringLiteral("^Varnette$")})
                         .trimmed()
                         .split(u'\n')
                         .constFirst();
                if (id.isEmpty()) {
                    return false;
                }
                runTool(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), id,
                                                    QString::number(width), QStringLiteral("700")});
                runTool(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), id,
                                                    QStringLiteral("0"), QStringLiteral("0")});
                geometry = runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"),
                                                               QStringLiteral("--shell"), id});
                return geometry.contains(wanted);
            },
            kStepLimitMs);
        EXPECT_TRUE(placed) << "the window did not take " << width << " by 700:\n"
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
