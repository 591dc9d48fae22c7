// The program on libraries of 1,000, 10,000 and 100,000 liked items, as a user meets them: every
// item with a cover of its own from a loopback image server (JPEG and PNG, 480 by 270 and 1,280
// by 720), a queue of 10,000 items beside them, the window at 1050 by 700. The program (the
// Release build, or the path given as the last argument) runs in private folders against the
// loopback fake site, with null audio output and an unlocked Secret Service of its own; it
// needs an X display with the damage extension, a D-Bus session and its accessibility bus, and
// xdotool (run it under dbus-run-session and xvfb-run, as scripts/test does).
//   bench_library_scale [--rounds N] [--likes N] [--trace] [--shots FOLDER] [PROGRAM]
// --trace sends each step's frames to standard error, in milliseconds from its click; --shots
// saves the screen as each step settled , to see what was measured.
// Frames are the X server's damage reports on the window. The controls' places are read once
// over the accessibility bus from a start of their own; the measured starts run without it, as
// a user's do, and are driven by pointer and wheel alone. Measured on each library, medians
// over the rounds:
// - the favourites page's open from the sidebar, click to settled (the last frame before 3 s
//   without one: its covers drawn), and the longest frame gap while it opens (up to its first
//   second without a frame);
// - a like and an unlike of the current item from the player bar, click to the frame that
//   first draws the heart as it stays;
// - the desktop player page's first open and three later ones: the longest frame gap of each;
// - the own heap (RssAnon) after the above;
// and on 10,000: 60 wheel notches over the favourites page, then over the queue panel: the
// frames delivered and the longest gap.
// Targets: the favourites page scrolled delivers at least 0.8 times the queue panel's frames,
// with no gap over 100 ms; its open at 100,000 at most 1.2 times that at 1,000, with no gap over
// 100 ms; a like and an unlike at 100,000 at most 1.2 times those at 1,000; the player page's
// first open with no gap longer than twice the longest of its later opens; at most 0.6 KB of
// own heap per liked item (at 100,000 less at 1,000, over 99,000). Exits with 1 when one is
// missed, 2 when a run could not be made.
#include "tests/benchmarks/bench_frame_watcher.h"
#include "tests/benchmarks/bench_library_store.h"
#include "tests/benchmarks/bench_process_support.h"
#include "tests/fakes/cover_image_server.h"
#include "tests/linux/loopback_play_site.h"
#include "tests/linux/program_walk.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <vector>

using namespace varnette::bench;
using varnette::app::testing::AccessibilityTree;
using varnette::app::testing::Screen;
using varnette::app::testing::Walker;
using namespace std::chrono_literals;

namespace {

constexpr int kQueueItems = 10000;
constexpr int kWindowWidth = 1050;
constexpr int kScrollLiked = 10000;
constexpr int kWheelNotches = 60;
constexpr int kWheelDelayMs = 50;
constexpr int kLaterPlayerOpens = 3;
constexpr auto kStartLimit = 120s;
constexpr auto kStepLimit = 60s;
// No frame for this long: what the click started has been drawn.
constexpr auto kQuiet = 1000ms;
// A page is settled when its covers are drawn, which may take seconds without a frame.
constexpr auto kPageQuiet = 3000ms;
// Long enough for a button's tooltip to show before the click, so that it is not drawn after.
constexpr auto kHoverQuiet = 1500ms;

const std::vector<int> kLibraries{1000, 10000, 100000};

double ms(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

// The controls a run uses, in screen coordinates.
struct Places {
    QRect likedEntry;
    QRect likeButton;
    QRect queueButton;
    QRect openPlayer;
    QRect collapsePlayer;
    QRect favoritesList;
    QRect queueList;
};

// Runs xdotool while this thread's event loop goes on serving the fake site.
void xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    while (!tool.waitForFinished(0) && tool.state() != QProcess::NotRunning) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        QThread::msleep(1);
    }
}

void movePointer(QPoint to) {
    xdotool({QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())});
}

