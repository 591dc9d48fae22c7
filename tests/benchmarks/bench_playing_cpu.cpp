// What playing costs: the same audio played for a while by the program, by Strawberry (a general
// music player, when installed) and by bare mpv (`mpv --no-video --ao=null`, the floor), with
// the window shown and hidden (unmapped), and the program once more on a queue of 10,000 items
// with 10,000 favourites. The program plays the file's bytes from the loopback fake site (it
// plays nothing else); the others play the file itself. Null or fake audio output everywhere.
// Prints the CPU-seconds per minute of each (user and system time of the process and its
// threads, read from /proc), the resident memory and the own heap (RssAnon) at the end of the
// window, and the ratios against the targets; exits with 1 when one is missed, 2 when a run
// could not be made. Needs an X display and a D-Bus session (dbus-run-session, xvfb-run), and
// xdotool.
//   bench_playing_cpu [--seconds N] [--runs N] [--smaps] [PROGRAM]
// With --smaps, where each process's resident memory lies at the end of its window (from
// /proc/PID/smaps, summed by mapping: a file, the heap, anonymous maps) goes to standard error.
// Targets: the program shown at most Strawberry shown; the long queue at most 1.1 times the
// short one; resident memory at most Strawberry's; own heap at most 0.8 times Strawberry's.
#include "tests/benchmarks/bench_library_store.h"
#include "tests/benchmarks/bench_process_support.h"
#include "tests/linux/loopback_play_site.h"
#include "tests/platform/audio/wav_fixture.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace varnette::bench;
using namespace std::chrono_literals;

namespace {

constexpr int kLimitMs = 60000;
// Long enough for the window and the start before it; the site serves the same length.
constexpr auto kAudioLength = 120s;
// After playing starts: the audio cache's download and the first frames are done by then.
constexpr int kSettleMs = 5000;

struct Usage {
    double cpuSecondsPerMinute = -1;
    double rssMb = -1;
    double anonMb = -1;
};

// User plus system time of the process and all its threads, in seconds.
double cpuSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray text = stat.readAll();
    // The command name may hold spaces; the fields count from its closing parenthesis.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) {
        return -1;
    }
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool printSmaps = false;

// The largest holders of resident memory, by mapping, to standard error.
void reportSmaps(qint64 pid, const char* who) {
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!printSmaps || !smaps.open(QIODevice::ReadOnly)) {
        return;
    }
    struct Held {
        double rssKb = 0;
        double anonKb = 0;
    };
    std::map<QByteArray, Held> held;
    QByteArray mapping;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[0].contains('-') && !line.endsWith(" kB")) {
            mapping = fields.size() >= 6 ? fields[5] : QByteArray("[anonymous]");
        } else if (fields.size() == 3 && fields[0] == "Rss:") {
            held[mapping].rssKb += fields[1].toDouble();
        } else if (fields.size() == 3 && fields[0] == "Anonymous:") {
            held[mapping].anonKb += fields[1].toDouble();
        }
    }
    std::vector<std::pair<QByteArray, Held>> ordered(held.begin(), held.end());
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.second.rssKb > b.second.rssKb; });
    std::fprintf(stderr, "%s: resident memory by mapping (MB, of which anonymous)\n", who);
    for (size_t i = 0; i < ordered.size() && i < 14; ++i) {
        std::fprintf(stderr, "  %7.1f %7.1f  %s\n", ordered[i].second.rssKb / 1024,
                     ordered[i].second.anonKb / 1024, ordered[i].first.constData());
    }
}

// The window's CPU time per minute, and the memory at its end.
Usage measure(qint64 pid, int seconds) {
    const double before = cpuSeconds(pid);
    QElapsedTimer clock;
    clock.start();
    waitMs(seconds * 1000);
    const double spent = cpuSeconds(pid) - before;
    const double minutes = static_cast<double>(clock.elapsed()) / 60000.0;
    const std::map<QByteArray, double> memory = statusMb(pid);
    Usage usage;
    usage.cpuSecondsPerMinute = before < 0 ? -1 : spent / minutes;
    usage.rssMb = memory.count("VmRSS") ? memory.at("VmRSS") : -1;
    usage.anonMb = memory.count("RssAnon") ? memory.at("RssAnon") : -1;
    return usage;
}

// Unmaps every shown window of the process, as hiding it to the tray does.
bool hideWindows(qint64 pid) {
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--pid"), QString::number(pid)});
    search.waitForFinished(5000);
    const QList<QByteArray> ids = search.readAllStandardOutput().split('\n');
    bool any = false;
    for (const QByteArray& id : ids) {
        if (!id.trimmed().isEmpty()) {
            any = QProcess::execute(
                      QStringLiteral("xdotool"),
                      {QStringLiteral("windowunmap"), QString::fromLatin1(id.trimmed())}) == 0 ||
                  any;
        }
    }
    return any;
}

