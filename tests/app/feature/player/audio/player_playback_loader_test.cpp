// The playback loader over the real play-URL resolution (against the fake site), the real
// audio file cache and the real audio engine (libmpv with the null output).
#include "app/core/cache/app_cache_managers.h"
#include "app/core/cache/sqlite_cache_database.h"
#include "app/feature/player/data/bili_player_exception.h"
#include "app/feature/player/data/player_audio_cache_repository.h"
#include "app/feature/player/engine/player_audio_engine.h"
#include "app/feature/player/engine/player_playback_loader.h"
#include "linux/plugins/sqlite/qt_sql_database_plugin.h"
#include "platform/audio/audio_errors.h"
#include "platform/http/http_client.h"
#include "tests/app/feature/player/playurl/playurl_site_fixture.h"
#include "tests/platform/audio/wav_fixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace varnette::app::testing {
namespace {

using namespace std::chrono_literals;
using audio::test::makeWav;
using fakes::FakeResponse;

struct LoggedEvent {
    QString name;
    PlayerEventDetails details;
};

// Builds a loader over a real cache in a temporary folder and collects its log events and status
// hints. Tests that resolve entries queue site answers first, while those about playback construct
// an entry directly and skip resolution.
class PlayerPlaybackLoaderTest : public PlayurlSiteTest {
protected:
    void SetUp() override {
        // The cache environment has to be in place before AppAudioCacheManager::instance() is used
        // below, so that its files land in this test's folder.
        useAppCacheEnvironment(AppCacheEnvironment{folder.filePath("cache/varnette"),
                                                   folder.filePath("data/varnette"),
                                                   sqliteCacheDatabaseOpener(sqlite),
                                                   std::make_shared<http::HttpClient>(),
                                                   {}});
        audioCache = std::make_unique<PlayerAudioCacheRepository>(AppAudioCacheManager::instance());
        // Session and preference are passed as functions over the fixture's fields, so a test can
        // change a field and the existing loader follows.
        loader = std::make_unique<PlayerPlaybackLoader>(
            repository(), *audioCache, engine, [this] { return session; },
            [this] { return preference; },
            [this](const QString& name, const PlayerEventDetails& details) {
                events << LoggedEvent{name, details};
            });
    }
    void TearDown() override {
        // Torn down in reverse order: the loader was given a reference to the audio cache, so it
        // goes first, and the environment is reset when neither exists any more.
        loader.reset();
        audioCache.reset();
        useAppCacheEnvironment(std::nullopt);
    }

    // Counts only the two endpoints used for resolving, each match adding one. Audio downloads
    // from the same server do not disturb the number.
    int siteRequests() const {
        int count = 0;
        for (const auto& request : server.requests()) {
            count +=
                request.path == "/x/web-interface/view" || request.path == "/x/player/wbi/playurl";
        }
        return count;
    }

    // Queues one answer for each endpoint and then resolves, so a lookup that misses the cache can
    // complete.
    ResolvedQueueEntry resolveAnswered(const PlayableItem& item,
                                       std::optional<int> preferredQualityId = {}) {
        answerView();
        answerPlayurl();
        return await(loader->resolveQueueEntry(item, preferredQualityId));
    }

    // An entry whose stream is served by the fake server at `path`.
    ResolvedQueueEntry localEntry(QStringView path,
                                  QList<QPair<QString, QString>> headers = {}) const {
        AudioStreamInfo stream;
        stream.url = server.url(path);
        stream.headers = std::move(headers);
        stream.duration = 3s;
        stream.qualityId = 30280;
        stream.partTitle = "P1";
        PlayableItem item = requestedItem();
        // With the page set, the item's stable id includes the cid, which is what the logged
        // "stableId" values below expect.
        item.cid = kCid1;
        return {item, {item}, std::make_shared<const AudioStreamInfo>(stream)};
    }

    QStringList eventNames() const {
        QStringList names;
        for (const auto& event : events) {
            names << event.name;
        }
        return names;
    }

    std::optional<cache::CachedFile> cachedFileOf(const ResolvedQueueEntry& entry) {
        return await(audioCache->getCachedFile(*entry.audioStream, entry.item));
    }

    // Declared first and so destroyed last, after the database plug-in and the engine that may
    // have files open in it.
    QTemporaryDir folder;
    host::QtSqlDatabasePlugin sqlite;
    PlayerAudioEngine engine;
    std::unique_ptr<PlayerAudioCacheRepository> audioCache;
    std::unique_ptr<PlayerPlaybackLoader> loader;
    std::optional<BiliSession> session = cookieSession();
    PlayerAudioQualityPreference preference = PlayerAudioQualityPreference::automatic;
    QList<LoggedEvent> events;
    QList<PlayerStatusHint> hints;
    PlayerPlaybackLoader::StatusHintSink recordHint = [this](PlayerStatusHint hint) {
        hints << hint;
    };
};

} // namespace