// Waits until the frames since `since` show what was asked (`drawn`, when given) and then none
// came for `quiet`; those frames, or none when `limit` passed first.
std::optional<std::vector<Frame>>
settle(const FrameWatcher& frames, Clock::time_point since, Clock::duration quiet = kQuiet,
       Clock::duration limit = kStepLimit,
       const std::function<bool(const std::vector<Frame>&)>& drawn = {}) {
    bool shown = !drawn;
    while (Clock::now() - since < limit) {
        shown = shown || drawn(frames.framesSince(since));
        const Clock::time_point last = std::max(frames.lastFrame(), since);
        if (shown && Clock::now() - last >= quiet) {
            return frames.framesSince(since);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return std::nullopt;
}

// What a click draws: at least one frame.
bool anyFrame(const std::vector<Frame>& frames) {
    return !frames.empty();
}

// With --trace, each step's frames go to standard error as milliseconds from its start; with
// --shots, the screen as each step settled goes to that folder.
bool tracing = false;
QString shotsFolder;
int shots = 0;

void trace(FrameWatcher& watcher, const char* step, const std::vector<Frame>& frames,
           Clock::time_point since) {
    if (!shotsFolder.isEmpty()) {
        watcher.grab({kWindowWidth, 700})
            .save(QStringLiteral("%1/%2 %3.png")
                      .arg(shotsFolder)
                      .arg(++shots, 3, 10, QLatin1Char('0'))
                      .arg(QString::fromUtf8(step)));
    }
    if (!tracing) {
        return;
    }
    // The click's time on the monotonic clock, as perf's -k CLOCK_MONOTONIC stamps samples.
    std::fprintf(stderr, "%s at %.3f s:", step,
                 std::chrono::duration<double>(since.time_since_epoch()).count());
    for (const Frame& frame : frames) {
        std::fprintf(stderr, " %.0f", ms(frame.at - since));
    }
    std::fprintf(stderr, "\n");
}

double settledMs(const std::vector<Frame>& frames, Clock::time_point since) {
    return frames.empty() ? 0 : ms(frames.back().at - since);
}

// The longest waits for a frame from `since` on, over the drawing that the action started: up
// to the first spell of kQuiet without a frame after the first frame. `held` counts only the
// waits through which the program's main thread was out of its event loop's wait at least half
// the time (running, waiting for a core or for another thread): a cover that comes in late
// while the program idles kept no one waiting.
struct Gaps {
    double longestMs = 0;
    double heldMs = 0;
};

Gaps gapsOf(const std::vector<Frame>& frames, Clock::time_point since,
            std::pair<qint64, qint64> sinceSamples) {
    Gaps gaps;
    Frame previous{since, 0, sinceSamples.first, sinceSamples.second};
    for (const Frame& frame : frames) {
        const double gap = ms(frame.at - previous.at);
        if (previous.at != since && gap >= ms(kQuiet)) {
            break;
        }
        const qint64 taken = frame.samples - previous.samples;
        const qint64 out = frame.outOfLoop - previous.outOfLoop;
        gaps.longestMs = std::max(gaps.longestMs, gap);
        if (taken > 0 && 2 * out >= taken) {
            gaps.heldMs = std::max(gaps.heldMs, gap);
        }
        previous = frame;
    }
    return gaps;
}

Gaps longest(const Gaps& a, const Gaps& b) {
    return {std::max(a.longestMs, b.longestMs), std::max(a.heldMs, b.heldMs)};
}

struct Click {
    double settledMs = -1;
    Gaps gaps;
    std::vector<Frame> frames;
    Clock::time_point at;
};

// Rests the pointer on `place` until the window is still, then clicks and waits until it is
// still again.
std::optional<Click> clickAndSettle(FrameWatcher& frames, QRect place, const char* step,
                                    Clock::duration quiet = kQuiet) {
    movePointer(place.center());
    if (!settle(frames, Clock::now(), kHoverQuiet)) {
        return std::nullopt;
    }
    Click click;
    const std::pair<qint64, qint64> samples = frames.samples();
    click.at = Clock::now();
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    const std::optional<std::vector<Frame>> shown =
        settle(frames, click.at, quiet, kStepLimit, anyFrame);
    if (!shown) {
        return std::nullopt;
    }
    click.frames = *shown;
    trace(frames, step, click.frames, click.at);
    click.settledMs = settledMs(click.frames, click.at);
    click.gaps = gapsOf(click.frames, click.at, samples);
    return click;
}

// Click to the first frame whose heart looks as it stays; none when it did not change.
std::optional<double> toggleLike(FrameWatcher& frames, QRect heart, QPoint windowOrigin,
                                 const char* step) {
    frames.setProbe(heart.translated(-windowOrigin));
    movePointer(heart.center());
    if (!settle(frames, Clock::now(), kHoverQuiet)) {
        return std::nullopt;
    }
    const quint64 before = frames.readProbe();
    const Clock::time_point at = Clock::now();
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    const std::optional<std::vector<Frame>> shown =
        settle(frames, at, kQuiet, kStepLimit, [before](const std::vector<Frame>& drawn) {
            return std::any_of(drawn.begin(), drawn.end(),
                               [before](const Frame& frame) { return frame.probe != before; });
        });
    const quint64 after = frames.readProbe();
    frames.setProbe({});
    if (shown) {
        trace(frames, step, *shown, at);
    }
    if (!shown || after == before) {
        return std::nullopt;
    }
    for (const Frame& frame : *shown) {
        if (frame.probe == after) {
            return ms(frame.at - at);
        }
    }
    return std::nullopt;
}

// The place of the showing object once it has stood still for a while (a page that slides in
// moves its controls); the lowest of several of that name.
std::optional<QRect> restingPlace(const Walker& walker, const QString& role, const QString& name) {
    QRect before;
    Clock::time_point since = Clock::now();
    Screen screen;
    const bool still = walker.waitFor(
        [&](const Screen& shown) {
            QRect place;
            for (const auto& node : shown.nodes) {
                const bool named =
                    name.endsWith(u'…') ? node.name.startsWith(name.chopped(1)) : node.name == name;
                if (node.role == role && named && node.extents.y() >= place.y()) {
                    place = node.extents;
                }
            }
            if (place != before) {
                before = place;
                since = Clock::now();
            }
            return !place.isEmpty() && Clock::now() - since >= 300ms;
        },
        &screen);
    if (!still) {
        std::fprintf(stderr, "no resting %s \"%s\"; the screen:\n%s\n", qPrintable(role),
                     qPrintable(name), qPrintable(screen.describe()));
        return std::nullopt;
    }
    return before;
}

// Where the window's top left lies on the screen.
QPoint windowOrigin(const QString& window) {
    const QString geometry = varnette::app::testing::runTool(
        QStringLiteral("xdotool"),
        {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    const auto value = [&](const char* name) {
        const QRegularExpression line(QStringLiteral("^%1=(-?\\d+)$").arg(QLatin1String(name)),
                                      QRegularExpression::MultilineOption);
        return line.match(geometry).captured(1).toInt();
    };
    return {value("X"), value("Y")};
}

class Session {
public:
    Session(QString program, QString siteOrigin, QString shaderCache,
            const varnette::fakes::CoverImageServer& covers)
        : m_program(std::move(program))
        , m_siteOrigin(std::move(siteOrigin))
        , m_shaderCache(std::move(shaderCache))
        , m_covers(covers) {}

    // Starts the program on a fresh store of `liked` items and places its window; its X id.
    QString start(int liked, bool accessible) {
        m_folder.emplace();
        // The favourites follow the queue's items, so that every row's cover is its own.
        fillStore(m_folder->filePath(QStringLiteral("data/varnette")), kQueueItems, liked,
                  kQueueItems, [this](int n) { return m_covers.coverUrl(n); });
        QProcessEnvironment environment =
            programEnvironment(*m_folder, m_siteOrigin, m_shaderCache);
        if (accessible) {
            environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"),
                               QStringLiteral("1"));
        }
        m_process.setProcessEnvironment(environment);
        if (!startQuietly(m_process, m_program)) {
            std::fprintf(stderr, "cannot start %s\n", qPrintable(m_program));
            return {};
        }
        // A large store may keep the first map waiting longer than a placement's patience.
        const bool mapped = waitUntil(
            [] {
                return !varnette::app::testing::runTool(
                            QStringLiteral("xdotool"),
                            {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                             QStringLiteral("--name"), QStringLiteral("^Varnette$")})
                            .trimmed()
                            .isEmpty();
            },
            static_cast<int>(ms(kStartLimit)));
        QString geometry;
        const QString window =
            mapped ? varnette::app::testing::placeProgramWindow(kWindowWidth, &geometry)
                   : QString();
        if (window.isEmpty()) {
            std::fprintf(stderr, "the window did not show at %d by 700:\n%s\n", kWindowWidth,
                         qPrintable(geometry));
            end();
        }
        return window;
    }

    // Waits until the media session names the restored item.
    bool restored() {
        QString service;
        return waitUntil(
            [&] {
                if (service.isEmpty()) {
                    service = mprisName(m_process.processId(),
                                        QStringLiteral("org.mpris.MediaPlayer2.varnette"));
                    return false;
                }
                return restoredTitleShown(service);
            },
            static_cast<int>(ms(kStartLimit)));
    }

    qint64 pid() const { return m_process.processId(); }

    void end() {
        stop(m_process);
        m_folder.reset();
    }

private:
    QString m_program;
    QString m_siteOrigin;
    QString m_shaderCache;
    const varnette::fakes::CoverImageServer& m_covers;
    std::optional<QTemporaryDir> m_folder;
    QProcess m_process;
};

// Reads the controls' places over the accessibility bus, walking to each once.
std::optional<Places> readPlaces(Session& session) {
    AccessibilityTree tree;
    if (!tree.connected()) {
        std::fprintf(stderr, "no accessibility bus\n");
        return std::nullopt;
    }
    if (session.start(kLibraries.front(), true).isEmpty()) {
        return std::nullopt;
    }
    Walker walker(tree, {});
    const QString button = QStringLiteral("push button");
    const QString list = QStringLiteral("list");
    Places places;
    const auto read = [&](QRect* place, const QString& role, const char* name) {
        const std::optional<QRect> found = restingPlace(walker, role, QString::fromUtf8(name));
        *place = found.value_or(QRect());
        return found.has_value();
    };
    Screen screen;
    const bool found =
        read(&places.openPlayer, button, "打开播放页") &&
        read(&places.likeButton, button, "我喜欢") &&
        read(&places.queueButton, button, "播放队列") &&
        read(&places.likedEntry, button, "喜欢…") && walker.clickButton(QStringLiteral("喜欢…")) &&
        read(&places.favoritesList, list, "歌曲") &&
        walker.clickButton(QStringLiteral("播放队列")) &&
        read(&places.queueList, list, "播放队列") &&
        walker.clickButton(QStringLiteral("播放队列")) &&
        walker.waitFor(
            [](const Screen& shown) {
                return !shown.has(QStringLiteral("list"), QStringLiteral("播放队列"));
            },
            &screen) &&
        walker.clickButton(QStringLiteral("打开播放页")) &&
        read(&places.collapsePlayer, button, "收起播放页");
    session.end();
    return found ? std::optional(places) : std::nullopt;
}

struct Scroll {
    int frames = 0;
    Gaps gaps;
    double spanMs = -1;
};

// Wheel notches down over `list` from its top, the pointer resting there first.
std::optional<Scroll> scroll(FrameWatcher& frames, QRect list, const char* step) {
    movePointer(list.center());
    if (!settle(frames, Clock::now(), kHoverQuiet)) {
        return std::nullopt;
    }
    const std::pair<qint64, qint64> samples = frames.samples();
    const Clock::time_point at = Clock::now();
    xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(kWheelNotches),
             QStringLiteral("--delay"), QString::number(kWheelDelayMs), QStringLiteral("5")});
    const std::optional<std::vector<Frame>> shown =
        settle(frames, at, kQuiet, kStepLimit, anyFrame);
    if (!shown) {
        return std::nullopt;
    }
    trace(frames, step, *shown, at);
    return Scroll{static_cast<int>(shown->size()), gapsOf(*shown, at, samples),
                  settledMs(*shown, at)};
}

struct Figures {
    double openMs = -1;
    Gaps openGaps;
    std::vector<double> likeMs;
    std::vector<double> unlikeMs;
    Gaps playerFirstGaps;
    // The longest of the later opens'.
    Gaps playerLaterGaps;
    double heapMb = -1;
    std::optional<Scroll> favoritesScroll;
    std::optional<Scroll> queueScroll;
};

std::optional<Figures> measure(Session& session, const Places& places, int liked, int likes) {
    const QString window = session.start(liked, false);
    if (window.isEmpty()) {
        return std::nullopt;
    }
    const QPoint origin = windowOrigin(window);
    FrameWatcher frames(window.toUInt(), session.pid());
    const auto fail = [&](const char* why) {
        std::fprintf(stderr, "%d liked: %s\n", liked, why);
        session.end();
        return std::nullopt;
    };
    if (!frames.watching()) {
        return fail("the display has no damage extension");
    }
    if (!session.restored() || !settle(frames, Clock::now(), 2s, kStartLimit)) {
        return fail("no restored item, or the window never came to rest");
    }
    Figures figures;
    const std::optional<Click> open =
        clickAndSettle(frames, places.likedEntry, "favourites page open", kPageQuiet);
    if (!open) {
        return fail("the favourites page did not settle");
    }
    figures.openMs = open->settledMs;
    figures.openGaps = open->gaps;
    for (int round = 0; round < likes; ++round) {
        const std::optional<double> like = toggleLike(frames, places.likeButton, origin, "like");
        const std::optional<double> unlike =
            toggleLike(frames, places.likeButton, origin, "unlike");
        if (!like || !unlike) {
            return fail("the player bar's heart did not change");
        }
        figures.likeMs.push_back(*like);
        figures.unlikeMs.push_back(*unlike);
    }
    for (int opening = 0; opening <= kLaterPlayerOpens; ++opening) {
        const std::optional<Click> shown =
            clickAndSettle(frames, places.openPlayer, "player page open", kPageQuiet);
        if (!shown || !clickAndSettle(frames, places.collapsePlayer, "player page collapse")) {
            return fail("the player page did not open and collapse");
        }
        if (opening == 0) {
            figures.playerFirstGaps = shown->gaps;
        } else {
            figures.playerLaterGaps = longest(figures.playerLaterGaps, shown->gaps);
        }
    }
    const std::map<QByteArray, double> memory = statusMb(session.pid());
    figures.heapMb = memory.count("RssAnon") ? memory.at("RssAnon") : -1;
    if (liked == kScrollLiked) {
        // Back on the favourites page, left at its top; then the queue panel over it, which
        // opens at the current item, the queue's first.
        figures.favoritesScroll = scroll(frames, places.favoritesList, "favourites page scroll");
        if (!figures.favoritesScroll ||
            !clickAndSettle(frames, places.queueButton, "queue panel open")) {
            return fail("the favourites page did not scroll, or the queue panel did not open");
        }
        figures.queueScroll = scroll(frames, places.queueList, "queue panel scroll");
        if (!figures.queueScroll) {
            return fail("the queue panel did not scroll");
        }
    }
    session.end();
    return figures;
}

struct Verdict {
    bool met = true;

    void ratio(const char* what, double value, double target, bool atMost = true) {
        const bool ok = atMost ? value <= target : value >= target;
        met = met && ok;
        std::printf("  %-62s %7.2f (target %s %.2f) %s\n", what, value,
                    atMost ? "<=" : ">=", target, ok ? "ok" : "MISSED");
    }
    void gap(const char* what, double value, double target) {
        const bool ok = value <= target;
        met = met && ok;
        std::printf("  %-62s %7.1f ms (target <= %.0f) %s\n", what, value, target,
                    ok ? "ok" : "MISSED");
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    int rounds = 1;
    int likes = 3;
    QString program = QStringLiteral(VARNETTE_PROGRAM);
    const QStringList arguments = application.arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--rounds") && i + 1 < arguments.size()) {
            rounds = arguments[++i].toInt();
        } else if (arguments[i] == QLatin1String("--trace")) {
            tracing = true;
        } else if (arguments[i] == QLatin1String("--shots") && i + 1 < arguments.size()) {
            shotsFolder = arguments[++i];
        } else if (arguments[i] == QLatin1String("--likes") && i + 1 < arguments.size()) {
            likes = arguments[++i].toInt();
        } else {
            program = arguments[i];
        }
    }
    if (rounds < 1 || likes < 1) {
        std::fprintf(stderr, "usage: bench_library_scale [--rounds N] [--likes N] [--trace] "
                             "[--shots FOLDER] [PROGRAM]\n");
        return 2;
    }
    varnette::app::testing::LoopbackPlaySite site;
    const varnette::app::testing::WalkSite walkSite;
    varnette::app::testing::serveTheShellsPages(site.server, walkSite);
    const varnette::fakes::CoverImageServer covers;
    SecretService secretService(QStringLiteral(VARNETTE_KEYRING_FIXTURE));
    if (!secretService.start()) {
        return 2;
    }
    // Shared by every start, as the user's cache folder keeps the compiled shaders; the walk
    // that reads the places warms it.
    QTemporaryDir shaderCache;
    Session session(program, site.origin(), shaderCache.path(), covers);
    const std::optional<Places> places = readPlaces(session);
    if (!places) {
        secretService.stop();
        return 2;
    }
    std::map<int, std::vector<Figures>> runs;
    for (int round = 0; round < rounds; ++round) {
        for (const int liked : kLibraries) {
            // Once more after a failed start: one hiccup of the loaded machine loses no library.
            std::optional<Figures> figures = measure(session, *places, liked, likes);
            if (!figures) {
                figures = measure(session, *places, liked, likes);
            }
            if (!figures) {
                continue;
            }
            std::fprintf(stderr,
                         "round %d, %d liked: open %.0f ms (gap %.0f held, %.0f in all), like "
                         "%.0f, unlike %.0f ms, player page gap %.0f first, %.0f later (in all "
                         "%.0f and %.0f), heap %.1f MB\n",
                         round + 1, liked, figures->openMs, figures->openGaps.heldMs,
                         figures->openGaps.longestMs, median(figures->likeMs),
                         median(figures->unlikeMs), figures->playerFirstGaps.heldMs,
                         figures->playerLaterGaps.heldMs, figures->playerFirstGaps.longestMs,
                         figures->playerLaterGaps.longestMs, figures->heapMb);
            runs[liked].push_back(*figures);
        }
    }
    secretService.stop();
    std::printf("program: %s, %d rounds, %d likes and unlikes each, %d covers served\n",
                qPrintable(program), rounds, likes, covers.served());
    for (const int liked : kLibraries) {
        if (runs[liked].empty()) {
            std::fprintf(stderr, "no complete run on %d liked items: the ratios mean nothing\n",
                         liked);
            return 2;
        }
    }
    const auto of = [&](int liked, auto field) {
        std::vector<double> values;
        for (const Figures& figures : runs[liked]) {
            values.push_back(field(figures));
        }
        return median(values);
    };
    const auto openMs = [](const Figures& f) { return f.openMs; };
    const auto openGap = [](const Figures& f) { return f.openGaps.heldMs; };
    const auto openAnyGap = [](const Figures& f) { return f.openGaps.longestMs; };
    const auto likeMs = [](const Figures& f) { return median(f.likeMs); };
    const auto unlikeMs = [](const Figures& f) { return median(f.unlikeMs); };
    const auto firstGap = [](const Figures& f) { return f.playerFirstGaps.heldMs; };
    const auto laterGap = [](const Figures& f) { return f.playerLaterGaps.heldMs; };
    const auto firstAnyGap = [](const Figures& f) { return f.playerFirstGaps.longestMs; };
    const auto laterAnyGap = [](const Figures& f) { return f.playerLaterGaps.longestMs; };
    const auto heap = [](const Figures& f) { return f.heapMb; };
    std::printf("frame gaps in ms: held (the main thread out of its event loop), then any\n");
    std::printf("%-8s %9s %15s %9s %9s %15s %15s %9s\n", "liked", "open ms", "open gaps", "like ms",
                "unlike ms", "player 1st gaps", "later gaps", "heap MB");
    for (const int liked : kLibraries) {
        std::printf("%-8d %9.1f %7.1f %7.1f %9.1f %9.1f %7.1f %7.1f %7.1f %7.1f %9.1f\n", liked,
                    of(liked, openMs), of(liked, openGap), of(liked, openAnyGap), of(liked, likeMs),
                    of(liked, unlikeMs), of(liked, firstGap), of(liked, firstAnyGap),
                    of(liked, laterGap), of(liked, laterAnyGap), of(liked, heap));
    }
    const int small = kLibraries.front();
    const int large = kLibraries.back();
    Verdict verdict;
    const Figures& scrolled = runs[kScrollLiked].front();
    std::vector<double> favoriteFrames, queueFrames, favoriteGaps;
    for (const Figures& figures : runs[kScrollLiked]) {
        favoriteFrames.push_back(figures.favoritesScroll->frames);
        queueFrames.push_back(figures.queueScroll->frames);
        favoriteGaps.push_back(figures.favoritesScroll->gaps.heldMs);
    }
    std::printf("scrolling %d notches over %d: favourites page %.0f frames in %.0f ms, longest "
                "gap %.1f ms held (%.1f in all); queue panel %.0f frames in %.0f ms, longest gap "
                "%.1f ms held (%.1f in all)\n",
                kWheelNotches, kScrollLiked, median(favoriteFrames),
                scrolled.favoritesScroll->spanMs, median(favoriteGaps),
                scrolled.favoritesScroll->gaps.longestMs, median(queueFrames),
                scrolled.queueScroll->spanMs, scrolled.queueScroll->gaps.heldMs,
                scrolled.queueScroll->gaps.longestMs);
    verdict.ratio("scroll frames: favourites page / queue panel",
                  median(favoriteFrames) / median(queueFrames), 0.8, false);
    verdict.gap("scroll: the favourites page's longest held frame gap", median(favoriteGaps), 100);
    verdict.ratio("favourites page open: 100,000 / 1,000", of(large, openMs) / of(small, openMs),
                  1.2);
    for (const int liked : kLibraries) {
        const QByteArray what = QStringLiteral("favourites page open: longest held frame gap at %1")
                                    .arg(liked)
                                    .toUtf8();
        verdict.gap(what.constData(), of(liked, openGap), 100);
    }
    verdict.ratio("like from the player bar: 100,000 / 1,000",
                  of(large, likeMs) / of(small, likeMs), 1.2);
    verdict.ratio("unlike from the player bar: 100,000 / 1,000",
                  of(large, unlikeMs) / of(small, unlikeMs), 1.2);
    for (const int liked : kLibraries) {
        const QByteArray what =
            QStringLiteral("player page first open: longest held gap / twice later's, at %1")
                .arg(liked)
                .toUtf8();
        verdict.ratio(what.constData(), of(liked, firstGap) / (2 * of(liked, laterGap)), 1.0);
    }
    const double perItemKb = (of(large, heap) - of(small, heap)) * 1024 / (large - small);
    verdict.ratio("own heap per liked item, KB", perItemKb, 0.6);
    return verdict.met ? 0 : 1;
}