QString playbackStatus(const QString& service) {
    return playerProperty(service, QStringLiteral("PlaybackStatus")).toString();
}

// Waits until the process's media session says "Playing", asking it to play while it does not
// when `askToPlay`; then settles, hides the windows when asked, and measures.
std::optional<Usage> measurePlaying(QProcess& process, bool askToPlay, bool hidden, int seconds,
                                    const char* who) {
    QString service;
    // Playing, and still so a second later: a Play during the saved queue's restore is
    // overtaken by the restore's own pause, and is then asked again.
    int playingChecks = 0;
    const bool playing = waitUntil(
        [&] {
            if (service.isEmpty()) {
                service = mprisName(process.processId(), QStringLiteral("org.mpris.MediaPlayer2."));
                return false;
            }
            const QString status = playbackStatus(service);
            if (status == QStringLiteral("Playing")) {
                return ++playingChecks >= 10;
            }
            playingChecks = 0;
            if (askToPlay && status == QStringLiteral("Paused")) {
                QDBusConnection::sessionBus().call(
                    QDBusMessage::createMethodCall(
                        service, QStringLiteral("/org/mpris/MediaPlayer2"),
                        QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("Play")),
                    QDBus::Block, 1000);
            }
            return false;
        },
        kLimitMs);
    if (!playing) {
        std::fprintf(stderr, "%s did not start playing\n", qPrintable(process.program()));
        return std::nullopt;
    }
    waitMs(kSettleMs);
    if (hidden && !hideWindows(process.processId())) {
        std::fprintf(stderr, "%s showed no window to hide\n", qPrintable(process.program()));
        return std::nullopt;
    }
    waitMs(1000);
    const Usage usage = measure(process.processId(), seconds);
    reportSmaps(process.processId(), who);
    if (playbackStatus(service) != QStringLiteral("Playing")) {
        std::fprintf(stderr, "%s stopped playing during the window\n",
                     qPrintable(process.program()));
        return std::nullopt;
    }
    return usage;
}

std::optional<Usage> runProgram(const QString& program, const QString& siteOrigin,
                                const QString& shaderCache, int queueItems, int favorites,
                                bool hidden, int seconds) {
    QTemporaryDir folder;
    const QProcessEnvironment environment = programEnvironment(folder, siteOrigin, shaderCache);
    fillStore(folder.filePath(QStringLiteral("data/varnette")), queueItems, favorites, 1);
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!startQuietly(process, program)) {
        return std::nullopt;
    }
    const std::optional<Usage> usage = measurePlaying(process, true, hidden, seconds, "Varnette");
    stop(process);
    return usage;
}

std::optional<Usage> runStrawberry(const QString& file, const QString& shaderCache, bool hidden,
                                   int seconds) {
    QTemporaryDir folder;
    QProcessEnvironment environment = privateEnvironment(folder);
    environment.insert(QStringLiteral("MESA_SHADER_CACHE_DIR"), shaderCache);
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!startQuietly(process, QStringLiteral("strawberry"),
                      {QStringLiteral("--load"), file, QStringLiteral("--play")})) {
        return std::nullopt;
    }
    const std::optional<Usage> usage =
        measurePlaying(process, false, hidden, seconds, "Strawberry");
    stop(process);
    return usage;
}