// The key is the item's stable id, the name of the preference and the quality id, or "default"
// when no quality is asked for. The automatic preference is written "auto", and k192 is written
// "192k".
TEST(PlayerPlaybackLoaderKeys, KeyNamesTheItemThePreferenceAndTheQuality) {
    PlayableItem item;
    item.bvid = "BV1A";
    item.cid = 7;
    const struct {
        PlayerAudioQualityPreference preference;
        std::optional<int> qualityId;
        const char* key;
    } cases[] = {
        {PlayerAudioQualityPreference::hires, std::nullopt, "bvid:BV1A:cid:7:hires:default"},
        {PlayerAudioQualityPreference::automatic, 30280, "bvid:BV1A:cid:7:auto:30280"},
        {PlayerAudioQualityPreference::k192, std::nullopt, "bvid:BV1A:cid:7:192k:default"},
        {PlayerAudioQualityPreference::k132, 30232, "bvid:BV1A:cid:7:132k:30232"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerPlaybackLoader::resolvedEntryCacheKey(item, c.preference, c.qualityId),
                  c.key);
    }
}

TEST(PlayerPlaybackLoaderKeys, ReplacingAQueueEntryOutsideTheQueueKeepsIt) {
    PlayableItem a, b, c;
    a.bvid = "BVa";
    b.bvid = "BVb";
    c.bvid = "BVc";
    const QList<PlayableItem> queue{a, b};
    EXPECT_EQ(PlayerPlaybackLoader::replaceQueueEntry(1, c, queue), (QList<PlayableItem>{a, c}));
    // With two entries, index 2 is one past the end. Like -1, it returns the queue unchanged
    // instead of appending.
    EXPECT_EQ(PlayerPlaybackLoader::replaceQueueEntry(2, c, queue), queue);
    EXPECT_EQ(PlayerPlaybackLoader::replaceQueueEntry(-1, c, queue), queue);
}

TEST_F(PlayerPlaybackLoaderTest, AnEntryIsResolvedOnceAndStoredUnderBothOfItsKeys) {
    const auto entry = resolveAnswered(requestedItem());
    const int sent = siteRequests();

    EXPECT_EQ(entry.item.cid, kCid1);
    EXPECT_EQ(entry.availableParts.size(), 3);
    // The requested item has no cid, so its key lacks one. Resolving fills in the first page, and
    // the entry is stored under that completed item's key as well.
    EXPECT_EQ(loader->resolvedEntryKeys(),
              (QStringList{"bvid:BV1Xx4y1m7Ab:auto:default",
                           "bvid:BV1Xx4y1m7Ab:cid:2600000001:auto:default"}));
    // The queued item and the completed one are both hits.
    EXPECT_EQ(await(loader->resolveQueueEntry(requestedItem(), {})).item, entry.item);
    // This compares shared pointers, so equality means that the very same stream object came back
    // from the cache.
    EXPECT_EQ(await(loader->resolveQueueEntry(entry.item, {})).audioStream, entry.audioStream);
    EXPECT_EQ(siteRequests(), sent);

    // The preference is part of the key. Changing it makes the same item a miss, and the site is
    // asked again.
    preference = PlayerAudioQualityPreference::k192;
    resolveAnswered(requestedItem());
    EXPECT_GT(siteRequests(), sent);
}

TEST_F(PlayerPlaybackLoaderTest, FailuresRememberNothing) {
    PlayableItem nameless;
    nameless.title = "无标识";
    try {
        await(loader->resolveQueueEntry(nameless, {}));
        FAIL() << "an item without identity resolved";
    } catch (const BiliPlayerException& error) {
        EXPECT_EQ(error.message(), "当前搜索结果缺少可播放的视频标识。");
        EXPECT_EQ(error.code(), std::nullopt);
    }
    // An item without any identity is refused before anything is sent to the site.
    EXPECT_TRUE(server.requests().isEmpty());

    server.enqueue("GET", "/x/web-interface/view",
                   FakeResponse::json(envelope(QJsonValue::Null, -404, "啥都木有")));
    EXPECT_THROW(await(loader->resolveQueueEntry(requestedItem(), {})), BiliPlayerException);
    // A failed resolution leaves no key behind, so a later attempt starts afresh.
    EXPECT_TRUE(loader->resolvedEntryKeys().isEmpty());
}

