// The controller as the run's provider builds it: the run's local store, the loopback fake
// site through the session controller's signing keys, the media session handler and the
// host's audio session, and the quit that ends it; the cover colour that follows it.
#include "app/core/host_plugins/audio_session_plugin.h"
#include "app/core/host_plugins/plugin_names.h"
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/player/data/persisted_queue_conversions.h"
#include "app/feature/player/engine/app_audio_handler_provider.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/feature/player/logic/player_cover_color_provider.h"
#include "app/feature/player/logic/player_quit_shutdown.h"
#include "app/feature/player/ui/page/player_page_bridge.h"
#include "app/record_adapters.h"
#include "packages/tintwell/fluid_palette_extractor.h"
#include "platform/plugins/plugin_registry.h"
#include "tests/app/feature/player/controller/loopback_player_rig.h"
#include "tests/platform/audio/wav_fixture.h"

#include <QBuffer>
#include <QImage>

namespace varnette::app::testing {
namespace {

using namespace std::chrono_literals;

// Runs the providers' real wiring against a loopback site, a store in a temporary folder and a
// fake audio session whose only trick is to report unplugged headphones. SetUp prepares caches,
// store and site before it makes the container, since the providers reach for them once read. Each
// test saves a queue, scripts the site's answers, then reads the controller and restores it, in
// that order. Playback, downloads and colour extraction run in real time, so the tests wait on
// state with waitFor() instead of stepping a fake.
class FakeAudioSession : public AudioSessionPlugin {
public:
    void unplugHeadphones() { Q_EMIT becomingNoisy(); }
};

// Overrides only the edges of the app: site hosts, session store, plugin registry and audio
// handler. What lies between them is built by the providers themselves.
class PlayerControllerProviderWiringTest : public PlayurlSiteTest {
protected:
    void SetUp() override {
        useTemporaryAppCaches(folder, sqlite);
        await(initLocalStore(folder.filePath("store"), registerRecordAdapters));
        // Ten seconds of tone is longer than a test plays, so playback cannot stop because the
        // source ran out.
        server.serveStatic(kTonePath, audio::test::makeWav(10s), "audio/wav");
        container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
            biliSiteHostsProvider.overrideWith([this](auto&) { return hostsAt(server); }),
            biliSessionStoreOverride(std::make_shared<FakeSessionStore>(signingSession())),
            pluginRegistryProvider.overrideWith(
                [this](state::ProviderRef&) -> plugins::PluginRegistry* { return &registry; }),
            appAudioHandlerProvider.overrideWith(
                [this](state::ProviderRef&) -> AppAudioHandler* { return &handler; })});
    }
    void TearDown() override {
        // The container goes first, because its controllers use the local store that is closed
        // next.
        container->dispose();
        container.reset();
        await(closeLocalStore());
        useAppCacheEnvironment(std::nullopt);
    }

    // Opens the same box the controller saves to, so a test can seed it beforehand and read it
    // after the quit.
    PlayerQueueLocalRepository runRepository() {
        return PlayerQueueLocalRepository(
            localStore().typedBox<PersistedPlaybackQueue>("player_queue_snapshot"));
    }

    template <typename Predicate>
    bool waitFor(Predicate done) {
        return spinUntil(done);
    }

    QTemporaryDir folder;
    host::QtSqlDatabasePlugin sqlite;
    plugins::PluginRegistry registry;
    // The registry owns the plugin and this reference only borrows it. `registry` must stay
    // declared above, since this initialiser already uses it.
    FakeAudioSession& audioSession =
        registry.registerPlugin(plugin_names::audioSession, std::make_unique<FakeAudioSession>());
    AppAudioHandler handler{nullptr};
};

