// The player controller over the real engine (libmpv, null output), the real loader and audio
// cache, the play-URL resolution against the loopback fake site, and a temporary local store.
#include "tests/app/feature/player/controller/loopback_player_rig.h"
#include "tests/platform/audio/wav_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>

#include "app/common/toast_queue.h"

namespace varnette::app::testing {
namespace {

using namespace std::chrono_literals;

// Runs real playback from setQueue through the loopback site to sound, then checks what a pause
// leaves on disk and what a failed load tells the user. SetUp points the caches at a temporary
// folder, opens the store and serves a ten-second tone. A test scripts the site before it loads
// anything, calls make(), parks the setQueue task in `pending` and pumps the event loop with
// waitFor until the controller's state shows the outcome.
class PlayerControllerEndToEndTest : public PlayurlSiteTest {
protected:
    void SetUp() override {
        useTemporaryAppCaches(folder, sqlite);
        audioCache = std::make_unique<PlayerAudioCacheRepository>(AppAudioCacheManager::instance());
        openStore();
        server.serveStatic(kTonePath, audio::test::makeWav(10s), "audio/wav");
    }
    void TearDown() override {
        if (controller) {
            await(controller->dispose());
        }
        // The controller goes first because its backend was built on a reference to `audioCache`
        // and its repositories on boxes of `store`.
        controller.reset();
        store.reset();
        audioCache.reset();
        useAppCacheEnvironment(std::nullopt);
    }

    void openStore() {
        // The old store is closed before the same path is opened again, so a second start reads
        // what the first one wrote.
        store.reset();
        store = openPlayerStore(folder.filePath("store"));
    }

    // Reads the box the controller saves to, so a test sees the stored snapshot and not the
    // controller's memory.
    PlayerQueueLocalRepository repository() {
        return PlayerQueueLocalRepository(
            store->typedBox<PersistedPlaybackQueue>("player_queue_snapshot"));
    }

    void answerSite() {
        answerView();
        answerPlayurl(tonePlayurlData(server));
    }

    // The site repository is read from `container` here, so a test that replaces the container
    // must do so before this call.
    void make() {
        controller = makeEngineController(
            container->read(biliPlayerRepositoryProvider), *audioCache, handler, *store,
            [this](const PlayableItem& item) { recorded.append(item); });
    }

    template <typename Predicate>
    bool waitFor(Predicate done, int ms) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        // Asked once more after the deadline, so a condition met during the last pump still
        // counts.
        return done();
    }

    QTemporaryDir folder;
    host::QtSqlDatabasePlugin sqlite;
    std::unique_ptr<PlayerAudioCacheRepository> audioCache;
    std::unique_ptr<BoxStore> store;
    AppAudioHandler handler{nullptr};
    std::unique_ptr<PlayerController> controller;
    QList<PlayableItem> recorded;
    std::vector<QCoro::Task<void>> pending;
};

TEST_F(PlayerControllerEndToEndTest, PlaysSavesOnPauseAndAFreshStartRestoresPaused) {
    answerSite();
    make();
    PlayableItem item = requestedItem();
    pending.push_back(controller->setQueue({item}));
    ASSERT_TRUE(waitFor([&] { return controller->state().isPlaying; }, 5000))
        << controller->state().toString().toStdString();
    // Stopping past 3200 ms keeps the resume point far above the 300 ms tolerance used below, so a
    // restored position of zero cannot pass.
    ASSERT_TRUE(waitFor([&] { return controller->state().position > 3200ms; }, 8000));
    // The stream host is the override's loopback origin: it gets the session's Cookie.
    QList<QByteArray> streamCookies;
    for (const auto& request : server.requests()) {
        if (request.path == kTonePath) {
            streamCookies.append(cookieSent(request));
        }
    }
    ASSERT_FALSE(streamCookies.isEmpty());
    for (const QByteArray& cookie : streamCookies) {
        EXPECT_EQ(cookie, cookieSession().cookie.toUtf8());
    }
    await(controller->pause());
    const qint64 resume = repository().load()->resumePositionMs;
    EXPECT_GT(resume, 0);
    await(controller->dispose());
    controller.reset();

    // A fresh start: new store, new controller, nothing recorded.
    openStore();
    recorded.clear();
    answerSite();
    make();
    await(controller->restoreFromPersistence());
    EXPECT_TRUE(controller->state().isReady);
    EXPECT_FALSE(controller->state().isPlaying);
    EXPECT_TRUE(recorded.isEmpty());
    // The restored position may land up to 300 ms early: a resume point of 3400 ms accepts 3100 ms
    // or later.
    ASSERT_TRUE(waitFor(
        [&] { return controller->state().position >= std::chrono::milliseconds(resume - 300); },
        3000));
    EXPECT_EQ(repository().load()->resumePositionMs / 1000, resume / 1000);
}

TEST_F(PlayerControllerEndToEndTest, AFailedPlayIsToldInChineseWithoutTheSitesAddress) {
    quint16 closedPort = 0;
    {
        // Port 0 makes the system pick a free port; once the probe closes at the end of the block,
        // connections there are refused.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    struct Case {
        const char* name;
        bool offline;
        QString toast;
    };
    const Case cases[] = {
        {"offline", true, QStringLiteral("无法连接到服务器，请检查网络连接")},
        {"a 500", false, QStringLiteral("服务器返回了错误（500）")},
    };
    for (const Case& c : cases) {
        // The last case's controller must go before the container is replaced, since its backend
        // was given that container's repository.
        if (controller) {
            await(controller->dispose());
            controller.reset();
        }
        if (c.offline) {
            const QString nowhere = QStringLiteral("http://127.0.0.1:%1").arg(closedPort);
            container =
                std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
                    biliSiteHostsProvider.overrideWith(
                        [nowhere](auto&) { return BiliSiteHosts::allAt(nowhere); }),
                    biliSessionStoreOverride(
                        std::make_shared<FakeSessionStore>(signingSession()))});
        } else {
            startWith(signingSession());
            server.enqueue("GET", "/x/web-interface/view", fakes::FakeResponse::text("", 500));
            server.enqueue("GET", "/x/player/wbi/playurl", fakes::FakeResponse::text("", 500));
        }
        make();
        const ToastQueue& toasts = *ToastQueue::instance();
        pending.push_back(controller->setQueue({requestedItem()}));
        ASSERT_TRUE(waitFor([&] { return !toasts.current().isEmpty(); }, 10000)) << c.name;
        // Comparing the whole text also proves that no address or port slipped into the message.
        EXPECT_EQ(toasts.current(), c.toast) << c.name;
        EXPECT_EQ(controller->state().errorMessage, c.toast) << c.name;
        EXPECT_TRUE(toasts.state().pending.isEmpty()) << c.name;
        // Drops the toast just shown; otherwise the next case's wait would end at once on the old
        // text.
        delete ToastQueue::instance();
    }
}

} // namespace
} // namespace varnette::app::testing