std::optional<Usage> runMpv(const QString& file, int seconds) {
    QProcess process;
    if (!startQuietly(process, QStringLiteral("mpv"),
                      {QStringLiteral("--no-config"), QStringLiteral("--no-video"),
                       QStringLiteral("--ao=null"), file})) {
        return std::nullopt;
    }
    waitMs(kSettleMs);
    const Usage usage = measure(process.processId(), seconds);
    reportSmaps(process.processId(), "mpv");
    const bool stillPlaying = process.state() == QProcess::Running;
    stop(process);
    return stillPlaying ? std::optional(usage) : std::nullopt;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

struct Subject {
    const char* name;
    std::function<std::optional<Usage>()> run;
    std::vector<Usage> usages{};

    double cpu() const {
        std::vector<double> values;
        for (const Usage& usage : usages) {
            values.push_back(usage.cpuSecondsPerMinute);
        }
        return median(values);
    }
    double rss() const {
        std::vector<double> values;
        for (const Usage& usage : usages) {
            values.push_back(usage.rssMb);
        }
        return median(values);
    }
    double anon() const {
        std::vector<double> values;
        for (const Usage& usage : usages) {
            values.push_back(usage.anonMb);
        }
        return median(values);
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    int seconds = 60;
    int runs = 3;
    QString program = QStringLiteral(VARNETTE_PROGRAM);
    const QStringList arguments = application.arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--seconds") && i + 1 < arguments.size()) {
            seconds = arguments[++i].toInt();
        } else if (arguments[i] == QLatin1String("--runs") && i + 1 < arguments.size()) {
            runs = arguments[++i].toInt();
        } else if (arguments[i] == QLatin1String("--smaps")) {
            printSmaps = true;
        } else {
            program = arguments[i];
        }
    }
    if (seconds < 1 || runs < 1) {
        std::fprintf(stderr, "usage: bench_playing_cpu [--seconds N] [--runs N] [PROGRAM]\n");
        return 2;
    }

    QTemporaryDir audioFolder;
    const QString file = audioFolder.filePath(QStringLiteral("tone.wav"));
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(varnette::audio::test::makeWav(kAudioLength)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 2;
        }
    }
    varnette::app::testing::LoopbackPlaySite site;
    SecretService secretService(QStringLiteral(VARNETTE_KEYRING_FIXTURE));
    if (!secretService.start()) {
        return 2;
    }
    QTemporaryDir shaderCacheFolder;
    const QString shaderCache = shaderCacheFolder.path();
    const bool strawberry = !QStandardPaths::findExecutable(QStringLiteral("strawberry")).isEmpty();

    std::vector<Subject> subjects;
    subjects.push_back({"mpv --no-video --ao=null", [&] { return runMpv(file, seconds); }});
    if (strawberry) {
        subjects.push_back({"Strawberry, shown",
                            [&] { return runStrawberry(file, shaderCache, false, seconds); }});
        subjects.push_back({"Strawberry, hidden",
                            [&] { return runStrawberry(file, shaderCache, true, seconds); }});
    }
    subjects.push_back(
        {"Varnette, shown",
         [&] { return runProgram(program, site.origin(), shaderCache, 1, 0, false, seconds); }});
    subjects.push_back(
        {"Varnette, hidden",
         [&] { return runProgram(program, site.origin(), shaderCache, 1, 0, true, seconds); }});
    subjects.push_back({"Varnette, shown, 10,000 queued and liked", [&] {
                            return runProgram(program, site.origin(), shaderCache, 10000, 10000,
                                              false, seconds);
                        }});
    // Interleaved, so that a busier spell of the shared machine weighs on all alike.
    for (int run = 0; run < runs; ++run) {
        for (Subject& subject : subjects) {
            // Once more after a failed start: one hiccup of the loaded machine loses no subject.
            std::optional<Usage> usage = subject.run();
            if (!usage) {
                usage = subject.run();
            }
            if (usage) {
                subject.usages.push_back(*usage);
                std::fprintf(stderr, "run %d: %s: %.2f CPU-s/min, %.1f MB, heap %.1f MB\n", run + 1,
                             subject.name, usage->cpuSecondsPerMinute, usage->rssMb, usage->anonMb);
            }
        }
    }
    secretService.stop();

    bool complete = true;
    std::printf("%d s windows, median of %d runs\n", seconds, runs);
    for (const Subject& subject : subjects) {
        complete = complete && !subject.usages.empty();
        std::printf("%-42s %6.2f CPU-s/min   RSS %6.1f MB   heap %6.1f MB\n", subject.name,
                    subject.cpu(), subject.rss(), subject.anon());
    }
    if (!strawberry) {
        std::printf("Strawberry is not installed (apt-get install strawberry gstreamer1.0-libav): "
                    "no comparison with it\n");
    }
    const auto find = [&](const char* name) -> const Subject& {
        return *std::find_if(subjects.begin(), subjects.end(),
                             [&](const Subject& s) { return std::string(s.name) == name; });
    };
    bool met = true;
    const auto ratio = [&met](const char* what, double value, double target) {
        const bool ok = value <= target;
        met = met && ok;
        std::printf("%-50s %.2f (target <= %.2f) %s\n", what, value, target, ok ? "ok" : "MISSED");
    };
    const Subject& shown = find("Varnette, shown");
    const Subject& hidden = find("Varnette, hidden");
    const Subject& large = find("Varnette, shown, 10,000 queued and liked");
    const Subject& floor = subjects.front();
    std::printf("%-50s %.2f\n", "Varnette shown / mpv", shown.cpu() / floor.cpu());
    std::printf("%-50s %.2f\n", "Varnette hidden / mpv", hidden.cpu() / floor.cpu());
    ratio("CPU: 10,000 queued and liked / short queue", large.cpu() / shown.cpu(), 1.1);
    if (strawberry) {
        const Subject& peerShown = find("Strawberry, shown");
        const Subject& peerHidden = find("Strawberry, hidden");
        ratio("CPU shown: Varnette / Strawberry", shown.cpu() / peerShown.cpu(), 1.0);
        std::printf("%-50s %.2f\n", "CPU hidden: Varnette / Strawberry",
                    hidden.cpu() / peerHidden.cpu());
        ratio("resident memory shown: Varnette / Strawberry", shown.rss() / peerShown.rss(), 1.0);
        ratio("own heap shown: Varnette / Strawberry", shown.anon() / peerShown.anon(), 0.8);
    }
    if (!complete) {
        std::fprintf(stderr, "a subject has no complete run: its ratios mean nothing\n");
        return 2;
    }
    return met ? 0 : 1;
}
