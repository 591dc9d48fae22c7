/*
 * Drives a CacheManager against a local fake HTTP server and checks which requests reach the
 * network, which files and index rows remain, and which exception a failure raises. A test first
 * sets up answers on the server, then starts the manager's coroutines and runs them to their end
 * with await, and last compares the server's request log with the store. QCoro tasks begin running
 * when they are called, so putting several into a vector already makes them overlap; the gather
 * helpers only collect their results.
 */
#include "platform/cache/cache_errors.h"
#include "tests/fakes/fake_http_server.h"
#include "tests/platform/cache/cache_test_support.h"

#include <QTest>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace varnette::cache::test {
namespace {

using fakes::FakeHttpServer;
using fakes::FakeResponse;
using std::chrono::milliseconds;

// The body is held back along with the headers, which keeps the request open long enough for other
// calls to overlap it.
FakeResponse delayed(QByteArray body, milliseconds delay) {
    FakeResponse response = FakeResponse::text(std::move(body));
    response.headerDelay = delay;
    return response;
}

// The count rises only after downloadFile has returned, so a download that throws is not counted.
// The request is held by value in the coroutine; the manager and the counter are pointers and must
// outlive the task.
QCoro::Task<void> downloadCounted(CacheManager* manager, DownloadRequest request, int* finished) {
    co_await manager->downloadFile(std::move(request));
    ++*finished;
}

// Takes the vector by value so that the running tasks live in this coroutine until all are
// collected. Awaiting in order does not serialise them, and files[i] belongs to tasks[i] whichever
// finishes first.
QCoro::Task<std::vector<CachedFile>> gather(std::vector<QCoro::Task<CachedFile>> tasks) {
    std::vector<CachedFile> files;
    for (auto& task : tasks) {
        files.push_back(co_await task);
    }
    co_return files;
}

QCoro::Task<void> gatherAll(std::vector<QCoro::Task<void>> tasks) {
    for (auto& task : tasks) {
        co_await task;
    }
}

class CacheDownloadTest : public CacheTest {
protected:
    FakeHttpServer server;
    // Must stay above manager, which is initialised from it.
    CacheConfig config = makeConfig();
    CacheManager manager{config};
};

TEST_F(CacheDownloadTest, DownloadSendsTheGivenHeadersAndALaterRequestIsAHit) {
    server.serveStatic("/covers/a.jpg", "jpeg bytes", "image/jpeg");
    const DownloadRequest request{
        server.url(u"/covers/a.jpg"),
        QStringLiteral("cover a"),
        {{QStringLiteral("Referer"), QStringLiteral("https://www.bilibili.com/")},
         {QStringLiteral("User-Agent"), QStringLiteral("Varnette-Test")}}};

    const auto downloaded = await(manager.getSingleFile(request));
    // Same key as before, so this call has to be answered from the store.
    const auto again = await(manager.getSingleFile(request));

    // One request for two calls shows the second was a hit. The check is an ASSERT because first()
    // below needs a list that is not empty.
    ASSERT_EQ(server.requests().size(), 1);
    const auto& sent = server.requests().first();
    EXPECT_EQ(sent.header("Referer"), QByteArray("https://www.bilibili.com/"));
    EXPECT_EQ(sent.header("User-Agent"), QByteArray("Varnette-Test"));
    EXPECT_EQ(downloaded.key, QStringLiteral("cover a"));
    EXPECT_EQ(readAll(downloaded.path), QByteArray("jpeg bytes"));
    EXPECT_EQ(downloaded.length, 10);
    EXPECT_TRUE(downloaded.path.endsWith(QStringLiteral(".jpg")));
    EXPECT_EQ(again.path, downloaded.path);
}

TEST_F(CacheDownloadTest, ElevenDownloadsAtOnceNeverHaveMoreThanTenUnderWay) {
    // Qt opens at most six connections to one host and port; three servers keep that limit out
    // of the count.
    std::vector<std::unique_ptr<FakeHttpServer>> servers;
    for (int i = 0; i < 3; ++i) {
        servers.push_back(std::make_unique<FakeHttpServer>());
        servers.back()->on("GET", "/file", [](const fakes::RecordedRequest&) {
            return delayed("body", milliseconds(200));
        });
    }
    // Requests received minus downloads finished gives the number under way. With ten places, ten
    // requests arrive while none has finished (10 - 0); the eleventh is sent only after one ends
    // (11 - 1), so the peak stays at 10. makeConfig sets no limit of its own, so the config's
    // default is what is measured.
    int finished = 0;
    int mostUnderWay = 0;
    const auto received = [&servers] {
        qsizetype count = 0;
        for (const auto& s : servers) {
            count += s->requests().size();
        }
        return static_cast<int>(count);
    };
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout,
                     [&] { mostUnderWay = std::max(mostUnderWay, received() - finished); });
    // Sampling every 2 ms against answers held for 200 ms gives many samples while the first ten
    // are open.
    sampler.start(milliseconds(2));

