// The start-up task over the real session controller against a loopback fake site, the
// favourites over a temporary store, and a player controller over the fake backend with a
// saved queue.
#include "app/startup_task.h"

#include "app/core/bili/bili_session_controller.h"
#include "app/core/bili/bili_session_store.h"
#include "app/core/bili/bili_site_hosts.h"
#include "app/core/storage/box_errors.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "tests/app/core/bili/fake_session_store.h"
#include "tests/app/feature/player/controller/player_controller_fixture.h"
#include "tests/fakes/fake_http_server.h"
#include "tests/support/log_capture.h"

#include <QTcpServer>

namespace varnette::app::testing {
namespace {

using std::chrono::milliseconds;

// Runs the start-up task in a container whose hosts, session store, favourites and player
// controller are replaced, and checks the order of its steps and that a failed step does not stop
// the later ones. The fixture saves a queue of two items, startWith builds the container, and a
// test then awaits the task and reads the resulting states. To observe the order, handlers of the
// fake site take a reading of the store or the player backend at the moment a request arrives.
// Whatever fails on the way, the queue has to end up restored and paused.
BiliSession signedIn() {
    BiliSession session;
    session.sessData = QStringLiteral("SECRET_SESS");
    session.biliJct = QStringLiteral("SECRET_JCT");
    session.dedeUserId = QStringLiteral("42");
    session.cookie = QStringLiteral("SESSDATA=SECRET_SESS; bili_jct=SECRET_JCT; DedeUserID=42");
    session.mid = 42;
    session.uname = QStringLiteral("听众");
    session.imgKey = QStringLiteral("img");
    session.subKey = QStringLiteral("sub");
    return session;
}

// A loopback origin where nothing listens: the site is unreachable.
QString unreachableOrigin() {
    QTcpServer probe;
    // With no port given, the system picks a free one. It has to be read before close, after which
    // serverPort returns 0.
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

// A store that refuses the favourites at start.
class RefusingFavoritesRepository : public FavoritesLocalRepository {
public:
    using FavoritesLocalRepository::FavoritesLocalRepository;
    QCoro::Task<FavoritesState> initialize() override {
        throw BoxError(QStringLiteral("the favourites are unreadable"));
        // Never reached, but it makes this function a coroutine. The exception is then stored in
        // the task and appears when it is awaited; without this line it would leave the call
        // itself.
        co_return {};
    }
};

class StartupTaskTest : public PlayerControllerTest {
protected:
    StartupTaskTest() {
        // favoritesOver takes typed forms of these three boxes, so they are opened first.
        open(QStringLiteral("favorite_collections"));
        open(QStringLiteral("favorite_entries"));
        open(QStringLiteral("favorite_memberships"));
        favorites = favoritesOver<FavoritesLocalRepository>();
        PersistedPlaybackQueue saved;
        saved.queue = {fromPlayableItem(video("A", 1)), fromPlayableItem(video("B", 2))};
        // The second item at 42 seconds is current, so a restore that fell back to the first item
        // or to position 0 would be noticed.
        saved.currentQueueIndex = 1;
        saved.resumePositionMs = 42'000;
        await(repository().save(saved));
    }
    // Disposing here, in the destructor's body, happens while the members and the base fixture
    // that the overrides reach through this are still alive. The pointer is null if startWith was
    // never called.
    ~StartupTaskTest() override {
        if (container) {
            container->dispose();
        }
    }

    // The favourites override returns whatever the member holds when the provider is built, so a
    // test that wants another repository must set it before starting. An empty stored value means
    // that nobody is signed in.
    void startWith(const QString& origin, std::optional<BiliSession> stored) {
        container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
            biliSiteHostsProvider.overrideWith(
                [origin](state::ProviderRef&) { return BiliSiteHosts::allAt(origin); }),
            biliSessionStoreOverride(std::make_shared<FakeSessionStore>(std::move(stored))),
            favoritesLocalRepositoryProvider.overrideWith(
                [this](state::ProviderRef&) { return favorites; }),
            playerControllerProvider.overrideWith(
                [this](state::ProviderRef&) { return build(); })});
    }

    // The type parameter puts the real repository or the refusing one over the same three boxes.
    template <typename Repository>
    std::shared_ptr<FavoritesLocalRepository> favoritesOver() {
        return std::make_shared<Repository>(
            store().typedBox<FavoriteCollection>(QStringLiteral("favorite_collections")),
            store().typedBox<FavoriteEntry>(QStringLiteral("favorite_entries")),
            store().typedBox<FavoriteMembership>(QStringLiteral("favorite_memberships")));
    }
    // Asks the box itself and not the controller's state, so it tells whether the liked collection
    // was really written.
    bool likedIsStored() {
        return store()
            .typedBox<FavoriteCollection>(QStringLiteral("favorite_collections"))
            .containsKey(QStringLiteral("liked"));
    }

    const PlayerState& player() { return container->read(playerControllerProvider).state(); }
    std::optional<BiliSession> session() {
        return container->read(biliSessionControllerProvider).state();
    }

