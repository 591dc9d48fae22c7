// The queue side panel against the collection page, on a queue and a collection of the same
// size: the panel's first frame after opening, the frame times of both lists while scrolled a
// step at a time, and the own heap (RssAnon) before opening, while open and after closing.
// The shader cache starts empty, so the first open compiles what a first run would. The
// collection's covers do not load here: one rounded cover stands for the player bar's, which
// puts the texture atlas and the blended texture's shaders in place as in the program; with
// --no-cover the panel's shadow makes them.
// Needs X (run under xvfb-run); prints the figures beside the targets and exits with 1 when it
// misses one.
//
//   bench_queue_panel [--items N] [--rounds N] [--steps N] [--no-cover]
#include "app/common/components/image_rounding.h"
#include "app/common/screen_container.h"
#include "app/feature/player/ui/player_bridge.h"
#include "app/scene_graph_memory.h"
#include "tests/support/quick_item_search.h"

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <vector>

namespace {

constexpr double kFirstFrameTargetMs = 150.0;
constexpr double kScrollRatioTarget = 1.2;
// Own heap an open and close of the panel may keep, after the first open.
constexpr double kKeptHeapTargetMb = 5.0;

// The scene: the collection page over the window, the queue panel's opener and the overlay
// host as the shell has them, and the few calls the measurement needs.
constexpr const char* kScene = R"QML(
import QtQuick
import Varnette
import VarnetteTest.Library

Window {
    id: window
    width: 1200
    height: 800
    visible: true
    color: Theme.scheme.surface

    Item {
        anchors.fill: parent

        Loader {
            id: pageLoader
            anchors.fill: parent
            active: false
            sourceComponent: DesktopFavoriteCollectionPage {
                route: ({ pathParameters: ({ collectionId: "bench_collection" }) })
            }
        }
        Item {
            id: card
            x: 160
            y: 12
            width: parent.width - x - 12
            height: parent.height - y - 84
        }
        // The playing item's cover, as the player bar shows it.
        Image {
            id: cover
            x: 12
            y: parent.height - 60
            width: 48
            height: 48
        }
        DesktopPlayerQueuePanel { id: queuePanel }
        OverlayHost { id: host }
    }

    function openPage(count) {
        LibraryFixture.start()
        LibraryFixture.seedCollection("bench_collection", "基准", count)
        DesktopSidePanels.host = card
        pageLoader.active = true
    }
    function shownRows(list) {
        let rows = 0
        const items = list.contentItem.children
        for (let i = 0; i < items.length; ++i)
            if (items[i].visible && items[i].index !== undefined)
                ++rows
        return rows
    }
    function playAll(list) {
        const items = list.contentItem.children
        for (let i = 0; i < items.length; ++i) {
            if (items[i].objectName === "collectionRow" && items[i].index === 0) {
                items[i].playRequested(0)
                return
            }
        }
    }
    function showCover(url) { cover.source = url }
    function coverShown() { return cover.status === Image.Ready }
    function queueCount() { return Player.queue.count }
    function togglePanel() { queuePanel.toggle() }
    function panelActive() { return DesktopSidePanels.isActive(queuePanel.tag) }
}
)QML";

double rssAnonMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QString text = QString::fromLatin1(status.readAll());
    const auto match = QRegularExpression(QStringLiteral("RssAnon:\\s+(\\d+) kB")).match(text);
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : 0;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double percentile90(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[(values.size() * 9) / 10];
}

// Times the window's frames: from the update request the render loop answers to the end of
// the frame, on the GUI thread (the basic render loop).
class FrameClock : public QObject {
public:
    explicit FrameClock(QQuickWindow* window)
        : m_window(window) {
        m_clock.start();
        window->installEventFilter(this);
        connect(
            window, &QQuickWindow::afterFrameEnd, this,
            [this] {
                m_lastFrameMs = nowMs() - m_requestedAt;
                ++m_frames;
            },
            Qt::DirectConnection);
    }

    double nowMs() const { return m_clock.nsecsElapsed() / 1e6; }
    int frames() const { return m_frames; }
    double lastFrameMs() const { return m_lastFrameMs; }
    double lastFrameEndMs() const { return m_requestedAt + m_lastFrameMs; }

