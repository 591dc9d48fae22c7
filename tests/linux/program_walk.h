#pragma once

// The built program walked as a person walks it: what shows, read over the accessibility bus as a
// screen reader reads it, clicks and keys with xdotool, and the table of steps that reaches every
// page of the router and the shell's drop-down, pop-overs and panels, in the desktop layout and
// the narrow one.
#include "tests/fakes/fake_http_server.h"
#include "tests/linux/accessibility_tree.h"
#include "tests/linux/varnette_program_fixture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace varnette::app::testing {

inline constexpr int kStepLimitMs = 10000;
// How long a control must stay in place before it is clicked: longer than a few frames of a
// page's slide.
inline constexpr int kRestMs = 200;
inline constexpr int kPollMs = 40;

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
    // The controls a user presses or types into that show with no name, one line each.
    QStringList unnamedControls() const {
        static const QStringList pressable{
            QStringLiteral("push button"),   QStringLiteral("toggle button"),
            QStringLiteral("check box"),     QStringLiteral("radio button"),
            QStringLiteral("page tab"),      QStringLiteral("menu item"),
            QStringLiteral("text"),          QStringLiteral("entry"),
            QStringLiteral("password text"), QStringLiteral("list item"),
            QStringLiteral("slider"),        QStringLiteral("combo box"),
            QStringLiteral("link"),          QStringLiteral("spin button")};
        // The text a style draws inside a named combo box is a part of that control (it starts
        // at the combo's left edge and is no wider; a sheet that still slides moves them apart).
        const auto insideACombo = [this](const AccessibleNode& part) {
            return findNode(nodes,
                            [&](const AccessibleNode& node) {
                                return node.role == QLatin1String("combo box") &&
                                       !node.name.isEmpty() &&
                                       node.extents.x() == part.extents.x() &&
                                       node.extents.width() >= part.extents.width();
                            })
                .has_value();
        };
        QStringList unnamed;
        for (const AccessibleNode& node : nodes) {
            if (node.name.trimmed().isEmpty() && pressable.contains(node.role) &&
                !insideACombo(node)) {
                unnamed.append(node.toString());
            }
        }
        return unnamed;
    }
    // The control that holds the keyboard focus: the focus scopes around it say they hold it
    // too, and the tree lists parents before their children.
    std::optional<AccessibleNode> focused() const {
        for (auto node = nodes.crbegin(); node != nodes.crend(); ++node) {
            if (node->focused) {
                return *node;
            }
        }
        return std::nullopt;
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

inline const QString kList = QStringLiteral("list");
inline const QString kToolTip = QStringLiteral("tool tip");
inline const QString kText = QStringLiteral("text");
inline const QString kSlider = QStringLiteral("slider");

class Walker {
public:
    Walker(AccessibilityTree& tree, QString window)
        : m_tree(tree)
        , m_window(std::move(window)) {}

    Screen screen() const { return {m_tree.showingNodes(QStringLiteral("varnette"))}; }

    bool waitFor(const std::function<bool(const Screen&)>& shows, Screen* last,
                 int limitMs = kStepLimitMs) const {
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
            limitMs);
    }

    // Waits until `shows` has held for a rest.
    bool waitResting(const std::function<bool(const Screen&)>& shows) const {
        Screen now;
        QElapsedTimer resting;
        bool held = false;
        return waitFor(
            [&](const Screen& shown) {
                if (!shows(shown)) {
                    held = false;
                    return false;
                }
                if (!held) {
                    held = true;
                    resting.restart();
                }
                return resting.elapsed() >= kRestMs;
            },
            &now);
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
    // Presses Tab until the keyboard focus is on the control of that role and name; false when
    // a whole round of the window's controls never reaches it.
    bool tabTo(const QString& role, const QString& name) const {
        constexpr int kTabLimit = 60;
        for (int tabs = 0; tabs < kTabLimit; ++tabs) {
            const std::optional<AccessibleNode> before = screen().focused();
            press(QStringLiteral("Tab"));
            Screen now;
            // The bus tells the new focus a little after the key.
            waitFor(
                [&](const Screen& shown) {
                    const std::optional<AccessibleNode> focus = shown.focused();
                    return focus && (!before || focus->extents != before->extents ||
                                     focus->name != before->name);
                },
                &now);
            const std::optional<AccessibleNode> focus = now.focused();
            if (focus && focus->role == role && focus->name == name) {
                return true;
            }
        }
        return false;
    }
    // Drags across the middle of the window from right to left (`forward`) or back, as a
    // finger swipes between pages: its moves come a frame apart, as a hand's do, so that the
    // pager measures the swipe's speed from them instead of from one burst.
    static void swipe(bool forward, int width) {
        const int from = forward ? width * 3 / 4 : width / 4;
        const int to = forward ? width / 4 : width * 3 / 4;
        QStringList arguments{QStringLiteral("mousemove"), QString::number(from),
                              QStringLiteral("460"), QStringLiteral("mousedown"),
                              QStringLiteral("1")};
        constexpr int kMoves = 8;
        for (int move = 1; move <= kMoves; ++move) {
            arguments << QStringLiteral("sleep") << QStringLiteral("0.016")
                      << QStringLiteral("mousemove")
                      << QString::number(from + (to - from) * move / kMoves)
                      << QStringLiteral("460");
        }
        arguments << QStringLiteral("mouseup") << QStringLiteral("1");
        runTool(QStringLiteral("xdotool"), arguments);
    }
    // Holds the pointer down on the control until `shows`, as a long press does.
    bool longPress(const QString& role, const QString& name,
                   const std::function<bool(const Screen&)>& shows) const {
        Screen now;
        if (!waitFor([&](const Screen& shown) { return shown.has(role, name); }, &now)) {
            return false;
        }
        const QPoint at = now.find(role, name)->extents.center();
        runTool(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                 QStringLiteral("mousedown"), QStringLiteral("1")});
        const bool shown = waitFor(shows, &now);
        runTool(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
        return shown;
    }
    static void rightClickAt(QPoint at) {
        runTool(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                 QStringLiteral("click"), QStringLiteral("3")});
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

// One thing a user does and what it must show. `routes` are the router's pages it shows.
struct WalkStep {
    const char* what;
    QStringList routes;
    std::function<void(Walker&)> act;
    std::function<bool(const Screen&)> shows;
};

// What the site of a walk is like. Signed in, the account's pages show the account and its
// sign-out instead of the sign-in; the site offers a newer release once a step sets
// `releaseOffered` (before, none: the silent check at start finds nothing and stays silent).
struct WalkSite {
    bool signedIn = false;
    std::shared_ptr<std::atomic_bool> releaseOffered = std::make_shared<std::atomic_bool>(false);
};

// The steps of the desktop shell (1050 by 700), in the order a user might take them; they end
// on the shell with the home branch left for the settings.
std::vector<WalkStep> desktopWalk(const WalkSite& site);
// The steps of the narrow shell (800 by 700).
std::vector<WalkStep> narrowWalk(const WalkSite& site);

// The signed-in account's name.
inline const QString kAccountName = QStringLiteral("测试用户");

// What the walk's pages ask the site for beyond a play: the account (signed out, or signed in
// with an avatar), three search hits (a cover that loads, one the site does not have, none),
// the search suggestions and the latest release.
void serveTheShellsPages(fakes::FakeHttpServer& server, const WalkSite& site);

// Finds the program's window and sizes it to `width` by 700 at the top left, again until it has
// that size (the program places its window itself once shown, which can come after a first
// request). Its id, or empty with `geometry` holding what it last had.
QString placeProgramWindow(int width, QString* geometry);

} // namespace varnette::app::testing
