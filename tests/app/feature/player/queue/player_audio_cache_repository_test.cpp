// The audio file cache against a fake stream host: keys, backup addresses, shared downloads.
#include "app/feature/player/data/player_audio_cache_repository.h"

#include "app/feature/player/domain/playable_item.h"
#include "platform/cache/cache_errors.h"
#include "platform/http/http_exception.h"
#include "tests/app/core/cache/app_cache_test_support.h"
#include "tests/fakes/fake_http_server.h"

#include <QTest>

namespace varnette::cache {

// Drives the repository with real requests to a local fake HTTP server and judges it by two
// things: the bytes in the file it hands back and the list of requests the server recorded. The
// download tests first script the server's answers, then build a stream whose addresses point at
// it and await the cache calls. The item stays the same throughout, so calls in one test meet
// under one key; the request count then shows whether a call downloaded, joined a running download
// or was answered from disk.
void PrintTo(const CachedFile& file, std::ostream* out) {
    *out << file.toString().toStdString();
}

} // namespace varnette::cache

namespace varnette::app::test {
namespace {

using fakes::FakeResponse;

PlayableItem itemBV1A() {
    PlayableItem item;
    item.aid = 170001;
    item.bvid = "BV1A";
    item.cid = 7;
    return item;
}

class PlayerAudioCacheTest : public AppCacheTest {
protected:
    void SetUp() override {
        AppCacheTest::SetUp();
        // Built here rather than in a member initializer, so that the base fixture's own set-up
        // has run before the shared manager is asked for.
        m_repository =
            std::make_unique<PlayerAudioCacheRepository>(AppAudioCacheManager::instance());
    }
    PlayerAudioCacheRepository& repository() { return *m_repository; }

    // The quality id set here ends up in the cache key, so tests that expect "…:30280" depend on
    // it. The Referer is there to be looked for in the recorded requests.
    AudioStreamInfo streamFrom(QString url, QStringList backupUrls = {}) const {
        AudioStreamInfo stream;
        stream.url = std::move(url);
        stream.backupUrls = std::move(backupUrls);
        stream.headers = {{"Referer", "https://www.bilibili.com"}};
        stream.qualityId = 30280;
        return stream;
    }
    // Keeps the order of arrival and any repeats, so one comparison checks which addresses were
    // tried, in what order and how often.
    QStringList requestedPaths() const {
        QStringList paths;
        for (const auto& request : server.requests()) {
            paths.append(QString::fromLatin1(request.path));
        }
        return paths;
    }
    // A file that cannot be opened reads as empty bytes, which differs from the non-empty bodies
    // the tests expect.
    static QByteArray contentOf(const cache::CachedFile& file) {
        QFile opened(file.path);
        return opened.open(QIODevice::ReadOnly) ? opened.readAll() : QByteArray();
    }

