#include "tests/linux/program_walk.h"

#include "tests/app/feature/player/playurl/playurl_site_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace varnette::app::testing {

namespace {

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

} // namespace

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

namespace {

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

} // namespace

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

void serveTheShellsPages(fakes::FakeHttpServer& server) {
    server.on("GET", "/x/web-interface/nav", [](const fakes::RecordedRequest&) {
        return fakes::FakeResponse::json(
            R"({"code":-101,"message":"账号未登录","data":{"isLogin":false}})");
    });
    server.on("GET", "/x/web-interface/wbi/search/type", [](const fakes::RecordedRequest&) {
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
    server.on("GET", "/main/suggest", [](const fakes::RecordedRequest&) {
        return fakes::FakeResponse::json(
            R"({"result":{"tag":[{"value":"summer wind"},{"value":"summer night"}]}})");
    });
}

QString placeProgramWindow(int width, QString* geometry) {
    const QString wanted = QStringLiteral("WIDTH=%1\nHEIGHT=700\n").arg(width);
    QString id;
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
            runTool(QStringLiteral("xdotool"),
                    {QStringLiteral("windowmove"), id, QStringLiteral("0"), QStringLiteral("0")});
            *geometry = runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"),
                                                            QStringLiteral("--shell"), id});
            return geometry->contains(wanted);
        },
        kStepLimitMs);
    return placed ? id : QString();
}

} // namespace varnette::app::testing
