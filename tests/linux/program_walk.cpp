/*
 * Builds the ordered steps that drive the running program through its desktop and narrow layouts,
 * and sets up the fake server's answers and the window size those steps count on. A step holds a
 * description, route ids, an action and a condition on the screen, and it starts from the screen
 * the step before it left, so moving or dropping one can break those after it. The update steps
 * and the server's release answer share one atomic flag, which decides whether a newer release is
 * on offer. Steps run after the functions that built them have returned, so their lambdas hold
 * copies of names.
 */
#include "tests/linux/program_walk.h"

#include "tests/app/feature/player/playurl/playurl_site_fixture.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace varnette::app::testing {

namespace {

// A settings page reached from the hub by its row, and back.
std::vector<WalkStep> settingsPageSteps(const char* row, const char* routeId) {
    // One text serves twice: it is the name of the row to click and the name of the pane that must
    // then show, so a page whose title differs from its row cannot use this helper.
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
             // The hub alone is not enough: the step would pass while the page being left was
             // still in the tree beside it, and the next click could then land on the wrong one.
             return screen.pane(QStringLiteral("设置")) && !screen.pane(title);
         }},
    };
}

// A press on the button that must show `shows`.
WalkStep pressStep(const char* what, const char* button,
                   const std::function<bool(const Screen&)>& shows) {
    // Converted here so that the action holds its own string. The same text is looked up among the
    // screen's buttons when the step runs, not when it is built.
    const QString name = QString::fromUtf8(button);
    return {what, {}, [name](Walker& walker) { walker.clickButton(name); }, shows};
}

// Escape, after which `gone` must hold.
WalkStep escapeStep(const char* what, const std::function<bool(const Screen&)>& gone) {
    // The key is sent without naming a target, so the pop-up to be closed has to be the one that
    // takes the keyboard at that moment.
    return {what, {}, [](Walker&) { Walker::press(QStringLiteral("Escape")); }, gone};
}

// A pop-over's choices are shown, or none are.
bool showsMenu(const Screen& screen) {
    // This counts menu items on the whole screen, whichever menu they belong to. A menu left open
    // would satisfy the next such step at once, so the walks close each menu before opening
    // another.
    return screen.count(QStringLiteral("menu item")) > 0;
}
bool showsNoMenu(const Screen& screen) {
    return screen.count(QStringLiteral("menu item")) == 0;
}

// The list of the name shows rows, or is gone.
std::function<bool(const Screen&)> listShowsRows(const char* list) {
    // An open list without rows does not pass, so the step also waits for the content to arrive.
    const QString name = QString::fromUtf8(list);
    return [name](const Screen& screen) { return screen.rowsOf(name) > 0; };
}
std::function<bool(const Screen&)> listGone(const char* list) {
    // Asks for the list itself and not for its rows: a list that is still open but empty has no
    // rows, yet it is not gone.
    const QString name = QString::fromUtf8(list);
    return [name](const Screen& screen) { return !screen.has(kList, name); };
}

// A search hit's queue button opens its menu.
WalkStep rowQueueMenuStep() {
    // Looks for this one entry rather than for just any menu item, so a different menu opening by
    // mistake fails the step.
    return pressStep("a row's queue button opens its menu", "队列操作", [](const Screen& screen) {
        return screen.has(QStringLiteral("menu item"), QStringLiteral("加入队列"));
    });
}

const QString kDialog = QStringLiteral("dialog");

// The compact page's pager rests on the page of that name: the pages beside it have left the
// tree, as they do once it stops moving.
bool pagerRestsOn(const Screen& screen, const QString& name) {
    // `name` must be one of these three. For another name the check would hold exactly when none
    // of the pages is shown.
    const QString pages[] = {QStringLiteral("播放信息"), QStringLiteral("播放控制"),
                             QStringLiteral("歌词")};
    for (const QString& page : pages) {
        // Each page must be present if it is the wanted one and absent if it is not. Waiting for
        // 歌词 while 播放控制 is still sliding out, the second turn finds true where false is due, and
        // the answer is no.
        if (screen.pane(page) != (page == name)) {
            return false;
        }
    }
    return true;
}

// Swipes the pager until it rests on `to`. A swipe that leaves the pager on the page it
// started from is swiped again, as a hand does when a page did not turn: on a loaded machine
// the pointer's moves can reach the program too late for the pager to take them as a swipe.
void swipePagerTo(const Walker& walker, bool forward, const QString& to) {
    // At most three swipes with up to three seconds of waiting after each, so a pager that never
    // turns costs about nine seconds of waiting before the step goes on to its own check.
    constexpr int kSwipes = 3;
    constexpr int kTurnLimitMs = 3000;
    for (int swipe = 0; swipe < kSwipes; ++swipe) {
        Walker::swipe(forward, 800);
        Screen now;
        if (walker.waitFor([&](const Screen& shown) { return pagerRestsOn(shown, to); }, &now,
                           kTurnLimitMs)) {
            // Nothing tells the caller whether the page was reached. The steps that use this
            // therefore test pagerRestsOn again in their own condition.
            return;
        }
        qInfo("the pager did not turn to %s; swiping again", qUtf8Printable(to));
    }
}