    std::vector<QCoro::Task<void>> downloads;
    for (int i = 0; i < 11; ++i) {
        // Eleven downloads over three servers make 4, 4 and 3 per server, below Qt's six. The
        // differing n gives each download its own address, and with an empty key the address
        // identifies the object, hence eleven rows at the end.
        const auto url = servers[i % 3]->url(QStringLiteral("/file?n=%1").arg(i));
        downloads.push_back(downloadCounted(&manager, {url, {}, {}}, &finished));
    }
    await(gatherAll(std::move(downloads)));

    EXPECT_EQ(mostUnderWay, 10);
    EXPECT_EQ(received(), 11);
    EXPECT_EQ(finished, 11);
    EXPECT_EQ(rowCount(config), 11);
}

TEST_F(CacheDownloadTest, AnswerThatIsCutShortOrRefusedCachesNothing) {
    FakeResponse truncated = FakeResponse::text(QByteArray(1000, 'x'));
    // The connection closes after 100 of the 1000 body bytes.
    truncated.closeAfterBodyBytes = 100;
    const std::pair<const char*, FakeResponse> cases[] = {
        {"server closes early", truncated},
        {"not found", FakeResponse::text("missing", 404)},
    };
    for (const auto& [name, response] : cases) {
        SCOPED_TRACE(name);
        // One answer is queued per round and both rounds use the same key, so the second also
        // relies on the first having left nothing behind.
        server.enqueue("GET", "/file", response);
        const DownloadRequest request{server.url(u"/file"), QStringLiteral("k"), {}};

        EXPECT_THROW(await(manager.downloadFile(request)), http::HttpException);

        // Neither a partial file nor an index row may survive the failure; otherwise a later
        // lookup could hand out a broken object.
        EXPECT_FALSE(await(manager.getFileFromCache(QStringLiteral("k"))).has_value());
        EXPECT_TRUE(filesIn(config.directory).isEmpty());
        EXPECT_EQ(rowCount(config), 0);
    }
}

TEST_F(CacheDownloadTest, OnlyHttpAndHttpsAddressesAreDownloaded) {
    // Covers other schemes, an address without a scheme, one without a host, and an empty one. The
    // ftp address uses the fake server's own port.
    const QString refused[] = {
        QStringLiteral("ftp://127.0.0.1:%1/file").arg(server.port()),
        QStringLiteral("file:///etc/hostname"),
        QStringLiteral("data:text/plain,hello"),
        QStringLiteral("/relative/file"),
        QStringLiteral("http:///no-host"),
        QString(),
    };
    for (const auto& url : refused) {
        SCOPED_TRACE(url.toStdString());
        EXPECT_THROW(await(manager.getSingleFile({url, QStringLiteral("k"), {}})),
                     CacheDownloadError);
    }
    // Checked after the loop, so it holds for every address above: refusal comes before any
    // request or file.
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(filesIn(config.directory).isEmpty());
}

