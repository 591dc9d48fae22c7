// The built program used as a person would: the restored item in the player bar, its play
// button, a search typed into the top bar and a hit chosen, then a quit, all with the mouse
// and keyboard on the test's X display against the loopback fake site.
#include "app/feature/recent/data/recent_playback_local_repository.h"
#include "tests/app/feature/player/playurl/playurl_site_fixture.h"
#include "tests/linux/loopback_play_site.h"
#include "tests/linux/signed_out_program_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace varnette::app::testing {
namespace {

constexpr int kStepLimitMs = 15000;

// Where the controls lie in a window of 1050 by 700, from its top-left corner: the shell's
// margins, the 240-wide sidebar, the content card with its 56-high top bar, the 76-high player
// bar below it.
constexpr QPoint kBarPlayButton{695, 638};
constexpr QPoint kTopBarField{400, 40};
constexpr QPoint kFirstSearchHit{560, 180};

class VarnetteShellTest : public SignedOutProgramTest {
protected:
    VarnetteShellTest() {
        site.server.on(
            "GET", "/x/web-interface/wbi/search/type", [](const fakes::RecordedRequest&) {
                const QJsonObject hit{{"type", "video"},
                                      {"aid", kAid},
                                      {"bvid", kBvid},
                                      {"author", "唱见A"},
                                      {"title", "<em class=\"keyword\">summer</em> wind"},
                                      {"pic", ""},
                                      {"duration", "2:00"}};
                const QJsonObject data{{"page", 1}, {"numPages", 1}, {"result", QJsonArray{hit}}};
                return fakes::FakeResponse::json(
                    QJsonDocument(QJsonObject{{"code", 0}, {"message", "0"}, {"data", data}})
                        .toJson(QJsonDocument::Compact));
            });
        site.server.on("GET", "/main/suggest", [](const fakes::RecordedRequest&) {
            return fakes::FakeResponse::json("{\"result\":{\"tag\":[]}}");
        });
    }

    QList<RecentPlaybackEntry> recentPlayback() {
        BoxStore store(storeFolder());
        registerRecordAdapters(store.adapters());
        awaitStore(store.openBox(QStringLiteral("recent_playback")));
        RecentPlaybackLocalRepository repository(
            store.typedBox<RecentPlaybackEntry>(QStringLiteral("recent_playback")));
        QList<RecentPlaybackEntry> entries = repository.load();
        awaitStore(store.close());
        return entries;
    }

    bool playbackIs(const char* status, int ms) {
        return waitUntil(
            [&] {
                return playerProperty(QStringLiteral("PlaybackStatus"))
                    .contains(QStringLiteral("\"%1\"").arg(QLatin1String(status)));
            },
            ms);
    }

    // The main window's top-left corner on the screen.
    QPoint windowOrigin() {
        const QString id = runTool(QStringLiteral("xdotool"),
                                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--name"), QStringLiteral("^Varnette$")})
                               .trimmed()
                               .split(u'\n')
                               .constFirst();
        windowId = id;
        const QString geometry =
            runTool(QStringLiteral("xdotool"),
                    {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
        static const QRegularExpression x(QStringLiteral("X=(-?\\d+)"));
        static const QRegularExpression y(QStringLiteral("Y=(-?\\d+)"));
        return {x.match(geometry).captured(1).toInt(), y.match(geometry).captured(1).toInt()};
    }

    void click(QPoint inWindow) {
        const QPoint at = windowOrigin() + inWindow;
        runTool(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                 QStringLiteral("click"), QStringLiteral("1")});
    }

    void type(const QString& text) {
        runTool(QStringLiteral("xdotool"),
                {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
    }

    void press(const QString& key) {
        runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
    }

    QString windowId;
};

TEST_F(VarnetteShellTest, PlaysTheRestoredItemFromTheBarThenAHitFromTheTopBarsSearch) {
    saveBothPartsQueue();
    saveSignedOutSession();
    ASSERT_NO_FATAL_FAILURE(start(site.origin()));

    // The restored item is prepared paused: the bar shows it, and its play button plays it.
    ASSERT_TRUE(waitUntil(
        [this] {
            return playerProperty(QStringLiteral("Metadata"))
                .contains(QStringLiteral("xesam:title"));
        },
        kStepLimitMs))
        << "the saved item was not restored";
    ASSERT_TRUE(playbackIs("Paused", kStepLimitMs));
    // The bar's play button waits for the load (its length is then known); one click plays.
    ASSERT_TRUE(waitUntil(
        [this] {
            return playerProperty(QStringLiteral("Metadata"))
                .contains(QStringLiteral("mpris:length"));
        },
        kStepLimitMs))
        << "the restored item did not load";
    click(kBarPlayButton);
    ASSERT_TRUE(playbackIs("Playing", kStepLimitMs))
        << "the bar's play button did not play the restored item";

    // A keyword typed into the top bar, Enter, and the first hit chosen.
    click(kTopBarField);
    type(QStringLiteral("summer"));
    press(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil(
        [this] {
            for (const fakes::RecordedRequest& request : site.server.requests()) {
                if (request.path == "/x/web-interface/wbi/search/type") {
                    return request.queryValue(u"keyword") == QStringLiteral("summer");
                }
            }
            return false;
        },
        kStepLimitMs))
        << "the top bar sent no search";
    const auto views = [&] {
        qsizetype count = 0;
        for (const fakes::RecordedRequest& request : site.server.requests()) {
            count += request.path == "/x/web-interface/view" ? 1 : 0;
        }
        return count;
    };
    const qsizetype viewsBefore = views();
    // The search page shows its first page once the answer is drawn, which no request tells:
    // the hit is clicked until its load starts.
    QElapsedTimer clock;
    clock.start();
    bool loading = false;
    while (!loading && clock.elapsed() < kStepLimitMs) {
        click(kFirstSearchHit);
        loading = waitUntil([&] { return views() > viewsBefore; }, 1000);
    }
    ASSERT_TRUE(loading) << "choosing the hit started no load";
    ASSERT_TRUE(playbackIs("Playing", kStepLimitMs));
    // The recent playback is written without the load waiting for it; the box file is
    // appended to, so its bytes show the entry before the quit.
    EXPECT_TRUE(waitUntil(
        [&] {
            QFile box(QDir(storeFolder()).filePath(QStringLiteral("recent_playback.box")));
            return box.open(QIODevice::ReadOnly) && box.readAll().contains(kBvid.toUtf8());
        },
        kStepLimitMs))
        << "the recent playback was not written";

    // The quit leaves the snapshot of the new queue and the recent playback in their boxes.
    mprisCall({QStringLiteral("org.mpris.MediaPlayer2.Quit")});
    EXPECT_TRUE(endsWithStatusZero()) << "exit code " << program.exitCode();
    EXPECT_TRUE(noBoxLeftLocked());
    withSnapshotBox([](PlayerQueueLocalRepository& repository) {
        const auto snapshot = repository.load();
        ASSERT_TRUE(snapshot);
        ASSERT_EQ(snapshot->queue.size(), 1) << "the hit replaced the two restored entries";
        EXPECT_EQ(snapshot->queue.constFirst().bvid, kBvid);
        EXPECT_EQ(snapshot->queueSourceLabel, QStringLiteral("搜索结果"));
    });
    const QList<RecentPlaybackEntry> recent = recentPlayback();
    ASSERT_FALSE(recent.isEmpty());
    EXPECT_EQ(recent.constFirst().bvid, kBvid);
}

} // namespace
} // namespace varnette::app::testing