// The about page's manual check finds the newer release the site now offers, and its dialog
// goes again with Escape; `back` leads from the about page back to the settings hub.
std::vector<WalkStep> updateDialogSteps(const WalkSite& site) {
    // The shared pointer is copied into the action, so the flag lives on even if `site` is gone
    // when the step runs.
    const std::shared_ptr<std::atomic_bool> offered = site.releaseOffered;
    return {
        {"the about page's update check shows the update dialog",
         {},
         [offered](Walker& walker) {
             // The flag must be set before the click. The click's request could otherwise reach
             // the server first and get the 404 it gives while nothing is offered, and no dialog
             // would come. Nothing here sets it back, so the second check finds the release too.
             offered->store(true);
             walker.clickButton(QStringLiteral("检查更新"));
         },
         [](const Screen& screen) { return screen.button(QStringLiteral("前往更新")); }},
        {"a click on its backdrop beside it closes it",
         {},
         [](Walker& walker) {
             // The position is taken from the screen at the time of the click, since the page's
             // place depends on the layout and the window.
             const Screen now = walker.screen();
             if (const auto page = now.find(QStringLiteral("panel"), QStringLiteral("关于"))) {
                 // Ten pixels in from the page's left edge at half its height: a page spanning x
                 // 200 to 1000 and y 0 to 600 is clicked near 210, 300, beside a centred dialog.
                 // Without the panel there is no click, the dialog stays, and the step's condition
                 // does not come true.
                 Walker::clickAt({page->extents.left() + 10, page->extents.center().y()});
             }
         },
         [](const Screen& screen) {
             // The about page must still be there, which shows that the click only closed the
             // dialog and did not also act on something beneath it.
             return !screen.has(kDialog, QStringLiteral("Varnette 99")) &&
                    screen.pane(QStringLiteral("关于"));
         }},
        pressStep("a second check shows it again", "检查更新",
                  [](const Screen& screen) {
                      // The dialog is found by the release's name, which comes from the JSON that
                      // serveTheShellsPages answers with. The two texts have to change together.
                      return screen.has(kDialog, QStringLiteral("Varnette 99")) &&
                             screen.button(QStringLiteral("前往更新"));
                  }),
        pressStep("its later button closes it", "稍后",
                  [](const Screen& screen) {
                      // Ends on the about page, as it began. Callers rely on this to go on from
                      // there with a back button or a tab.
                      return !screen.has(kDialog, QStringLiteral("Varnette 99")) &&
                             screen.pane(QStringLiteral("关于"));
                  }),
    };
}

// A collection's page shows: none of the collection dialogs' steps opens one, so each says so
// and a page that came by itself is caught at the step that brought it.
bool showsCollection(const Screen& screen) {
    return screen.pane(QStringLiteral("歌单"));
}

// A new collection of that name made in its dialog, then its menu (opened by `openMenu`) and
// the rename dialog, closed with Escape.
std::vector<WalkStep> collectionDialogSteps(const char* what, const char* button,
                                            const QString& name,
                                            const std::function<void(Walker&)>& openMenu) {
    // The input hints stand for the dialogs: a text field with the first means the create dialog
    // is open, one with the second the rename dialog.
    const QString hint = QStringLiteral("例如：深夜循环");
    const QString renameHint = QStringLiteral("请输入歌单名称");
    return {
        pressStep(what, button, [hint](const Screen& screen) { return screen.has(kText, hint); }),
        {"a typed name and Enter make the collection",
         {},
         [name](Walker&) {
             // Nothing is clicked before typing, so the dialog has to give its field the focus
             // when it opens.
             Walker::type(name);
             Walker::press(QStringLiteral("Return"));
         },
         [hint, name](const Screen& screen) {
             // Three things at once: the dialog is gone, the new entry is listed as a button, such
             // as "Night Run…", and creating it did not open its page.
             return !screen.has(kText, hint) &&
                    screen.has(QStringLiteral("push button"), name + u'…') &&
                    !showsCollection(screen);
         }},
        {"the collection's menu offers the rename",
         {},
         openMenu,
         [](const Screen& screen) {
             // Guards against a press that counts twice: if opening the menu also acted as a plain
             // click on the entry, the collection's page would come up and the step would fail
             // here.
             return screen.has(QStringLiteral("menu item"), QStringLiteral("重命名")) &&
                    !showsCollection(screen);
         }},
        {"rename opens the rename dialog",
         {},
         [](Walker& walker) {
             // Works on the menu the previous step left open, so nothing may be put between the
             // two.
             walker.click(QStringLiteral("menu item"), QStringLiteral("重命名"));
         },
         [renameHint](const Screen& screen) {
             return screen.has(kText, renameHint) && !showsCollection(screen);
         }},
        escapeStep("Escape closes the rename dialog",
                   [renameHint](const Screen& screen) {
                       return !screen.has(kText, renameHint) && !showsCollection(screen);
                   }),
    };
}