TEST_F(PlayerPlaybackLoaderTest, RemovalTakesEveryKeyOfTheItemOrOfOnePage) {
    auto page1 = requestedItem();
    page1.cid = kCid1;
    auto page2 = requestedItem();
    page2.cid = kCid2;
    // Gives three keys: page 1 with the default quality, page 1 with quality 30280, and page 2
    // with the default quality.
    resolveAnswered(page1);
    resolveAnswered(page1, 30280);
    resolveAnswered(page2);

    // Removes exactly one key, the one matching item, preference and quality together.
    loader->clearResolvedEntryCache(page1, PlayerAudioQualityPreference::automatic, 30280);
    EXPECT_EQ(loader->resolvedEntryKeys(),
              (QStringList{"bvid:BV1Xx4y1m7Ab:cid:2600000001:auto:default",
                           "bvid:BV1Xx4y1m7Ab:cid:2600000002:auto:default"}));

    // An item with a cid removes the entries of that page only, so page 2 stays.
    loader->removeResolvedEntryCachesForItem(page1);
    EXPECT_EQ(loader->resolvedEntryKeys(),
              QStringList{"bvid:BV1Xx4y1m7Ab:cid:2600000002:auto:default"});

    resolveAnswered(page1);
    // An item without a cid stands for the whole video and takes the keys of both pages.
    loader->removeResolvedEntryCachesForItem(requestedItem());
    EXPECT_TRUE(loader->resolvedEntryKeys().isEmpty());
}

TEST_F(PlayerPlaybackLoaderTest, WithoutACachedFileTheStreamPlaysWithItsHeaders) {
    server.serveStatic("/tone.wav", makeWav(3s), "audio/wav");
    const auto entry = localEntry(u"/tone.wav", {{"Cookie", "SESSDATA=x"}});

    const auto duration = await(loader->setSourceForEntry(entry, 0s, recordHint, "收藏"));

    ASSERT_TRUE(duration);
    EXPECT_NEAR(std::chrono::duration<double>(*duration).count(), 3.0, 0.05);
    EXPECT_EQ(hints, QList<PlayerStatusHint>{PlayerStatusHint::connectingStream});
    // With nothing in the cache the loader goes straight to the stream, so no cache event precedes
    // this one.
    EXPECT_EQ(eventNames(), QStringList{"loadQueueIndex:remote-source"});
    // The logged details hold just the stable id; neither the URL nor the headers appear in them.
    EXPECT_EQ(events.first().details,
              (PlayerEventDetails{{"stableId", "bvid:BV1Xx4y1m7Ab:cid:2600000001"}}));
    for (const auto& request : server.requests()) {
        // Comparing the full list of values also shows that the header is sent once and not
        // duplicated.
        EXPECT_EQ(request.headerValues("Cookie"), QList<QByteArray>{"SESSDATA=x"});
    }
}

TEST_F(PlayerPlaybackLoaderTest, ACachedFilePlaysWithoutTheStream) {
    server.serveStatic("/tone.wav", makeWav(3s), "audio/wav");
    const auto entry = localEntry(u"/tone.wav");
    await(loader->cacheEntryInBackground(entry));
    const auto file = cachedFileOf(entry);
    ASSERT_TRUE(file);
    // The download has finished at this point, so any later request would mean that playback used
    // the network.
    const auto downloads = server.requests().size();

    const auto duration = await(loader->setSourceForEntry(entry, 1s, recordHint, {}));

    EXPECT_TRUE(duration);
    EXPECT_EQ(server.requests().size(), downloads);
    // The connecting hint comes first even for a cached entry, because it is given before the
    // cache hit is reported.
    EXPECT_EQ(hints, (QList<PlayerStatusHint>{PlayerStatusHint::connectingStream,
                                              PlayerStatusHint::loadingCache}));
    EXPECT_EQ(eventNames(), (QStringList{"audio-cache:completed", "loadQueueIndex:cache-hit"}));
    EXPECT_EQ(events.last().details,
              (PlayerEventDetails{{"stableId", "bvid:BV1Xx4y1m7Ab:cid:2600000001"},
                                  {"path", file->path}}));
}

