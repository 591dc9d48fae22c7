// What the program keeps of the screens a user has left. The program (the Release build, or the
// path given as the first argument) starts on the saved store of bench_startup (200 queued
// items, 1,000 favourites) in private folders, against the loopback fake site, with null audio
// output and an unlocked Secret Service of its own; it needs an X display, a D-Bus session and
// its accessibility bus (run it under dbus-run-session and xvfb-run, as scripts/test does).
// Playing, settled on the home page, its resident memory (VmRSS) and own heap (RssAnon) are
// read; then it is walked through every page, pop-over and panel as the walking program test
// walks it (the narrow layout, then the desktop one), brought back to the home page of the
// desktop layout, left idle, and read again. Target: both at most 20 MB above the first reading.
#include "tests/benchmarks/bench_library_store.h"
#include "tests/benchmarks/bench_process_support.h"
#include "tests/linux/loopback_play_site.h"
#include "tests/linux/program_walk.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <vector>

using namespace varnette::bench;
using varnette::app::testing::AccessibilityTree;
using varnette::app::testing::Screen;
using varnette::app::testing::Walker;
using varnette::app::testing::WalkStep;

namespace {

constexpr int kQueueItems = 200;
constexpr int kFavorites = 1000;
constexpr int kLimitMs = 60000;
// Long enough for a fresh start's late work (the covers, the first cache clean-up) to be done.
constexpr int kSettleMs = 15000;
// What a user leaves the window to, after the tour.
constexpr int kIdleMs = 40000;
constexpr double kTargetMb = 20;

QString playbackStatus(const QString& service) {
    return playerProperty(service, QStringLiteral("PlaybackStatus")).toString();
}

bool askUntil(const QString& service, const QString& method, const QString& status) {
    const QDBusMessage call =
        QDBusMessage::createMethodCall(service, QStringLiteral("/org/mpris/MediaPlayer2"),
                                       QStringLiteral("org.mpris.MediaPlayer2.Player"), method);
    return waitUntil(
        [&] {
            if (playbackStatus(service) == status) {
                return true;
            }
            QDBusConnection::sessionBus().call(call, QDBus::Block, 1000);
            return false;
        },
        kLimitMs);
}

// Runs the steps; false, saying which, when one did not show.
bool walk(Walker& walker, const std::vector<WalkStep>& steps) {
    for (const WalkStep& step : steps) {
        step.act(walker);
        Screen screen;
        if (!walker.waitFor(step.shows, &screen)) {
            std::fprintf(stderr, "step \"%s\" did not show; the screen:\n%s\n", step.what,
                         qPrintable(screen.describe()));
            return false;
        }
    }
    return true;
}

bool placed(int width) {
    QString geometry;
    if (varnette::app::testing::placeProgramWindow(width, &geometry).isEmpty()) {
        std::fprintf(stderr, "the window did not take %d by 700:\n%s\n", width,
                     qPrintable(geometry));
        return false;
    }
    return true;
}

void print(const char* what, const std::map<QByteArray, double>& figures) {
    std::printf("%-28s VmRSS %7.1f MB   RssAnon %7.1f MB   RssFile %7.1f MB\n", what,
                figures.at("VmRSS"), figures.at("RssAnon"), figures.at("RssFile"));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QString program =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(VARNETTE_PROGRAM);
    varnette::app::testing::LoopbackPlaySite site;
    const varnette::app::testing::WalkSite walkSite;
    varnette::app::testing::serveTheShellsPages(site.server, walkSite);
    SecretService secretService(QStringLiteral(VARNETTE_KEYRING_FIXTURE));
    AccessibilityTree tree;
    if (!tree.connected()) {
        std::fprintf(stderr, "no accessibility bus\n");
        return 1;
    }
    if (!secretService.start()) {
        return 1;
    }
    QTemporaryDir folder;
    QTemporaryDir shaderCache;
    QProcessEnvironment environment = programEnvironment(folder, site.origin(), shaderCache.path());
    // Qt's bridge asks for the accessibility bus at start; the tree started it already.
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    fillStore(folder.filePath(QStringLiteral("data/varnette")), kQueueItems, kFavorites, 1000);

    QProcess process;
    process.setProcessEnvironment(environment);
    if (!startQuietly(process, program)) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(program));
        return 1;
    }
    const auto fail = [&](const char* why) {
        std::fprintf(stderr, "%s\n", why);
        stop(process);
        secretService.stop();
        return 1;
    };
    if (!placed(1050)) {
        return fail("no window");
    }
    Walker walker(tree, {});
    Screen screen;
    if (!walker.waitFor(
            [](const Screen& shown) { return shown.button(QStringLiteral("打开播放页")); },
            &screen)) {
        return fail("the player bar never showed");
    }
    QString service;
    waitUntil(
        [&] {
            service =
                mprisName(process.processId(), QStringLiteral("org.mpris.MediaPlayer2.varnette"));
            return !service.isEmpty();
        },
        kLimitMs);
    if (service.isEmpty() ||
        !askUntil(service, QStringLiteral("Play"), QStringLiteral("Playing"))) {
        return fail("the program did not start playing");
    }
    waitMs(kSettleMs);
    const std::map<QByteArray, double> fresh = statusMb(process.processId());

    // The tour's own play step starts it again.
    if (!askUntil(service, QStringLiteral("Pause"), QStringLiteral("Paused"))) {
        return fail("the program did not pause");
    }
    // Each layout's walk starts on the home page, as after a start, and the tour ends there.
    const std::vector<WalkStep> desktopHome{
        {"the sidebar's home entry",
         {},
         [](Walker& sidebar) { sidebar.clickButton(QStringLiteral("首页")); },
         [](const Screen& shown) { return shown.pane(QStringLiteral("首页")); }}};
    // The narrow walk first: the desktop one leaves a collection on the profile branch, where
    // the narrow walk expects the profile itself.
    if (!placed(800) || !walk(walker, varnette::app::testing::narrowWalk(walkSite)) ||
        !placed(1050) || !walk(walker, desktopHome) ||
        !walk(walker, varnette::app::testing::desktopWalk(walkSite)) ||
        !walk(walker, desktopHome)) {
        return fail("the tour did not reach every screen");
    }
    if (!askUntil(service, QStringLiteral("Play"), QStringLiteral("Playing"))) {
        return fail("the program did not play after the tour");
    }
    waitMs(kIdleMs);
    const std::map<QByteArray, double> after = statusMb(process.processId());
    stop(process);
    secretService.stop();

    std::printf("program: %s\n", qPrintable(program));
    print("fresh start, playing:", fresh);
    print("after the tour, 40 s idle:", after);
    const double rss = after.at("VmRSS") - fresh.at("VmRSS");
    const double heap = after.at("RssAnon") - fresh.at("RssAnon");
    const bool rssMet = rss <= kTargetMb;
    const bool heapMet = heap <= kTargetMb;
    std::printf("kept by the tour: VmRSS %+.1f MB (target <= %.0f) %s   RssAnon %+.1f MB "
                "(target <= %.0f) %s\n",
                rss, kTargetMb, rssMet ? "ok" : "MISSED", heap, kTargetMb,
                heapMet ? "ok" : "MISSED");
    return rssMet && heapMet ? 0 : 1;
}