// Signed out, the account's button opens the sign-in page and its back button returns;
// signed in, the account shows by its name and the sign-out asks first, Escape keeping it.
std::vector<WalkStep> accountSteps(const WalkSite& site, const char* signIn,
                                   const QString& signedInName) {
    // The two branches use different arguments: signed in only `signedInName` counts, signed out
    // only `signIn`. Both end without changing the sign-in state, so the steps after them hold in
    // either case.
    if (site.signedIn) {
        return {
            {"the account shows signed in",
             {},
             [](Walker&) {},
             [signedInName](const Screen& screen) {
                 // The name may appear as a button or as a pane. Either is accepted because both
                 // walks use these steps, each in its own layout.
                 return screen.has(QStringLiteral("push button"), signedInName) ||
                        screen.pane(signedInName);
             }},
            pressStep("sign-out asks first", "退出登录",
                      [](const Screen& screen) { return screen.button(QStringLiteral("取消")); }),
            escapeStep("Escape keeps the account",
                       [](const Screen& screen) {
                           // The cancel button stands for the question being open. That the
                           // sign-out button is still offered afterwards shows that Escape did not
                           // sign the account out.
                           return !screen.button(QStringLiteral("取消")) &&
                                  screen.button(QStringLiteral("退出登录"));
                       }),
        };
    }
    const QString name = QString::fromUtf8(signIn);
    return {
        {"the account opens the sign-in page",
         {QStringLiteral("auth")},
         [name](Walker& walker) { walker.clickButton(name); },
         [](const Screen& screen) { return screen.pane(QStringLiteral("登录")); }},
        pressStep("its back button returns", "返回",
                  [](const Screen& screen) {
                      // The shell is recognised by the button that opens the player page, so this
                      // holds on whichever page the sign-in was opened from.
                      return !screen.pane(QStringLiteral("登录")) &&
                             screen.button(QStringLiteral("打开播放页"));
                  }),
    };
}

} // namespace