    // Runs the event loop until `done` holds; false when the deadline passes first.
    static bool waitFor(const std::function<bool()>& done, int deadlineMs = 10000) {
        QElapsedTimer deadline;
        deadline.start();
        while (!done()) {
            if (deadline.elapsed() > deadlineMs) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

    bool waitNextFrame() {
        const int before = m_frames;
        m_window->update();
        return waitFor([&] { return m_frames > before; });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::UpdateRequest) {
            m_requestedAt = nowMs();
        }
        return false;
    }

private:
    QQuickWindow* m_window;
    QElapsedTimer m_clock;
    double m_requestedAt = 0;
    double m_lastFrameMs = 0;
    int m_frames = 0;
};

QVariant call(QObject* scene, const char* function, const QVariant& argument = {}) {
    QVariant result;
    if (argument.isValid()) {
        QMetaObject::invokeMethod(scene, function, Q_RETURN_ARG(QVariant, result),
                                  Q_ARG(QVariant, argument));
    } else {
        QMetaObject::invokeMethod(scene, function, Q_RETURN_ARG(QVariant, result));
    }
    return result;
}

QObject* listNamed(QQuickWindow* window, QStringView objectName) {
    return varnette::testing::findItemNamed(window->contentItem(), objectName);
}

struct StepCosts {
    std::vector<double> moves;
    std::vector<double> frames;
    std::vector<double> steps;
    void add(const StepCosts& other) {
        moves.insert(moves.end(), other.moves.begin(), other.moves.end());
        frames.insert(frames.end(), other.frames.begin(), other.frames.end());
        steps.insert(steps.end(), other.steps.begin(), other.steps.end());
    }
};

// Scrolls `list` down `steps` times by `stepPx` and returns each step's cost: the move itself
// (the list makes and reuses delegates as it moves) plus the frame that shows it.
StepCosts scrollFrames(FrameClock& clock, QObject* list, int steps, double stepPx) {
    StepCosts costs;
    list->setProperty("contentY", 0.0);
    clock.waitNextFrame();
    for (int step = 0; step < steps; ++step) {
        const int before = clock.frames();
        const double movedAt = clock.nowMs();
        const double next = list->property("contentY").toDouble() + stepPx;
        list->setProperty("contentY", list->property("atYEnd").toBool() ? 0.0 : next);
        const double moveMs = clock.nowMs() - movedAt;
        if (!FrameClock::waitFor([&] { return clock.frames() > before; })) {
            break;
        }
        costs.moves.push_back(moveMs);
        costs.frames.push_back(clock.lastFrameMs());
        costs.steps.push_back(moveMs + clock.lastFrameMs());
    }
    list->setProperty("contentY", 0.0);
    clock.waitNextFrame();
    return costs;
}

int intArgument(const QStringList& arguments, const QString& name, int fallback) {
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : fallback;
}

} // namespace

