// The UI thread's time per cover: 200 distinct covers (JPEG and PNG, 480 by 270, as the site
// serves them) asked of the "cached" image provider as a list row asks (a 48 by 48 rounded,
// cropped cover, decoded at 240), first with an empty cache (download, resize, keep the copy),
// then again (the copy is decoded). The loopback server runs on a thread of its own, so the UI
// thread's CPU time is the provider's and the cache's. Prints the CPU milliseconds per cover on
// the UI thread and the whole process's, for each pass.
#include "app/common/components/component_rules.h"
#include "app/common/components/image_rounding.h"
#include "app/core/cache/app_cache_managers.h"
#include "app/core/cache/cached_image_provider.h"
#include "app/core/cache/sqlite_cache_database.h"
#include "linux/plugins/sqlite/qt_sql_database_plugin.h"
#include "platform/http/http_client.h"
#include "tests/fakes/fake_http_server.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QQuickImageResponse>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

using namespace varnette;

namespace {

constexpr int kCovers = 200;

// Reads a CPU clock, not the time of day, so only the difference of two readings means anything. 2
// s and 500,000,000 ns give 2,500 ms.
double cpuMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The index shifts the colours, so no two covers share their pixels: the red of the first pixel is
// index * 5 modulo 256, which does not repeat below 256. Odd covers are PNG and even ones JPEG,
// and main picks the file ending and content type by the same rule.
QByteArray coverBytes(int index) {
    QImage image(480, 270, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // A 32-bit format has one QRgb to a pixel, which is what allows writing the row through
        // this pointer.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = (x * 7 + y * 13 + index * 31) % 23;
            line[x] = qRgb((x + index * 5) % 256, (y * 2 + noise) % 256, (x + y + index) % 256);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, index % 2 ? "PNG" : "JPEG");
    return bytes;
}

struct Pass {
    double uiMs = 0;
    double processMs = 0;
    double wallMs = 0;
    int images = 0;
};

// Sends all requests at once, then runs an event loop until the last has finished, so the wall
// time is that of the whole batch. The list must hold kCovers addresses, as the loop ends only at
// that count. Call it on the UI thread, because the thread clock measures whichever thread reads
// it.
Pass loadAll(app::CachedImageProvider& provider, const QStringList& addresses) {
    const auto rounding = app::imageRoundingFor(48, 48, 8, 1);
    std::vector<std::unique_ptr<QQuickImageResponse>> responses;
    QEventLoop loop;
    int finished = 0;
    QElapsedTimer wall;
    wall.start();
    const double uiStart = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    const double processStart = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    for (const QString& address : addresses) {
        responses.emplace_back(provider.requestImageResponse(
            app::cachedImageSourceOf(address, true, rounding).mid(15), QSize(240, 240)));
        // Queued to the loop's thread, so the counter is touched by one thread even if a response
        // finishes on another, and quit cannot come before exec has started.
        QObject::connect(
            responses.back().get(), &QQuickImageResponse::finished, &loop,
            [&] {
                if (++finished == kCovers) {
                    loop.quit();
                }
            },
            Qt::QueuedConnection);
    }
    loop.exec();
    // The clocks are read before the texture factories are asked for, which keeps that work out of
    // the figures.
    Pass pass{cpuMs(CLOCK_THREAD_CPUTIME_ID) - uiStart,
              cpuMs(CLOCK_PROCESS_CPUTIME_ID) - processStart, double(wall.elapsed())};
    for (const auto& response : responses) {
        // The caller owns the factory. A missing factory or a null image adds 0, so a failed cover
        // shows up as a lower count.
        std::unique_ptr<QQuickTextureFactory> factory(response->textureFactory());
        pass.images += factory && !factory->image().isNull();
    }
    return pass;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QTemporaryDir folder;
    host::QtSqlDatabasePlugin plugin;
    // Set before the provider gets its first request. The paths lie in a new temporary folder, so
    // the first pass finds nothing cached.
    app::useAppCacheEnvironment(app::AppCacheEnvironment{folder.filePath(QStringLiteral("cache")),
                                                         folder.filePath(QStringLiteral("data")),
                                                         app::sqliteCacheDatabaseOpener(plugin),
                                                         std::make_shared<http::HttpClient>(),
                                                         {}});

    QThread serverThread;
    serverThread.start();
    // Lives on the server's thread, so that calls invoked on it run there. The server is created
    // and deleted that way, on the thread that serves its requests.
    QObject anchor;
    anchor.moveToThread(&serverThread);
    fakes::FakeHttpServer* server = nullptr;
    QStringList addresses;
    // Blocks until the covers are encoded and the addresses listed. The list can then be read here
    // without a lock, and the encoding stays out of the measured passes.
    QMetaObject::invokeMethod(
        &anchor,
        [&] {
            server = new fakes::FakeHttpServer;
            for (int i = 0; i < kCovers; ++i) {
                const QByteArray path =
                    "/cover/" + QByteArray::number(i) + (i % 2 ? ".png" : ".jpg");
                server->serveStatic(path, coverBytes(i), i % 2 ? "image/png" : "image/jpeg");
                addresses.append(server->url(QString::fromLatin1(path)));
            }
        },
        Qt::BlockingQueuedConnection);

    app::CachedImageProvider provider;
    // The order matters: this pass fills the cache that the next one reads, with the same provider
    // and addresses.
    const Pass cold = loadAll(provider, addresses);
    const Pass warm = loadAll(provider, addresses);
    std::printf("covers: %d (%d and %d drawn)\n", kCovers, cold.images, warm.images);
    for (const auto& [name, pass] :
         {std::pair{"empty cache", cold}, std::pair{"cached copy", warm}}) {
        std::printf("%-12s UI thread %.3f ms/cover, process %.3f ms/cover, all in %.0f ms\n", name,
                    pass.uiMs / kCovers, pass.processMs / kCovers, pass.wallMs);
    }

    // Has to come before quit: once the thread's event loop has ended, nobody would run the call
    // and this thread would wait for ever.
    QMetaObject::invokeMethod(
        &anchor, [&] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    app::useAppCacheEnvironment(std::nullopt);
    // Judges only whether every cover was drawn in both passes; slow times do not fail the run.
    return cold.images == kCovers && warm.images == kCovers ? 0 : 1;
}