TEST_F(CacheDownloadTest, RequestsForAKeyThatIsDownloadingShareTheDownload) {
    // Only one answer is queued, and its 100 ms delay keeps the first download running while the
    // second call joins it.
    server.enqueue("GET", "/slow", delayed("once", milliseconds(100)));
    const DownloadRequest request{server.url(u"/slow"), QStringLiteral("k"), {}};

    std::vector<QCoro::Task<CachedFile>> tasks;
    tasks.push_back(manager.getSingleFile(request));
    tasks.push_back(manager.getSingleFile(request));
    const auto files = await(gather(std::move(tasks)));

    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(files[0], files[1]);
    EXPECT_EQ(readAll(files[0].path), QByteArray("once"));
}

TEST_F(CacheDownloadTest, ADownloadStopsOnlyOnceNobodyWaitsForItAndGivesUpItsPlace) {
    // A request to /held can end only by cancellation, so it occupies its place for as long as the
    // test wants.
    server.on("GET", "/held", [](const fakes::RecordedRequest&) {
        FakeResponse never;
        never.neverAnswer = true;
        return never;
    });
    server.enqueue("GET", "/shared", delayed("shared", milliseconds(300)));
    server.serveStatic("/file", "body");
    // A store name of its own gives this manager a separate folder and index, while both managers
    // talk to the same server.
    CacheConfig limitedConfig = makeConfig(QStringLiteral("limited_store"));
    limitedConfig.maxConcurrentDownloads = 1;
    CacheManager limited{limitedConfig};
    // The cancellation source is passed as a pointer and must outlive the call; null means this
    // caller never withdraws.
    const auto request = [this](const char16_t* path, const char* key,
                                async::CancellationSource* cancellation) {
        return DownloadRequest{server.url(path), QString::fromLatin1(key), {}, cancellation};
    };

    // One of two callers of a shared download stops waiting: the other still gets the file.
    async::CancellationSource leaving;
    auto left = manager.getSingleFile(request(u"/shared", "shared", &leaving));
    auto staying = manager.getSingleFile(request(u"/shared", "shared", nullptr));
    // The download now has one caller left, so it must go on.
    leaving.cancel();
    EXPECT_THROW(await(std::move(left)), CacheCancelledError);
    EXPECT_EQ(readAll(await(std::move(staying)).path), QByteArray("shared"));

    // With one place: a running download and one waiting for the place are both given up.
    async::CancellationSource running;
    async::CancellationSource queued;
    auto first = limited.getSingleFile(request(u"/held", "held", &running));
    // The two requests are /shared and /held. Waiting for the second makes sure the only place is
    // taken before the next call asks for one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 2; }, 5000));
    // Same path but another key, so it does not join the running download and has to queue for the
    // place.
    auto second = limited.getSingleFile(request(u"/held", "queued", &queued));
    // Cancelled while the place is still taken, so it leaves from the queue. Cancelling the
    // running one first could let this one start.
    queued.cancel();
    EXPECT_THROW(await(std::move(second)), CacheCancelledError);
    running.cancel();
    EXPECT_THROW(await(std::move(first)), CacheCancelledError);

    // The place is free again, and the one that waited for it was never sent.
    EXPECT_EQ(readAll(await(limited.getSingleFile(request(u"/file", "file", nullptr))).path),
              QByteArray("body"));
    QList<QByteArray> paths;
    for (const auto& sent : server.requests()) {
        paths.append(sent.path);
    }
    // /held appears once although two downloads asked for it: the queued one never reached the
    // server.
    EXPECT_EQ(paths, (QList<QByteArray>{"/shared", "/held", "/file"}));
    EXPECT_FALSE(await(limited.getFileFromCache(QStringLiteral("held"))).has_value());
}

} // namespace
} // namespace varnette::cache::test