TEST_F(PlayerPlaybackLoaderTest, ABrokenCachedFileIsDeletedAndTheStreamPlaysInstead) {
    // The cache downloads a body that is no audio; every later request gets the tone.
    server.enqueue("GET", "/tone.wav", FakeResponse::text("not audio at all", 200, "audio/wav"));
    server.serveStatic("/tone.wav", makeWav(3s), "audio/wav");
    const auto entry = localEntry(u"/tone.wav");
    await(loader->cacheEntryInBackground(entry));
    const auto broken = cachedFileOf(entry);
    ASSERT_TRUE(broken);

    const auto duration = await(loader->setSourceForEntry(entry, 0s, recordHint, {}));

    ASSERT_TRUE(duration);
    EXPECT_NEAR(std::chrono::duration<double>(*duration).count(), 3.0, 0.05);
    EXPECT_EQ(eventNames(),
              (QStringList{"audio-cache:completed", "loadQueueIndex:cache-hit",
                           "loadQueueIndex:cache-fallback", "loadQueueIndex:remote-source"}));
    // Index 2 is the cache-fallback event, after the completed download and the cache hit.
    const auto& fallback = events[2].details;
    ASSERT_EQ(fallback.size(), 2);
    EXPECT_EQ(fallback[0].first, "stableId");
    EXPECT_EQ(fallback[1].first, "error");
    EXPECT_FALSE(fallback[1].second.toString().isEmpty());
    // Both the file and its cache record must go. Otherwise the next load would find the broken
    // entry again.
    EXPECT_FALSE(QFile::exists(broken->path));
    EXPECT_EQ(cachedFileOf(entry), std::nullopt);
}

TEST_F(PlayerPlaybackLoaderTest, ACachedLoadOvertakenByAnotherSourceKeepsItsFile) {
    server.serveStatic("/tone.wav", makeWav(3s), "audio/wav");
    const auto entry = localEntry(u"/tone.wav");
    await(loader->cacheEntryInBackground(entry));
    // The first load is started but not awaited, so the second source replaces it on the same
    // engine while it is still in progress.
    auto first = loader->setSourceForEntry(entry, 0s, recordHint, {});
    auto second = engine.setRemoteSource(QUrl(server.url(u"/tone.wav")), std::nullopt, std::nullopt,
                                         MediaItem{});

    // Being interrupted says nothing about the file. The loader must pass this error on without
    // deleting the file or falling back to the stream, which would take the engine from the newer
    // source.
    EXPECT_THROW(await(std::move(first)), audio::AudioLoadInterruptedError);
    EXPECT_TRUE(await(std::move(second)));
    EXPECT_EQ(eventNames(), (QStringList{"audio-cache:completed", "loadQueueIndex:cache-hit"}));
    EXPECT_TRUE(cachedFileOf(entry));
}

TEST_F(PlayerPlaybackLoaderTest, AFailedDownloadIsLoggedAndAFailedStreamPassesToTheCaller) {
    const auto entry = localEntry(u"/missing.m4s");

    // A failed background download ends its task normally and is only logged. If it threw, this
    // await would fail the test.
    await(loader->cacheEntryInBackground(entry));
    // A stream that fails has nothing left to fall back to, so the caller gets the error.
    EXPECT_THROW(await(loader->setSourceForEntry(entry, 0s, recordHint, {})),
                 audio::AudioLoadError);

    EXPECT_EQ(eventNames(), (QStringList{"audio-cache:failed", "loadQueueIndex:remote-source"}));
    EXPECT_EQ(events.first().details.value(1).first, "error");
    for (const auto& request : server.requests()) {
        EXPECT_FALSE(request.header("Cookie"));
    }
}

TEST_F(PlayerPlaybackLoaderTest, ABackgroundDownloadOutlivingItsLoaderStillEndsAndLogs) {
    // This body is only downloaded and cached, not played, so it need not be valid audio.
    server.serveStatic("/tone.m4s", QByteArray(64 * 1024, 'a'), "audio/mp4");
    const auto entry = localEntry(u"/tone.m4s");

    // The task is left unfinished while its loader is destroyed. The coroutine must therefore hold
    // all it still needs in its own frame and not reach back through the loader.
    QCoro::Task<void> download = loader->cacheEntryInBackground(entry);
    loader.reset();
    // Memory the loader held is reused before the download resumes.
    std::vector<std::unique_ptr<QByteArray>> reuse;
    for (int i = 0; i < 64; ++i) {
        reuse.push_back(std::make_unique<QByteArray>(256, 'x'));
    }
    await(std::move(download));

    // The event can still be recorded because the log callback writes to the fixture, and the
    // audio cache also outlives the loader here.
    EXPECT_EQ(eventNames(), QStringList{"audio-cache:completed"});
    EXPECT_TRUE(cachedFileOf(entry));
}

} // namespace varnette::app::testing