int main(int argc, char** argv) {
    // Every frame on this thread, so its start and end are seen where it is drawn; a cache of
    // its own, so the first open compiles what a first run would.
    qputenv("QSG_RENDER_LOOP", "basic");
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC")));
    // What the program sets for its windows.
    varnette::app::useLeanSceneGraph();
    const QStringList arguments = QCoreApplication::arguments();
    const int items = intArgument(arguments, QStringLiteral("--items"), 500);
    const int rounds = intArgument(arguments, QStringLiteral("--rounds"), 3);
    const int steps = intArgument(arguments, QStringLiteral("--steps"), 120);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(kScene, QUrl(QStringLiteral("qrc:/bench/QueuePanelScene.qml")));
    QObject* scene = component.create();
    auto* window = qobject_cast<QQuickWindow*>(scene);
    if (!window) {
        std::fprintf(stderr, "The scene did not load: %s\n", qPrintable(component.errorString()));
        return 2;
    }
    FrameClock clock(window);
    call(scene, "openPage", items);
    // The shell hands its player to the bridge; here the fixture's run stands for it.
    varnette::app::PlayerBridge::instance().follow(*varnette::app::ScreenContainer::current());
    QObject* collection = nullptr;
    const bool pageShown = FrameClock::waitFor([&] {
        collection = listNamed(window, u"collectionItems");
        return collection && collection->property("count").toInt() == items &&
               call(scene, "shownRows", QVariant::fromValue(collection)).toInt() > 0;
    });
    if (!pageShown) {
        std::fprintf(stderr, "The collection page did not fill.\n");
        return 2;
    }
    call(scene, "playAll", QVariant::fromValue(collection));
    if (!FrameClock::waitFor([&] { return call(scene, "queueCount").toInt() == items; })) {
        std::fprintf(stderr, "The queue did not fill: %d entries.\n",
                     call(scene, "queueCount").toInt());
        return 2;
    }
    if (!arguments.contains(QStringLiteral("--no-cover"))) {
        QImage square(48, 48, QImage::Format_ARGB32_Premultiplied);
        square.fill(QColor(QStringLiteral("#5a7fb0")));
        // The bar's cover comes from the image cache with its corners rounded.
        const QImage picture = varnette::app::roundedImage(square, {{48, 48}, 8}, true);
        const QString path = cache.filePath(QStringLiteral("cover.png"));
        picture.save(path);
        call(scene, "showCover", QUrl::fromLocalFile(path));
        if (!FrameClock::waitFor([&] { return call(scene, "coverShown").toBool(); })) {
            std::fprintf(stderr, "The cover did not load.\n");
            return 2;
        }
    }
    // Covers and the first frames settle before anything is timed.
    for (int frame = 0; frame < 20; ++frame) {
        clock.waitNextFrame();
    }

    std::printf("A queue and a collection of %d items, %d rounds of %d scroll steps; the "
                "machine's load average at the start: ",
                items, rounds, steps);
    QFile load(QStringLiteral("/proc/loadavg"));
    std::printf("%s", load.open(QIODevice::ReadOnly) ? load.readAll().constData() : "?\n");

    StepCosts collectionCosts;
    StepCosts queueCosts;
    std::vector<double> firstFrames;
    double heapBefore = 0;
    double heapOpen = 0;
    double heapAfter = 0;
    double heapFirstClosed = 0;
    for (int round = 0; round < rounds; ++round) {
        collectionCosts.add(scrollFrames(clock, collection, steps, 37));

        const double before = rssAnonMb();
        const double openedAt = clock.nowMs();
        call(scene, "togglePanel");
        const double madeMs = clock.nowMs() - openedAt;
        QObject* queue = nullptr;
        int framesBefore = clock.frames();
        const bool opened = FrameClock::waitFor([&] {
            if (!queue) {
                queue = listNamed(window, u"queueList");
                if (queue) {
                    framesBefore = clock.frames();
                }
            }
            return queue && clock.frames() > framesBefore &&
                   call(scene, "shownRows", QVariant::fromValue(queue)).toInt() > 0;
        });
        if (!opened) {
            std::fprintf(stderr, "The queue panel did not open.\n");
            return 2;
        }
        firstFrames.push_back(clock.lastFrameEndMs() - openedAt);
        std::printf("round %d: the open call took %.1f ms, its first frame %.1f ms\n", round + 1,
                    madeMs, clock.lastFrameMs());
        queueCosts.add(scrollFrames(clock, queue, steps, 37));
        const double open = rssAnonMb();

        call(scene, "togglePanel");
        if (!FrameClock::waitFor([&] {
                return !call(scene, "panelActive").toBool() && !listNamed(window, u"queueList");
            })) {
            std::fprintf(stderr, "The queue panel did not close.\n");
            return 2;
        }
        for (int frame = 0; frame < 10; ++frame) {
            clock.waitNextFrame();
        }
        const double after = rssAnonMb();
        std::printf("round %d: first frame %.1f ms; RssAnon %.1f MB before, %.1f MB open, "
                    "%.1f MB closed\n",
                    round + 1, firstFrames.back(), before, open, after);
        if (round == 0) {
            heapBefore = before;
            heapOpen = open;
            heapFirstClosed = after;
        }
        heapAfter = after;
    }

    // What the kept heap is: freed blocks malloc still holds, the JavaScript heap, the
    // component cache, the window's caches (glyphs, textures: in this process with software GL).
    const auto releasedBy = [&](const char* what, const std::function<void()>& release) {
        const double held = rssAnonMb();
        release();
        for (int frame = 0; frame < 5; ++frame) {
            clock.waitNextFrame();
        }
        malloc_trim(0);
        std::printf("  %s: %.1f MB -> %.1f MB\n", what, held, rssAnonMb());
    };
    std::printf("the kept heap, released step by step:\n");
    releasedBy("malloc's free blocks", [] {});
    releasedBy("the JavaScript heap", [&] { engine.collectGarbage(); });
    releasedBy("the component cache", [&] { engine.trimComponentCache(); });
    releasedBy("the window's graphics resources", [&] { window->releaseResources(); });

    const double firstFrame = firstFrames.front();
    const double collectionMedian = median(collectionCosts.steps);
    const double queueMedian = median(queueCosts.steps);
    const double ratio = collectionMedian > 0 ? queueMedian / collectionMedian : 0;
    // The first open warms what the process keeps for good (fonts, glyphs, compiled types,
    // the texture atlas); what the panel holds shows in the opens after it.
    const double kept = rounds > 1 ? (heapAfter - heapFirstClosed) / (rounds - 1) : 0;
    const bool firstFrameMet = firstFrame < kFirstFrameTargetMs;
    const bool scrollMet = ratio > 0 && ratio <= kScrollRatioTarget;
    const bool heapMet = kept <= kKeptHeapTargetMb;
    std::printf("first frame of the queue panel: %.1f ms the first open (later opens: %.1f ms "
                "median), target under %.0f ms: %s\n",
                firstFrame, median({firstFrames.begin() + 1, firstFrames.end()}),
                kFirstFrameTargetMs, firstFrameMet ? "met" : "MISSED");
    std::printf("scrolling, median (90th percentile) per step: collection page %.2f ms (%.2f), "
                "queue panel %.2f ms (%.2f): %.2f times, target at most %.1f: %s\n",
                collectionMedian, percentile90(collectionCosts.steps), queueMedian,
                percentile90(queueCosts.steps), ratio, kScrollRatioTarget,
                scrollMet ? "met" : "MISSED");
    std::printf("  of which the move and the frame, medians: collection page %.2f + %.2f ms, "
                "queue panel %.2f + %.2f ms\n",
                median(collectionCosts.moves), median(collectionCosts.frames),
                median(queueCosts.moves), median(queueCosts.frames));
    std::printf("own heap: %.1f MB before the first open, %.1f MB open (+%.1f), %.1f MB after "
                "it closes, %.1f MB after %d closes; kept by each open after the first %+.1f MB, "
                "target at most %+.0f: %s\n",
                heapBefore, heapOpen, heapOpen - heapBefore, heapFirstClosed, heapAfter, rounds,
                kept, kKeptHeapTargetMb, heapMet ? "met" : "MISSED");
    delete scene;
    return firstFrameMet && scrollMet && heapMet ? 0 : 1;
}