    // Declared before the repository, so it is destroyed after it.
    fakes::FakeHttpServer server;

private:
    std::unique_ptr<PlayerAudioCacheRepository> m_repository;
};

} // namespace

TEST_F(PlayerAudioCacheTest, KeysNameTheItemAndTheQuality) {
    // The id wins over the label, as the second case shows. Without an id the label is used with
    // its outer white space cut off, so " 192K \t" gives "192K"; with neither, the key ends in
    // "default".
    const struct {
        std::optional<int> qualityId;
        std::optional<QString> qualityLabel;
        const char* key;
    } cases[] = {
        {30280, std::nullopt, "audio:bvid:BV1A:cid:7:30280"},
        {30280, "Hi-Res", "audio:bvid:BV1A:cid:7:30280"},
        {std::nullopt, " 192K \t", "audio:bvid:BV1A:cid:7:192K"},
        {std::nullopt, std::nullopt, "audio:bvid:BV1A:cid:7:default"},
    };
    for (const auto& c : cases) {
        AudioStreamInfo stream;
        stream.qualityId = c.qualityId;
        stream.qualityLabel = c.qualityLabel;
        EXPECT_EQ(PlayerAudioCacheRepository::buildCacheKey(stream, itemBV1A()), c.key);
    }
}

TEST_F(PlayerAudioCacheTest, AFailingMainAddressGivesWayToABackupUnderTheSameKey) {
    // A queued response is used up by one request.
    server.enqueue("GET", "/main.m4s", FakeResponse::text("down", 500));
    server.serveStatic("/backup.m4s", "audio bytes");
    const AudioStreamInfo stream =
        streamFrom(server.url(u"/main.m4s"), {QString(), server.url(u"/backup.m4s")});

    // The empty string among the backups is passed over: the request list below has two paths, not
    // three.
    const cache::CachedFile file = await(repository().cacheAudio(stream, itemBV1A()));
    EXPECT_EQ(file.key, "audio:bvid:BV1A:cid:7:30280");
    EXPECT_EQ(contentOf(file), "audio bytes");
    EXPECT_EQ(requestedPaths(), (QStringList{"/main.m4s", "/backup.m4s"}));
    // The stream's headers must go out with the backup request too, not just with the first one.
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.header("Referer"), "https://www.bilibili.com");
    }

    // Cached now: found, and answered again without a download.
    EXPECT_EQ(await(repository().getCachedFile(stream, itemBV1A()))->path, file.path);
    EXPECT_EQ(await(repository().cacheAudio(stream, itemBV1A())).path, file.path);
    // Both requests come from the first call; the lookup and the repeated call added none.
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(PlayerAudioCacheTest, CallsForOneKeyShareOneDownloadAcrossItsAddresses) {
    server.enqueue("GET", "/main.m4s", FakeResponse::text("down", 500)); // then the body
    server.serveStatic("/main.m4s", "audio");
    server.on("GET", "/backup.m4s", [](const fakes::RecordedRequest&) {
        FakeResponse response = FakeResponse::text("audio");
        // The delay keeps the backup download under way long enough for the second call to arrive
        // during it.
        response.headerDelay = std::chrono::milliseconds(200);
        return response;
    });
    const AudioStreamInfo stream =
        streamFrom(server.url(u"/main.m4s"), {server.url(u"/backup.m4s")});
    // The second call comes while the first is already on the backup address: it waits for
    // that download instead of starting over at the main address.
    auto first = repository().cacheAudio(stream, itemBV1A());
    // Two recorded requests mean that the main address has already failed and the backup's answer
    // is still pending.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 2; }));
    auto second = repository().cacheAudio(stream, itemBV1A());
    const cache::CachedFile file = await(std::move(first));
    EXPECT_EQ(await(std::move(second)), file);
    EXPECT_EQ(requestedPaths(), (QStringList{"/main.m4s", "/backup.m4s"}));

    // A file deleted behind the store's back counts as none and loses its record; the next
    // call downloads afresh.
    ASSERT_TRUE(QFile::remove(file.path));
    EXPECT_EQ(await(repository().getCachedFile(stream, itemBV1A())), std::nullopt);
    // Asked after the lookup, because it is the lookup that notices the missing file and drops its
    // record.
    EXPECT_EQ(await(AppAudioCacheManager::instance().indexedSizeBytes()), 0);
    // The queued 500 was used up by the first call, so the main address now serves its static body
    // and the backup is not needed.
    EXPECT_EQ(contentOf(await(repository().cacheAudio(stream, itemBV1A()))), "audio");
    EXPECT_EQ(server.requests().size(), 3); // the main address answers this time

    await(repository().removeCachedFile(stream, itemBV1A()));
    EXPECT_EQ(await(repository().getCachedFile(stream, itemBV1A())), std::nullopt);
}

TEST_F(PlayerAudioCacheTest, WhenEveryAddressFailsTheLastFailureIsRaisedToEverySharer) {
    // The two addresses fail with different statuses, 404 and 503, so the status that comes out
    // tells which failure was passed on.
    server.setFallback([](const fakes::RecordedRequest& request) {
        if (request.path == "/main.m4s") {
            return FakeResponse::text("no", 404);
        }
        FakeResponse response = FakeResponse::text("busy", 503);
        response.headerDelay = std::chrono::milliseconds(200);
        return response;
    });
    const AudioStreamInfo stream =
        streamFrom(server.url(u"/main.m4s"), {server.url(u"/backup.m4s")});
    // The second call shares the whole attempt, not only the address under way: it tries
    // neither address again when the backup fails.
    auto first = repository().cacheAudio(stream, itemBV1A());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 2; }));
    auto second = repository().cacheAudio(stream, itemBV1A());
    // Each task is moved into await once. A normal return is reported as a failure, and an
    // exception of another type leaves the test and fails it as well.
    for (auto* task : {&first, &second}) {
        try {
            await(std::move(*task));
            ADD_FAILURE() << "cached";
        } catch (const http::HttpException& error) {
            ASSERT_TRUE(error.response());
            EXPECT_EQ(error.response()->status, 503);
        }
    }
    // Two calls over two addresses still make two requests, not four.
    EXPECT_EQ(requestedPaths(), (QStringList{"/main.m4s", "/backup.m4s"}));
    EXPECT_EQ(await(repository().getCachedFile(stream, itemBV1A())), std::nullopt);
}

TEST_F(PlayerAudioCacheTest, AStreamWithoutAnAddressCannotBeCached) {
    try {
        // Main address and backup are both empty, so nothing is left to try: the call ends with
        // the cache's own error type, not an HTTP one, and the server sees no request.
        await(repository().cacheAudio(streamFrom(QString(), {QString()}), itemBV1A()));
        ADD_FAILURE() << "cached";
    } catch (const cache::CacheFileError& error) {
        EXPECT_EQ(error.message(), "Failed to cache audio file.");
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

} // namespace varnette::app::test
