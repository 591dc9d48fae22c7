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
#include <functional>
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

// One thing a user does and what it must show. `routes` are the router's pages it shows.
struct WalkStep {
    const char* what;
    QStringList routes;
    std::function<void(Walker&)> act;
    std::function<bool(const Screen&)> shows;
};

// The steps of the desktop shell (1050 by 700), in the order a user might take them; they end
// on the shell with the home branch left for the settings.
std::vector<WalkStep> desktopWalk();
// The steps of the narrow shell (800 by 700).
std::vector<WalkStep> narrowWalk();

// What the walk's pages ask the site for beyond a play: a signed-out account, three search hits
// and the search suggestions.
void serveTheShellsPages(fakes::FakeHttpServer& server);

// Finds the program's window and sizes it to `width` by 700 at the top left, again until it has
// that size (the program places its window itself once shown, which can come after a first
// request). Its id, or empty with `geometry` holding what it last had.
QString placeProgramWindow(int width, QString* geometry);

} // namespace varnette::app::testing