// Starts from a freshly opened program on its home page. The later player steps also need an item
// in the player with a queue and several parts, which the caller has to provide.
std::vector<WalkStep> desktopWalk(const WalkSite& site) {
    std::vector<WalkStep> steps{
        {"the home page opens first",
         {QStringLiteral("home")},
         [](Walker&) {},
         [](const Screen& screen) { return screen.pane(QStringLiteral("首页")); }},
        {"a click into the top bar's field and typing show the drop-down's suggestions",
         {},
         [](Walker& walker) {
             // The click gives the field the focus before the text is typed. The rows expected
             // next are the two tags that the suggestion handler returns, whatever was typed.
             walker.click(kText, QStringLiteral("搜索音乐"));
             Walker::type(QStringLiteral("summer"));
         },
         listShowsRows("搜索建议")},
        escapeStep("Escape closes the drop-down",
                   [](const Screen& screen) {
                       // The drop-down can show suggestions or history, so both lists must be
                       // gone. Checking only the first would pass if Escape merely swapped one for
                       // the other.
                       return !screen.has(kList, QStringLiteral("搜索建议")) &&
                              !screen.has(kList, QStringLiteral("搜索历史"));
                   }),
        {"Enter in the field shows the search page with its hits",
         {QStringLiteral("search")},
         [](Walker& walker) {
             // No text is typed here: the search runs on the "summer" left in the field two steps
             // earlier, so Escape must close the drop-down without clearing it.
             walker.click(kText, QStringLiteral("搜索音乐"));
             Walker::press(QStringLiteral("Return"));
         },
         [](const Screen& screen) {
             // The page alone could show before its results do. Waiting for rows makes sure there
             // is a hit for the next step's queue button.
             return screen.pane(QStringLiteral("搜索")) &&
                    screen.rowsOf(QStringLiteral("搜索结果")) > 0;
         }},
        rowQueueMenuStep(),
        escapeStep("Escape closes the row's menu", showsNoMenu),
        {"the field's drop-down holds the search in its history",
         {},
         [](Walker& walker) { walker.click(kText, QStringLiteral("搜索音乐")); },
         listShowsRows("搜索历史")},
        {"a click elsewhere closes the drop-down and reaches what it falls on",
         {QStringLiteral("settings")},
         [](Walker& walker) { walker.clickButton(QStringLiteral("设置")); },
         [](const Screen& screen) {
             // One click has to do two things: close the drop-down and still press the settings
             // button it fell on. A drop-down that swallowed the click would leave the settings
             // unopened.
             return screen.pane(QStringLiteral("设置")) &&
                    !screen.has(kList, QStringLiteral("搜索历史"));
         }},
    };
    // The step before opened the settings hub, and each page's steps return to it, so the pages do
    // not depend on each other's order. Each pair gives the row's text, which is also the page's
    // title, and its route id.
    for (const auto& [row, routeId] :
         {std::pair{"外观设置", "themeSettings"}, std::pair{"播放器设置", "playerSettings"},
          std::pair{"数据导入导出", "appTransfer"}, std::pair{"快捷键设置", "hotkeySettings"},
          std::pair{"缓存设置", "cacheSettings"}, std::pair{"关于", "aboutSettings"}}) {
        std::vector<WalkStep> page = settingsPageSteps(row, routeId);
        // Compared as strings, since == on the bare pointers would compare addresses.
        if (QLatin1String(routeId) == QLatin1String("aboutSettings")) {
            std::vector<WalkStep> update = updateDialogSteps(site);
            // The update steps go between opening the page and going back: two steps become six,
            // with the four inserted ones starting and ending on the about page.
            page.insert(page.begin() + 1, update.begin(), update.end());
        }
        for (WalkStep& step : page) {
            steps.push_back(std::move(step));
        }
    }
    // The create and rename dialogs come from the shared steps; only the way to the menu is passed
    // in, here a right click on the sidebar's entry.
    std::vector<WalkStep> collections = collectionDialogSteps(
        "the sidebar's new-collection button opens the create dialog", "新建歌单",
        QStringLiteral("Night Run"), [](Walker& walker) {
            Screen now;
            // The entry may not be in place the moment the dialog has closed, so this waits for it
            // and takes its position from the screen that the wait hands back.
            walker.waitFor(
                [](const Screen& shown) { return shown.button(QStringLiteral("Night Run")); },
                &now);
            // If the entry is not found, nothing is clicked, and the step fails because no menu
            // shows.
            if (const auto row =
                    now.find(QStringLiteral("push button"), QStringLiteral("Night Run"))) {
                Walker::rightClickAt(row->extents.center());
            }
        });
    steps.insert(steps.end(), collections.begin(), collections.end());
    std::vector<WalkStep> account = accountSteps(site, "点击登录", kAccountName);
    steps.insert(steps.end(), account.begin(), account.end());
    // The order matters in this list too: the bar's panels are tried before the player page covers
    // the shell, and collapsing that page comes last so that the walk ends in the shell.
    const std::vector<WalkStep> rest{
        {"the sidebar's theme button opens the appearance settings",
         {QStringLiteral("themeSettings")},
         [](Walker& walker) { walker.clickButton(QStringLiteral("主题")); },
         [](const Screen& screen) { return screen.pane(QStringLiteral("外观设置")); }},
        {"the sidebar's liked entry opens that collection",
         {QStringLiteral("favoriteCollection")},
         [](Walker& walker) { walker.clickButton(QStringLiteral("喜欢…")); },
         [](const Screen& screen) { return screen.pane(QStringLiteral("歌单")); }},
        {"a click on play under the pointer turns its tooltip to pause",
         {},
         [](Walker& walker) { walker.clickUnderItsTooltip(QStringLiteral("播放")); },
         [](const Screen& screen) {
             // The pointer stays on the button, so its tooltip has to change in place. The old
             // text must also be gone, or a second tooltip beside a stale one would pass.
             return screen.has(kToolTip, QStringLiteral("暂停")) &&
                    !screen.has(kToolTip, QStringLiteral("播放"));
         }},
        pressStep("the play mode pop-over shows its choices", "播放模式", showsMenu),
        escapeStep("Escape closes the pop-over", showsNoMenu),
        pressStep("the quality pop-over shows the qualities", "音质", showsMenu),
        escapeStep("Escape closes it", showsNoMenu),
        pressStep("the volume pop-over shows its slider", "音量",
                  [](const Screen& screen) { return screen.has(kSlider, QStringLiteral("音量")); }),
        pressStep(
            "a click beside the pop-over closes it", "主题",
            [](const Screen& screen) { return !screen.has(kSlider, QStringLiteral("音量")); }),
        {"the player bar's comment button opens the comments",
         {QStringLiteral("comments")},
         [](Walker& walker) { walker.clickButton(QStringLiteral("评论")); },
         [](const Screen& screen) { return screen.pane(QStringLiteral("评论")); }},
        pressStep("the player bar's queue button opens the queue panel", "播放队列",
                  listShowsRows("播放队列")),
        pressStep("a second press closes it", "播放队列", listGone("播放队列")),
        pressStep("the player bar's part button opens the part panel", "选择分 P",
                  listShowsRows("分 P")),
        escapeStep("Escape closes the bar's part panel", listGone("分 P")),
        {"the player bar's cover opens the player page",
         {QStringLiteral("desktopPlayer")},
         [](Walker& walker) { walker.clickButton(QStringLiteral("打开播放页")); },
         [](const Screen& screen) {
             // The collapse button is asked for as well because the walk's last step needs it to
             // leave the page.
             return screen.pane(QStringLiteral("播放页")) &&
                    screen.button(QStringLiteral("收起播放页"));
         }},
        pressStep("the player page's queue panel lists the queue", "播放队列",
                  listShowsRows("播放队列")),
        escapeStep("Escape closes the panel", listGone("播放队列")),
        pressStep("the player page's part panel lists the parts", "选择分 P",
                  listShowsRows("分 P")),
        escapeStep("Escape closes the part panel", listGone("分 P")),
        pressStep("the player page's comment button opens the comments panel", "评论",
                  [](const Screen& screen) { return screen.pane(QStringLiteral("评论")); }),
        escapeStep("Escape closes the comments panel",
                   [](const Screen& screen) {
                       // Escape may close only the panel, so the player page must remain. The
                       // comments opened earlier in the shell use the same pane name, so they must
                       // be out of the tree while the player page covers them.
                       return !screen.pane(QStringLiteral("评论")) &&
                              screen.pane(QStringLiteral("播放页"));
                   }),
        pressStep("the player page's volume pop-over shows its slider", "音量",
                  [](const Screen& screen) { return screen.has(kSlider, QStringLiteral("音量")); }),
        escapeStep(
            "Escape closes it",
            [](const Screen& screen) { return !screen.has(kSlider, QStringLiteral("音量")); }),
        pressStep("the player page collapses back to the shell", "收起播放页",
                  [](const Screen& screen) {
                      // The button that opens the page is back once the shell shows again, so this
                      // tells a finished collapse from a page that has merely vanished.
                      return !screen.pane(QStringLiteral("播放页")) &&
                             screen.button(QStringLiteral("打开播放页"));
                  }),
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
}

namespace {

// The compact player page: no window buttons, as the narrow layout has none.
bool showsCompactPlayer(const Screen& screen) {
    // Both layouts name the pane 播放页, so the missing minimise button is what tells the compact
    // page from the desktop one.
    return screen.pane(QStringLiteral("播放页")) && !screen.button(QStringLiteral("最小化"));
}

WalkStep compactPlayerStep(const char* routeId) {
    // The route id depends on the page beneath: narrowWalk passes homePlayer, profilePlayer and
    // searchPlayer. The button and the expected page are the same for all three.
    return {"the mini player opens the compact player page",
            {QString::fromLatin1(routeId)},
            [](Walker& walker) { walker.clickButton(QStringLiteral("打开播放页")); },
            showsCompactPlayer};
}

WalkStep collapseStep(const char* pane) {
    // The page beneath must be the one the player was opened from, so callers pass the same page
    // they were on before compactPlayerStep.
    const QString name = QString::fromUtf8(pane);
    return {"the compact player page collapses",
            {},
            [](Walker& walker) { walker.clickButton(QStringLiteral("收起播放页")); },
            [name](const Screen& screen) {
                return screen.pane(name) && !screen.pane(QStringLiteral("播放页"));
            }};
}

} // namespace

namespace {

// The compact page's main page, its sheets and its other two pages, opened from the tab named
// `pane`, then its comments, left by that tab.
std::vector<WalkStep> compactPageSteps(const char* routeId, const char* pane) {
    // Used as the name of the tab to click and of the pane to expect, so both must carry the same
    // text. Playback must already be running when these steps start, because one of them looks for
    // the pause button.
    const QString tab = QString::fromUtf8(pane);
    std::vector<WalkStep> steps{
        compactPlayerStep(routeId),
        {"its play button, the heart and the quality badge are there",
         {},
         [](Walker&) {},
         [](const Screen& screen) {
             // Play or pause will do here, as this step only checks that the controls exist. The
             // heart is looked for in two roles, because it may be exposed as a push button or as
             // a toggle button.
             return (screen.button(QStringLiteral("播放")) ||
                     screen.button(QStringLiteral("暂停"))) &&
                    (screen.button(QStringLiteral("我喜欢")) ||
                     screen.has(QStringLiteral("toggle button"), QStringLiteral("我喜欢"))) &&
                    screen.button(QStringLiteral("音质…"));
         }},
        pressStep(
            "the quality badge opens the quality sheet", "音质…",
            [](const Screen& screen) { return screen.count(QStringLiteral("radio button")) > 0; }),
        escapeStep(
            "Escape closes the quality sheet",
            [](const Screen& screen) { return screen.count(QStringLiteral("radio button")) == 0; }),
        pressStep("the parts button opens the part sheet", "选择分 P", listShowsRows("分 P")),
        escapeStep("Escape closes the part sheet", listGone("分 P")),
        pressStep("the queue button opens the queue sheet", "播放队列", listShowsRows("播放队列")),
        escapeStep("Escape closes the queue sheet", listGone("播放队列")),
        pressStep(
            "the collection button opens the collection sheet", "加到歌单",
            [](const Screen& screen) { return screen.has(kDialog, QStringLiteral("加到歌单")); }),
        escapeStep(
            "Escape closes the collection sheet",
            [](const Screen& screen) { return !screen.has(kDialog, QStringLiteral("加到歌单")); }),
        {"a swipe shows the lyric page",
         {},
         [](Walker& walker) { swipePagerTo(walker, true, QStringLiteral("歌词")); },
         [](const Screen& screen) {
             // The match button is required too, since the next step presses it; the pager resting
             // there does not yet prove that the page's controls are in the tree.
             return pagerRestsOn(screen, QStringLiteral("歌词")) &&
                    screen.button(QStringLiteral("手动匹配歌词"));
         }},
        pressStep(
            "the lyric search sheet", "手动匹配歌词",
            [](const Screen& screen) { return screen.has(kText, QStringLiteral("搜索歌词")); }),
        escapeStep(
            "Escape closes the lyric search sheet",
            [](const Screen& screen) { return !screen.has(kText, QStringLiteral("搜索歌词")); }),
        pressStep(
            "the lyric offset sheet", "歌词偏移",
            [](const Screen& screen) { return screen.button(QStringLiteral("歌词提前 0.5 秒")); }),
        escapeStep(
            "Escape closes the lyric offset sheet",
            [](const Screen& screen) { return !screen.button(QStringLiteral("歌词提前 0.5 秒")); }),
        {"two swipes back show the info page",
         {},
         [](Walker& walker) {
             // The pages lie in a row of info, controls and lyrics, so going from the last to the
             // first takes two swipes. Both are in one action because the step checks only where
             // the pager ends up.
             swipePagerTo(walker, false, QStringLiteral("播放控制"));
             // Once the pager rests, only the shown page is in the tree.
             walker.waitResting([](const Screen& shown) {
                 // The second swipe must not start while the first still moves the pager, or it
                 // could be taken as part of the same movement.
                 return pagerRestsOn(shown, QStringLiteral("播放控制"));
             });
             swipePagerTo(walker, false, QStringLiteral("播放信息"));
         },
         [](const Screen& screen) { return pagerRestsOn(screen, QStringLiteral("播放信息")); }},
        {"a swipe returns to the main page",
         {},
         [](Walker& walker) { swipePagerTo(walker, true, QStringLiteral("播放控制")); },
         [](const Screen& screen) { return pagerRestsOn(screen, QStringLiteral("播放控制")); }},
        {"Tab reaches its pause button and Enter pauses",
         {},
         [](Walker& walker) {
             // Enter goes to whatever has the focus, so it is pressed only when Tab did reach the
             // pause button. Otherwise nothing is pressed and the step fails on its condition
             // instead of setting off something else.
             if (walker.tabTo(QStringLiteral("push button"), QStringLiteral("暂停"))) {
                 Walker::press(QStringLiteral("Return"));
             }
         },
         [](const Screen& screen) {
             // From here on playback is paused, so steps added after this one cannot count on a
             // pause button.
             return screen.button(QStringLiteral("播放")) && !screen.button(QStringLiteral("暂停"));
         }},
        {"the comments button opens the comments",
         {QStringLiteral("comments")},
         [](Walker& walker) { walker.clickButton(QStringLiteral("评论")); },
         [](const Screen& screen) { return screen.pane(QStringLiteral("评论")); }},
        // The comments have no back button in the narrow shell: the tab bar leads on.
        {"the tab of the page beneath leads back from them",
         {},
         [tab](Walker& walker) { walker.click(QStringLiteral("page tab"), tab); },
         [tab](const Screen& screen) {
             // The comments have to be gone as well, so that the steps that follow start from a
             // plain tab page.
             return screen.pane(tab) && !screen.pane(QStringLiteral("评论"));
         }},
    };
    return steps;
}

} // namespace

// Moves through the tabs of the narrow layout: home with the full tour of the compact player, then
// the profile with its collections, account and settings, and last the search. The compact player
// is opened again from the profile and from the search to cover its other routes.
std::vector<WalkStep> narrowWalk(const WalkSite& site) {
    std::vector<WalkStep> steps{
        {"the home tab shows the home page",
         {QStringLiteral("home")},
         [](Walker& walker) { walker.click(QStringLiteral("page tab"), QStringLiteral("首页")); },
         [](const Screen& screen) { return screen.pane(QStringLiteral("首页")); }},
        {"Tab reaches the mini player's play button and Enter plays",
         {},
         [](Walker& walker) {
             // Starts the playback that compactPageSteps needs for its pause step, and does so by
             // keyboard alone. As there, Enter is held back when Tab does not reach the button.
             if (walker.tabTo(QStringLiteral("push button"), QStringLiteral("播放"))) {
                 Walker::press(QStringLiteral("Return"));
             }
         },
         [](const Screen& screen) { return screen.button(QStringLiteral("暂停")); }},
    };
    // Takes the steps by value so that a braced list can be passed as well as a vector returned by
    // a helper.
    const auto append = [&steps](std::vector<WalkStep> more) {
        steps.insert(steps.end(), more.begin(), more.end());
    };
    // Ends on the home tab with playback paused and the player page closed, so the tab bar is
    // there for the next click.
    append(compactPageSteps("homePlayer", "首页"));
    append({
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
        pressStep("the collection's back button returns to the profile", "返回",
                  [](const Screen& screen) {
                      // Checks that the collection is gone as well, because the steps after this
                      // look for the profile's own buttons.
                      return screen.pane(QStringLiteral("我的")) &&
                             !screen.pane(QStringLiteral("歌单"));
                  }),
    });
    append(collectionDialogSteps("the profile's new-collection button opens the create dialog",
                                 "新建歌单", QStringLiteral("Morning Run"), [](Walker& walker) {
                                     // There is no right click here: the menu opens on a long
                                     // press. The last argument describes the menu that the press
                                     // should bring up, recognised by its rename entry.
                                     walker.longPress(
                                         QStringLiteral("push button"),
                                         QStringLiteral("Morning Run…"), [](const Screen& shown) {
                                             return shown.has(QStringLiteral("menu item"),
                                                              QStringLiteral("重命名"));
                                         });
                                 }));
    // Signed in or out, these steps end back on the profile, where the settings button is pressed
    // next.
    append(accountSteps(site, "点击登录", kAccountName));
    append({
        pressStep("the profile's settings button opens the settings", "设置",
                  [](const Screen& screen) { return screen.pane(QStringLiteral("设置")); }),
    });
    // Returns to the settings hub, from which the about page's row is then pressed. One page is
    // enough here to cover opening and leaving, while desktopWalk goes through them all.
    append(settingsPageSteps("外观设置", "themeSettings"));
    append({
        pressStep("关于", "关于",
                  [](const Screen& screen) { return screen.pane(QStringLiteral("关于")); }),
    });
    // Needs the about page that the step before opened and leaves it open. The page is then left
    // by the profile tab and not by its back button.
    append(updateDialogSteps(site));
    append({
        {"the profile tab returns to the profile",
         {},
         [](Walker& walker) { walker.click(QStringLiteral("page tab"), QStringLiteral("我的")); },
         [](const Screen& screen) { return screen.pane(QStringLiteral("我的")); }},
        {"the profile's search bar opens the search page",
         {QStringLiteral("search")},
         [](Walker& walker) { walker.clickButton(QStringLiteral("搜索")); },
         [](const Screen& screen) { return screen.pane(QStringLiteral("搜索")); }},
        {"a typed search and Enter show the hits",
         {},
         [](Walker& walker) {
             // Unlike the desktop walk, this types and sends the search in one action, so
             // suggestions are not checked here.
             walker.click(kText, QStringLiteral("搜索音乐"));
             Walker::type(QStringLiteral("summer"));
             Walker::press(QStringLiteral("Return"));
         },
         listShowsRows("搜索结果")},
        rowQueueMenuStep(),
        escapeStep("Escape closes the row's menu", showsNoMenu),
        compactPlayerStep("searchPlayer"),
        collapseStep("搜索"),
    });
    return steps;
}

namespace {

// Makes a small single-coloured image in memory, so the tests need no picture file on disk.
QByteArray coverPng() {
    QImage cover(64, 64, QImage::Format_RGB32);
    cover.fill(QColor(0x3a, 0x7b, 0xd5));
    QBuffer bytes;
    // The buffer has to be open for writing before the image is saved into it; the bytes returned
    // are a value of their own and outlive it.
    bytes.open(QIODevice::WriteOnly);
    cover.save(&bytes, "PNG");
    return bytes.data();
}

} // namespace

void serveTheShellsPages(fakes::FakeHttpServer& server, const WalkSite& site) {
    // The port is read once, when the answers are set up, so the server must already have its
    // final port when this is called.
    const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
    // Copied, as the handlers run later and must not hold on to `site`.
    const bool signedIn = site.signedIn;
    server.on("GET", "/x/web-interface/nav", [signedIn, origin](const fakes::RecordedRequest&) {
        if (!signedIn) {
            // Signed out is told by the JSON's own code and isLogin, as the site's interface does
            // it.
            return fakes::FakeResponse::json(
                R"({"code":-101,"message":"账号未登录","data":{"isLogin":false}})");
        }
        const QJsonObject wbi{
            {"img_url", "https://i0.hdslb.com/bfs/wbi/7cd084941338484aae1ad9425b84077c.png"},
            {"sub_url", "https://i0.hdslb.com/bfs/wbi/4932caff0ff746eab6f01bf08b70ac45.png"}};
        // The name is the same constant the walks give accountSteps, so what the page shows and
        // what the steps look for agree. The picture's address leads back to this server.
        const QJsonObject data{{"isLogin", true},
                               {"mid", 20260101},
                               {"uname", kAccountName},
                               {"face", origin + QStringLiteral("/covers/face.png")},
                               {"wbi_img", wbi}};
        return fakes::FakeResponse::json(
            QJsonDocument(QJsonObject{{"code", 0}, {"message", "0"}, {"data", data}})
                .toJson(QJsonDocument::Compact));
    });
    server.on("GET", "/x/web-interface/wbi/search/type", [origin](const fakes::RecordedRequest&) {
        // A cover that loads, one the site does not have, and none.
        const QString covers[] = {origin + QStringLiteral("/covers/hit.png"),
                                  origin + QStringLiteral("/covers/missing.png"), QString()};
        QJsonArray hits;
        for (int n = 0; n < 3; ++n) {
            // The hits differ in aid and title, running from kAid and "summer wind 0" to kAid + 2
            // and "summer wind 2", but share one bvid. The search term is not looked at, so each
            // search finds the same three.
            hits.append(QJsonObject{{"type", "video"},
                                    {"aid", kAid + n},
                                    {"bvid", kBvid},
                                    {"author", "唱见A"},
                                    {"title", QStringLiteral("summer wind %1").arg(n)},
                                    {"pic", covers[n]},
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
    // Encoded once and shared by the cover and the account's picture; each handler keeps its own
    // copy of the byte array.
    const QByteArray png = coverPng();
    for (const char* path : {"/covers/hit.png", "/covers/face.png"}) {
        server.on("GET", path, [png](const fakes::RecordedRequest&) {
            return fakes::FakeResponse::text(png, 200, "image/png");
        });
    }
    // Answered with an explicit 404, which gives the second hit a cover that fails to load, as
    // opposed to the third, which names none.
    server.on("GET", "/covers/missing.png", [](const fakes::RecordedRequest&) {
        return fakes::FakeResponse::text("no such cover", 404);
    });
    // The same flag the update step sets. It is read anew at each request, so the answer changes
    // during the walk without registering the handler again, and being atomic it may be set and
    // read on different threads.
    const std::shared_ptr<std::atomic_bool> offered = site.releaseOffered;
    server.on("GET", "/repos/varnette/varnette/releases/latest",
              [offered](const fakes::RecordedRequest&) {
                  if (!offered->load()) {
                      return fakes::FakeResponse::json(R"({"message":"Not Found"})", 404);
                  }
                  // The name "Varnette 99" is what updateDialogSteps looks for as the dialog's
                  // name.
                  return fakes::FakeResponse::json(
                      R"({"tag_name":"v99.0.0","name":"Varnette 99","body":"- 更快的搜索",)"
                      R"("html_url":"https://example.org/releases/v99.0.0"})");
              });
}

// Finds the program's window, gives it `width` by 700 at the top left corner and returns its id,
// or an empty string when that did not succeed in time. `geometry` must not be null; it receives
// the last reading, even when the size was not reached.
QString placeProgramWindow(int width, QString* geometry) {
    // Two whole lines of the tool's shell output. For a width of 400 they are WIDTH=400 and
    // HEIGHT=700, and the closing line break keeps a height of 7000 from matching.
    const QString wanted = QStringLiteral("WIDTH=%1\nHEIGHT=700\n").arg(width);
    QString id;
    const bool placed = waitUntil(
        [&] {
            // The search prints an id per line and the first is taken. With no window the output
            // is empty, and splitting an empty text still gives one empty entry, so constFirst has
            // something to return. The anchored pattern skips windows whose title merely contains
            // the name.
            id = runTool(QStringLiteral("xdotool"),
                         {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                          QStringLiteral("--name"), QStringLiteral("^Varnette$")})
                     .trimmed()
                     .split(u'\n')
                     .constFirst();
            if (id.isEmpty()) {
                return false;
            }
            // Size and position are requested again at each try, since a request made while the
            // window is still being set up may not last.
            runTool(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), id,
                                                QString::number(width), QStringLiteral("700")});
            runTool(QStringLiteral("xdotool"),
                    {QStringLiteral("windowmove"), id, QStringLiteral("0"), QStringLiteral("0")});
            *geometry = runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"),
                                                            QStringLiteral("--shell"), id});
            return geometry->contains(wanted);
        },
        kStepLimitMs);
    // The id can be set although the size never matched, so it is returned only when the wait
    // succeeded.
    return placed ? id : QString();
}

} // namespace varnette::app::testing
