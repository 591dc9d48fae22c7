/*
 * Stages a start in which the local store is only partly open. A first pass fills a temporary
 * store through the real controllers and closes it; a second pass reopens it with a gate that
 * waits on a mutex this fixture already holds. The screens then get a fresh container, and
 * dropping the held lock lets the remaining opening go on. Preparation happens once per process,
 * in the first holdOpening call.
 */
#include "tests/qml/store_opening/store_opening_fixture.h"

#include "app/common/screen_container.h"
#include "app/core/bili/bili_session_store.h"
#include "app/core/storage/local_store.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/player/domain/playable_item.h"
#include "app/feature/recent/logic/recent_playback_controller.h"
#include "app/record_adapters.h"
#include "app/router/local_store_bridge.h"
#include "platform/async/async_mutex.h"
#include "platform/async/run_until_done.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"

#include <QQmlEngine>
#include <QTemporaryDir>
#include <optional>

namespace varnette::app::testing {

namespace {

// Keeps the session in memory: no credential store on the test's bus.
class MemorySessionStore : public BiliSessionStore {
public:
    std::optional<BiliSession> load() const override { return {}; }
    QCoro::Task<void> save(BiliSession) override { co_return; }
    QCoro::Task<void> clear() override { co_return; }
};

PlayableItem storedSong() {
    PlayableItem item;
    item.aid = 100;
    item.bvid = QStringLiteral("BVstored");
    item.title = QStringLiteral("晴天");
    item.cid = 7;
    item.page = 1;
    return item;
}

} // namespace

struct StoreOpeningFixture::Run {
    QTemporaryDir folder;
    async::AsyncMutex gate;
    // Optional so that the lock can be dropped on demand. It is declared after the mutex, so it
    // would also be destroyed before it.
    std::optional<async::AsyncMutex::Lock> holding;
    std::unique_ptr<state::ProviderContainer> container;
};

StoreOpeningFixture& StoreOpeningFixture::instance() {
    // Never destroyed: the screens that attached to its container may outlive a test.
    static StoreOpeningFixture* const fixture = new StoreOpeningFixture();
    return *fixture;
}

StoreOpeningFixture::StoreOpeningFixture() = default;
StoreOpeningFixture::~StoreOpeningFixture() = default;

void StoreOpeningFixture::holdOpening() {
    // A repeated call keeps the first store as it is, and does not hold the gate again if it was
    // already released.
    if (m_run) {
        return;
    }
    m_run = std::make_unique<Run>();
    Run& run = *m_run;
    const QString path = run.folder.path();
    async::runUntilDone(initLocalStore(path, registerRecordAdapters));
    {
        // The block ends the subscription and then this container before the store closes, so no
        // controller of the first pass is left using it.
        state::ProviderContainer earlier;
        FavoritesController& favorites = earlier.read(favoritesControllerProvider);
        async::runUntilDone(favorites.initialize());
        async::runUntilDone(favorites.toggleLiked(storedSong()));
        async::runUntilDone(favorites.createCollection(QStringLiteral("通勤")));
        const state::Subscription recent = earlier.watch(recentPlaybackControllerProvider);
        async::runUntilDone(
            earlier.read(recentPlaybackControllerProvider).recordItem(storedSong()));
    }
    async::runUntilDone(closeLocalStore());

    // The lock is taken before the gate is installed and the store reopened; in the other order
    // the opening could pass the gate at once.
    run.holding = async::runUntilDone(run.gate.lock());
    setLocalStoreOpeningGate([&run]() -> QCoro::Task<void> {
        // Waits until the fixture lets go, then gives the lock back as the coroutine ends, so
        // several waiters pass one after another.
        const async::AsyncMutex::Lock turn = co_await run.gate.lock();
    });
    async::runUntilDone(openLocalStore(path, registerRecordAdapters));
    // Not waited for: with the gate held, waiting here would keep the test from ever reaching
    // releaseOpening.
    openRestOfLocalStore();
    async::spawn(LocalStoreBridge::instance().follow(), QStringLiteral("following the store"));
    run.container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
        biliSessionStoreOverride(std::make_shared<MemorySessionStore>())});
    ScreenContainer::set(run.container.get());
}

void StoreOpeningFixture::releaseOpening() {
    if (m_run) {
        // Destroying the lock frees the mutex for the waiting gate. A second call finds nothing
        // held and changes nothing.
        m_run->holding.reset();
    }
}

} // namespace varnette::app::testing

static void registerStoreOpeningFixture() {
    qmlRegisterSingletonType<varnette::app::testing::StoreOpeningFixture>(
        "VarnetteTest.StoreOpening", 1, 0, "StoreOpeningFixture",
        [](QQmlEngine*, QJSEngine*) -> QObject* {
            auto* fixture = &varnette::app::testing::StoreOpeningFixture::instance();
            // The instance is a process-wide static, so the engine must not delete it at its own
            // end; a later engine is given the same object.
            QQmlEngine::setObjectOwnership(fixture, QQmlEngine::CppOwnership);
            return fixture;
        });
}
Q_COREAPP_STARTUP_FUNCTION(registerStoreOpeningFixture)