    void expectRestoredPaused() {
        // Exactly one source was loaded, the current item B; item A was not touched and B was not
        // loaded twice.
        EXPECT_EQ(backend->sources, QStringList({video("B", 2).stableId()}));
        // The saved 42'000 ms must arrive as the start position, which the backend records in
        // microseconds.
        EXPECT_EQ(backend->sourceStarts, QList<std::chrono::microseconds>({milliseconds{42'000}}));
        EXPECT_EQ(player().currentQueueIndex, 1);
        EXPECT_TRUE(player().isReady);
        EXPECT_FALSE(player().isPlaying);
    }

    fakes::FakeHttpServer server;
    std::shared_ptr<FavoritesLocalRepository> favorites;
    std::unique_ptr<state::ProviderContainer> container;
};

TEST_F(StartupTaskTest, AnOfflineStartLogsTheFailedBootstrapAndStillRestoresTheQueue) {
    const varnette::testing::LogCapture log(varnette::testing::LogCapture::PassOn::Yes);
    startWith(unreachableOrigin(), signedIn());
    // The failed bootstrap must not escape from the task: an exception here would end the test
    // before the queue is looked at.
    await(runStartupTask(*container));

    expectRestoredPaused();
    const QString warnings = log.warningsText();
    EXPECT_TRUE(
        warnings.contains("[StartupTask] Session bootstrap failed; the queue is restored anyway"))
        << warnings.toStdString();
    // The account check never ran: the stored sign-in stays.
    ASSERT_TRUE(session());
    EXPECT_TRUE(session()->isLoggedIn());
}

TEST_F(StartupTaskTest, TheQueueIsRestoredOnlyAfterTheWholeBootstrap) {
    // The last step of the bootstrap, the account check, which the site rejects.
    std::optional<qsizetype> resolvedAtAccountCheck;
    server.on("GET", "/", [](const fakes::RecordedRequest&) {
        return fakes::FakeResponse::text("<html></html>");
    });
    server.on("GET", "/x/web-interface/nav", [&](const fakes::RecordedRequest&) {
        // The backend may not have been built when the request comes in, which counts as nothing
        // resolved. A number above 0 would mean that the queue restore had begun before the
        // bootstrap was over.
        resolvedAtAccountCheck = backend ? backend->resolved.size() : 0;
        return fakes::FakeResponse::json(
            R"({"code":-101,"message":"账号未登录","ttl":1,"data":{"isLogin":false}})");
    });
    // Cuts the closing slash off the server's address, giving an origin of the form that
    // unreachableOrigin returns.
    startWith(server.url().chopped(1), signedIn());
    await(runStartupTask(*container));

    // Empty if the account check was never requested, in which case the 0 below would prove
    // nothing.
    ASSERT_TRUE(resolvedAtAccountCheck);
    EXPECT_EQ(*resolvedAtAccountCheck, 0);
    // No session and a session that is not logged in both pass. A rejection by the site ends the
    // sign-in, whereas an unreachable site leaves it in place.
    EXPECT_FALSE(session() && session()->isLoggedIn());
    expectRestoredPaused();
}

TEST_F(StartupTaskTest, TheFavouritesAreReadyBeforeTheSessionIsTouched) {
    std::optional<bool> likedAtWarmUp;
    // This request is the first sign of session work, so what the box holds now shows whether the
    // favourites came first.
    server.on("GET", "/", [&](const fakes::RecordedRequest&) {
        likedAtWarmUp = likedIsStored();
        return fakes::FakeResponse::text("<html></html>");
    });
    server.on("GET", "/x/web-interface/nav", [](const fakes::RecordedRequest&) {
        return fakes::FakeResponse::json(
            R"({"code":-101,"message":"账号未登录","ttl":1,"data":{"isLogin":false}})");
    });
    startWith(server.url().chopped(1), std::nullopt);
    await(runStartupTask(*container));

    // An optional without a value does not equal true, so this also fails if the handler never
    // ran.
    EXPECT_EQ(likedAtWarmUp, true);
    const FavoritesState& shown = container->read(favoritesControllerProvider).state();
    ASSERT_EQ(shown.collections.size(), 1);
    EXPECT_EQ(shown.collections.first().name, "我喜欢");
    expectRestoredPaused();
}

TEST_F(StartupTaskTest, AFailedStepIsLoggedOnItsOwnAndTheLaterStepsStillRun) {
    const varnette::testing::LogCapture log(varnette::testing::LogCapture::PassOn::Yes);
    // Replaces the fixture's repository before startWith, and before anything has initialised the
    // favourites, so the liked collection can't be in the box already.
    favorites = favoritesOver<RefusingFavoritesRepository>();
    // Offline as well: two steps fail, each on its own.
    startWith(unreachableOrigin(), signedIn());
    await(runStartupTask(*container));

    expectRestoredPaused();
    EXPECT_FALSE(likedIsStored());
    const QString warnings = log.warningsText();
    for (const char* line :
         {"[StartupTask] Favourites failed to load; the start-up goes on",
          "[StartupTask] Session bootstrap failed; the queue is restored anyway"}) {
        EXPECT_TRUE(warnings.contains(QString::fromUtf8(line))) << warnings.toStdString();
    }
    // The warning has to carry the exception's own text, not just the name of the failed step.
    EXPECT_TRUE(warnings.contains("the favourites are unreadable")) << warnings.toStdString();
}

} // namespace
} // namespace varnette::app::testing