TEST_F(PlayerControllerProviderWiringTest, RestoresPlaysGivesWayToTheAudioSessionAndSavesAtQuit) {
    PersistedPlaybackQueue saved;
    saved.queue = {fromPlayableItem(requestedItem())};
    saved.currentQueueIndex = 0;
    await(runRepository().save(saved));
    // The answers must be in place before the restore, which resolves the entry at the site.
    answerView();
    answerPlayurl(tonePlayurlData(server));

    PlayerController& player = container->read(playerControllerProvider);
    EXPECT_EQ(handler.target(), &player);
    // Resolved with the session controller's signing keys, from the run's store.
    await(player.restoreFromPersistence());
    ASSERT_TRUE(player.state().isReady) << player.state().toString().toStdString();
    // The signature parameter shows that the request went through the session's signing keys.
    EXPECT_TRUE(lastRequestTo("/x/player/wbi/playurl").queryValue(u"w_rid"));

    await(player.play());
    ASSERT_TRUE(waitFor([&] { return player.state().isPlaying; }));
    // Waits for real progress. 1.2 s is past zero yet below the 3 s mark, so the 0 stored at the
    // end is a choice and not merely a player that never moved.
    ASSERT_TRUE(waitFor([&] { return player.state().position > 1200ms; }));
    audioSession.unplugHeadphones();
    ASSERT_TRUE(waitFor([&] { return !player.state().isPlaying; }));

    shutdownPlayerAtQuit(*container);
    EXPECT_EQ(handler.target(), nullptr);
    const auto stored = runRepository().load();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->queue.first().bvid, kBvid);
    EXPECT_EQ(stored->resumePositionMs, 0); // under 3 s from the start
}

// The run's own road for a cover: the image cache downloads it from the site, the palette
// extractor decodes and clusters it on the thread pool, and the colour reaches the provider.
TEST_F(PlayerControllerProviderWiringTest,
       TheRestoredItemsCoverGivesItsColourThroughTheImageCache) {
    // A single flat colour in a lossless format, so the decoded download has the same pixels as
    // this image.
    QImage cover(400, 400, QImage::Format_RGB32);
    cover.fill(QColor(200, 70, 40));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(cover.save(&buffer, "PNG"));
    server.serveStatic("/cover.png", png, "image/png");
    // The expected colour comes from the same extractor and sampling, so the test does not depend
    // on how clustering rounds.
    const tintwell::FluidCacheEntry expected = tintwell::FluidPaletteExtractor::extractOrCache(
        tintwell::FluidPaletteExtractor::scaledToSample(cover));
    ASSERT_FALSE(expected.colors.isEmpty());

    PlayableItem item = requestedItem();
    item.coverUrl = server.url(u"/cover.png");
    PersistedPlaybackQueue saved;
    saved.queue = {fromPlayableItem(item)};
    saved.currentQueueIndex = 0;
    await(runRepository().save(saved));
    answerView();
    answerPlayurl(tonePlayurlData(server));

    // Read before the restore, so the colour starts out empty and has to follow the player when
    // its current item appears.
    PlayerCoverColorController& colour = container->read(playerCoverColorControllerProvider);
    EXPECT_EQ(colour.state(), std::nullopt);
    await(container->read(playerControllerProvider).restoreFromPersistence());
    ASSERT_TRUE(waitFor([&] { return colour.state().has_value(); }));
    EXPECT_EQ(colour.state()->rgb(), expected.colors.first().rgb());
    // A matching colour alone would not show where it came from; the request log proves that the
    // cover was fetched from the site.
    bool downloaded = false;
    for (const auto& request : server.requests()) {
        downloaded = downloaded || request.path == "/cover.png";
    }
    EXPECT_TRUE(downloaded);
}

// A player page opened for an item the favourites already like shows it liked at once.
TEST_F(PlayerControllerProviderWiringTest, APlayerPageShowsTheLikedMarkOfTheCurrentItemAtOnce) {
    PersistedPlaybackQueue saved;
    saved.queue = {fromPlayableItem(requestedItem())};
    saved.currentQueueIndex = 0;
    await(runRepository().save(saved));
    answerView();
    answerPlayurl(tonePlayurlData(server));
    PlayerController& player = container->read(playerControllerProvider);
    await(player.restoreFromPersistence());
    ASSERT_TRUE(player.state().currentItem);
    FavoritesController& favorites = container->read(favoritesControllerProvider);
    await(favorites.initialize());
    // Liked before the page exists, so no later change will reach it: attach() itself has to pick
    // up the present mark, and the check below does not wait for one.
    ASSERT_TRUE(await(favorites.toggleLiked(*player.state().currentItem)));

    PlayerPageBridge page;
    page.attach(*container);
    EXPECT_TRUE(page.liked());
}

} // namespace
} // namespace varnette::app::testing
