// The cached image's address, size and rounding rules, and the "cached" image provider over
// the image cache and a loopback server.
#include "app/common/components/cached_image_rules.h"
#include "app/common/components/component_rules.h"
#include "app/common/components/image_rounding.h"
#include "app/core/cache/cached_image_provider.h"
#include "platform/cache/image_work_pool.h"
#include "tests/app/common/components/probe_image_format.h"
#include "tests/app/core/cache/app_cache_test_support.h"
#include "tests/fakes/fake_http_server.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QQuickImageResponse>
#include <QQuickTextureFactory>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QtPlugin>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

// A static plugin has to be imported by name before Qt's image readers can find it; the tests that
// serve probe files depend on this.
Q_IMPORT_PLUGIN(ProbeImagePlugin)

using namespace varnette::app;
using varnette::app::testing::ProbeImageFormat;

namespace {

TEST(CachedImageRulesTest, CacheExtentOfOneSide) {
    const double inf = std::numeric_limits<double>::infinity();
    // The extent is the side times the ratio, rounded up and held between 240 and 720: 44 at 2 is
    // 88 and becomes 240, 400 at 2 is 800 and becomes 720, 300.1 at 1 becomes 301. A side that is
    // unset, zero, negative or not finite has no extent.
    const struct {
        std::optional<double> side;
        double ratio;
        std::optional<int> extent;
    } cases[] = {{44, 2, 240},    {400, 2, 720}, {200, 1.5, 300},       {200.2, 1, 240},
                 {300.1, 1, 301}, {inf, 2, {}},  {std::nan(""), 2, {}}, {0, 2, {}},
                 {-5, 2, {}},     {{}, 2, {}}};
    for (const auto& c : cases) {
        EXPECT_EQ(imageCacheExtent(c.side, c.ratio), c.extent)
            << (c.side ? *c.side : -1) << " @" << c.ratio;
    }
    // QML hands an unset side as 0: Qt's "not given" size back.
    EXPECT_EQ(ComponentRules().imageDecodeSize(44, 0, 2), QSize(240, 0));
}

TEST(CachedImageRulesTest, AddressesAreTrimmedAndOnlyHttpWithAHostIsFetched) {
    EXPECT_EQ(trimmedImageAddress(QStringLiteral("  https://i0.hdslb.com/a.jpg \n")),
              "https://i0.hdslb.com/a.jpg");
    EXPECT_EQ(trimmedImageAddress(std::nullopt), "");
    // A blank address gives an empty source and not a provider id that wraps nothing.
    EXPECT_EQ(cachedImageSourceOf(QStringLiteral("   ")), "");

    const struct {
        const char* address;
        bool fetched;
    } cases[] = {{"https://i0.hdslb.com/bfs/archive/a.jpg", true},
                 {"HTTP://127.0.0.1:8080/a.png", true},
                 {"//i0.hdslb.com/a.jpg", false},
                 {"http:///a.jpg", false},
                 {"ftp://example.com/a.jpg", false},
                 {"file:///etc/passwd", false},
                 {"data:image/png;base64,AAAA", false},
                 {"", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(isFetchableImageAddress(QString::fromUtf8(c.address)), c.fetched) << c.address;
    }
}

TEST(CachedImageRulesTest, TheSourceCarriesTheWholeAddressThroughTheProviderId) {
    // The space, "&", "%2F" and "#" would change or be cut off if the address stood in the source
    // as plain URL text.
    const QString address = QStringLiteral("https://i0.hdslb.com/a b.jpg?x=1&y=%2F#frag");
    const QString source = cachedImageSourceOf(address);
    ASSERT_TRUE(source.startsWith("image://cached/"));
    EXPECT_EQ(CachedImageProvider::addressOf(source.mid(15)), address);
    // An id that cannot be decoded reads as an empty address.
    EXPECT_EQ(CachedImageProvider::addressOf(QStringLiteral("not base64!")), "");
}

TEST(CachedImageRulesTest, ACroppedImageIsDecodedToCoverItsBoxNeverEnlarged) {
    struct Case {
        QSize box;
        QSize original;
        std::optional<int> width;
        std::optional<int> height;
    };
    // The larger of the two scales wins and the other side is rounded up: 1600x900 over a 480 box
    // takes 480 / 900, so the width is 853.3 and becomes 854. A side of 0 in the box leaves the
    // scale to the other one. A scale of 1 or more gives no size, which means the original is
    // decoded as it is.
    const Case cases[] = {
        {{480, 480}, {1600, 900}, 854, 480}, // a 16:9 cover in a square box at ratio 2
        {{480, 480}, {900, 1600}, 480, 854},
        {{240, 0}, {800, 600}, 240, 180}, // one side given
        {{0, 240}, {800, 600}, 320, 240},
        {{480, 480}, {400, 300}, {}, {}}, // smaller already: as it is
        {{480, 480}, {480, 480}, {}, {}},
        {{0, 0}, {800, 600}, {}, {}},
        {{480, 480}, {0, 0}, {}, {}}, // an unreadable original
        {{3, 3}, {2000, 1}, {}, {}},  // a thin strip: its short side would be enlarged
        {{1, 0}, {5000, 10}, 1, 1},   // every side at least one pixel
    };
    for (const Case& c : cases) {
        const auto size = coverImageSize(c.box, c.original);
        EXPECT_EQ(size.maxWidth, c.width) << c.original.width() << "x" << c.original.height();
        EXPECT_EQ(size.maxHeight, c.height) << c.original.width() << "x" << c.original.height();
    }
}

TEST(CachedImageRulesTest, ARoundedImageIsItsOwnSourceForEachRadiusAndBox) {
    const QString address = QStringLiteral("https://i0.hdslb.com/a.jpg");
    // Box and radius are multiplied by the ratio, the box is kept in whole pixels and the radius
    // to one decimal: 82.4 becomes 82 and 10.33 becomes 10.3. The radius is capped at half the
    // box, so 40 on a 48 box becomes 24. A radius of 0 or a side without a usable length means no
    // rounding.
    const struct {
        double width, height, radius, ratio;
        std::optional<ImageRounding> rounding;
    } cases[] = {
        {44, 44, 6, 1, ImageRounding{{44, 44}, 6}},
        {44, 44, 6, 2, ImageRounding{{88, 88}, 12}},
        {82.4, 30, 10.33, 1, ImageRounding{{82, 30}, 10.3}},
        {48, 48, 40, 1, ImageRounding{{48, 48}, 24}}, // a full round end at most
        {44, 44, 0, 1, std::nullopt},
        {0, 44, 6, 1, std::nullopt}, // not laid out yet
        {std::nan(""), 44, 6, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto rounding = imageRoundingFor(c.width, c.height, c.radius, c.ratio);
        EXPECT_EQ(rounding, c.rounding) << c.width << "x" << c.height << " r" << c.radius;
        if (!rounding) {
            continue;
        }
        // The provider reads back the rounding and the whole address.
        const QString id = cachedImageSourceOf(address, true, rounding).mid(15);
        ASSERT_TRUE(id.startsWith(kCoverImageIdPrefix)) << id.toStdString();
        // The id is the cover prefix, then the rounding mark, then the encoded address. The mark
        // reports its own length, which is how the address after it is found.
        const auto read = readImageRoundingMark(id.mid(kCoverImageIdPrefix.size()));
        ASSERT_TRUE(read) << id.toStdString();
        EXPECT_EQ(read->rounding, *rounding);
        EXPECT_EQ(CachedImageProvider::addressOf(id.mid(kCoverImageIdPrefix.size() + read->length)),
                  address);
    }
    // Qt's pixmap cache keys on the source: two radii never share one decoded picture.
    EXPECT_NE(ComponentRules().cachedImageSource(address, true, 44, 44, 6, 1),
              ComponentRules().cachedImageSource(address, true, 44, 44, 8, 1));
    // Without a radius the source equals the plain cover's, so square uses of one picture share a
    // cache entry.
    EXPECT_EQ(ComponentRules().cachedImageSource(address, true, 44, 44, 0, 1),
              cachedImageSourceOf(address, true));
    EXPECT_EQ(ComponentRules().cachedImageSource(QStringLiteral(" "), true, 44, 44, 6, 1), "");
    // A mark needs a numeric radius and a box with both sides; otherwise it is not read as a
    // rounding at all.
    EXPECT_FALSE(readImageRoundingMark(QStringLiteral("rounded/x/44x44/aGk")));
    EXPECT_FALSE(readImageRoundingMark(QStringLiteral("rounded/6/44/aGk")));
}

TEST(ImageRoundingTest, TheCornersGoClearAlongASmoothArcAndTheRestIsKept) {
    // This format has no alpha channel, so clear corners also show that the result was given one.
    QImage square(240, 240, QImage::Format_RGB32);
    square.fill(QColor(0x31, 0xc2, 0x7c));
    // Drawn at 44 device pixels: one of them is 240 / 44 of the picture's.
    const QImage rounded = roundedImage(square, {{44, 44}, 6}, true);
    ASSERT_EQ(rounded.size(), QSize(240, 240));
    for (const QPoint corner : {QPoint(0, 0), QPoint(239, 0), QPoint(0, 239), QPoint(239, 239)}) {
        EXPECT_EQ(qAlpha(rounded.pixel(corner)), 0) << corner.x() << "," << corner.y();
    }
    EXPECT_EQ(rounded.pixel(120, 120), square.pixel(120, 120));
    EXPECT_EQ(rounded.pixel(120, 0), square.pixel(120, 0)); // the straight edge is not touched
    // Along the diagonal the arc passes from clear to opaque over about one device pixel.
    int partial = 0;
    // The radius of 6 device pixels is 6 * 240 / 44, about 32.7 picture pixels, so the arc crosses
    // the diagonal near pixel 10. One device pixel is about 5.5 picture pixels, and a diagonal
    // step covers 1.4 of them, which gives roughly four partly clear pixels; the bounds of 2 and 6
    // leave room for the filter.
    for (int at = 0; at < 40; ++at) {
        const int alpha = qAlpha(rounded.pixel(at, at));
        partial += alpha > 0 && alpha < 255;
    }
    EXPECT_GE(partial, 2);
    EXPECT_LE(partial, 6);
    // Pixel 40 lies beyond the 32.7 pixel radius, where the corner no longer has any effect.
    EXPECT_EQ(qAlpha(rounded.pixel(40, 40)), 255);
}

TEST(ImageRoundingTest, ACroppedPictureTakesTheBoxShapeAFittedOneKeepsItsOwn) {
    QImage wide(480, 270, QImage::Format_RGB32);
    wide.fill(Qt::white);
    // A mark in the left quarter, outside the square middle a cropping fill shows.
    wide.setPixel(10, 135, qRgb(255, 0, 0));

    // A square box keeps the middle 270 columns, from 105 on, so the mark at column 10 is cut away
    // and column 0 of the result is white.
    const QImage covered = roundedImage(wide, {{44, 44}, 6}, true);
    EXPECT_EQ(covered.size(), QSize(270, 270));
    EXPECT_EQ(covered.pixel(0, 135), qRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(covered.pixel(0, 0)), 0);

    // Without cropping the box does not shape the picture: the mark stays where it was and the
    // corners of the full 480x270 are cleared.
    const QImage fitted = roundedImage(wide, {{44, 44}, 6}, false);
    EXPECT_EQ(fitted.size(), QSize(480, 270));
    EXPECT_EQ(fitted.pixel(10, 135), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(fitted.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(fitted.pixel(479, 269)), 0);
}

// Drives the provider the way Qt Quick does, by id and requested size. Tests use request to wait
// for the result, or start when they need to act while a load is still running, and read the
// outcome through imageOf or expectNoPicture.
class CachedImageProviderTest : public test::AppCacheTest {
protected:
    // A load keeps its resized copy after it has handed the picture over: it ends before the
    // caches go.
    void TearDown() override {
        // The wait keeps handling events while it polls the shared pool, so loads that need the
        // event loop to finish are not held up by it.
        const bool idle = QTest::qWaitFor(
            [] {
                QCoreApplication::processEvents();
                return varnette::cache::imageWorkPool().activeThreadCount() == 0;
            },
            5000);
        EXPECT_TRUE(idle) << "an image load was still running at the test's end";
        // Events posted by the last workers are delivered while the caches still exist.
        QCoreApplication::processEvents();
        test::AppCacheTest::TearDown();
    }

    // PNG is lossless and the fill is one colour, so a test can compare a pixel of the scaled
    // result with the exact value.
    static QByteArray pngOf(const QSize& size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(0x31, 0xc2, 0x7c));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // Goes through cachedImageSourceOf, so the id has the same form as in QML, and takes ownership
    // of the response as Qt Quick would. It returns without waiting.
    std::unique_ptr<QQuickImageResponse>
    start(const QString& address, const QSize& size, bool cover = false,
          const std::optional<ImageRounding>& rounding = std::nullopt) {
        return std::unique_ptr<QQuickImageResponse>(provider.requestImageResponse(
            cachedImageSourceOf(address, cover, rounding).mid(15), size));
    }

    // The spy sees signals from this point on, so the response must still be unfinished here. A
    // response that takes longer than five seconds counts as failed.
    static bool finishes(QQuickImageResponse& response) {
        QSignalSpy finished(&response, &QQuickImageResponse::finished);
        return finished.wait(5000);
    }

    // The response once finished; the provider owns nothing after that.
    std::unique_ptr<QQuickImageResponse>
    request(const QString& address, const QSize& size, bool cover = false,
            const std::optional<ImageRounding>& rounding = std::nullopt) {
        auto response = start(address, size, cover, rounding);
        EXPECT_TRUE(finishes(*response));
        return response;
    }

    // The caller owns the factory that textureFactory returns; a missing one is reported as a null
    // image.
    static QImage imageOf(const QQuickImageResponse& response) {
        std::unique_ptr<QQuickTextureFactory> factory(response.textureFactory());
        return factory ? factory->image() : QImage();
    }

    // What Qt Quick gets for an image that cannot be had: no error (it would print one as a
    // QML warning) and a texture of no size.
    static void expectNoPicture(const QQuickImageResponse& response) {
        EXPECT_EQ(response.errorString(), "");
        std::unique_ptr<QQuickTextureFactory> factory(response.textureFactory());
        ASSERT_TRUE(factory);
        EXPECT_TRUE(factory->textureSize().isEmpty());
        EXPECT_TRUE(factory->image().isNull());
    }

    // Asks the cache directly, without the provider, for the copy stored under the resized key. An
    // empty result means that no such copy has been written.
    static std::optional<varnette::cache::CachedFile> cachedCopy(const QString& address,
                                                                 const QSize& size) {
        return test::await(AppImageCacheManager::instance().getFileFromCache(
            varnette::cache::ImageCacheManager::resizedKey(address,
                                                           {size.width(), size.height()})));
    }

    // Declared before the provider, so the server is destroyed after it.
    varnette::fakes::FakeHttpServer server;
    CachedImageProvider provider;
};

TEST_F(CachedImageProviderTest, FetchesOnceAndDecodesAtTheRequestedSize) {
    server.serveStatic("/cover.png", pngOf({800, 600}), "image/png");
    const QString address = server.url(u"/cover.png");

    // An 800x600 picture fitted into 240x240 is scaled by 0.3 to 240x180. The second request
    // starts after the first has finished, so it finds the download in the cache and the server
    // counts one request.
    const auto first = request(address, {240, 240});
    const auto again = request(address, {240, 240});

    EXPECT_EQ(first->errorString(), "");
    EXPECT_EQ(imageOf(*first).size(), QSize(240, 180));
    EXPECT_EQ(imageOf(*again).size(), QSize(240, 180));
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(CachedImageProviderTest, ACroppedCoverIsDecodedToCoverTheBox) {
    server.serveStatic("/wide.png", pngOf({1600, 900}), "image/png");
    const QString address = server.url(u"/wide.png");

    const auto fitted = request(address, {480, 480});
    // Same address and box as above, but the cover flag changes the decoded size. Both shapes come
    // from one download.
    const auto covering = request(address, {480, 480}, true);

    EXPECT_EQ(imageOf(*fitted).size(), QSize(480, 270));
    EXPECT_EQ(covering->errorString(), "");
    // The covering size is 854x480; fitting 1600x900 into it scales by 480 / 900, and the width of
    // 853.3 is cut to 853.
    EXPECT_EQ(imageOf(*covering).size(), QSize(853, 480)); // the fitting copy rounds down
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(CachedImageProviderTest, ARoundedCoverComesCroppedToItsBoxWithClearCorners) {
    server.serveStatic("/wide.png", pngOf({800, 450}), "image/png");
    const QString address = server.url(u"/wide.png");

    // The picture is 240 pixels wide for a 44 pixel box, so a radius of 6 becomes about 33 picture
    // pixels and one of 20 about 109.
    const auto six = request(address, {240, 240}, true, ImageRounding{{44, 44}, 6});
    const auto twenty = request(address, {240, 240}, true, ImageRounding{{44, 44}, 20});

    EXPECT_EQ(six->errorString(), "");
    const QImage small = imageOf(*six);
    const QImage large = imageOf(*twenty);
    EXPECT_EQ(small.size(), QSize(240, 240));
    EXPECT_EQ(qAlpha(small.pixel(0, 0)), 0);
    EXPECT_EQ(small.pixel(120, 120), qRgb(0x31, 0xc2, 0x7c));
    // A point inside the small arc but outside the large one.
    EXPECT_EQ(qAlpha(small.pixel(20, 20)), 255);
    // With the arc's centre at 109,109 this point is about 126 pixels away, more than the radius,
    // so it is clear. For the small arc it is about 18 away from the centre at 33,33 and stays
    // opaque.
    EXPECT_EQ(qAlpha(large.pixel(20, 20)), 0);
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(CachedImageProviderTest, DecodingScalingAndRoundingRunOffTheUiThreadAtTheDrawnSize) {
    // The probe format records the thread and scaled size of its decodes, which an ordinary PNG
    // could not show.
    server.serveStatic("/cover.vnprobe", ProbeImageFormat::fileOf({800, 600}, Qt::darkCyan),
                       "image/x-vnprobe");
    const QString address = server.url(u"/cover.vnprobe");
    QThread* const uiThread = QCoreApplication::instance()->thread();
    // The covering case scales 800x600 by 240 / 600 to 320x240 and then cuts it to the square box,
    // so the decoded and handed over sizes differ. The two cases have different keys, so the copy
    // kept by the first cannot serve the second.
    const struct {
        bool cover;
        std::optional<ImageRounding> rounding;
        QSize decoded;
        QSize handedOver;
        // The size in the copy's key: the box for a fitted image, the covering size otherwise.
        QSize keyed;
    } cases[] = {
        {false, std::nullopt, {240, 180}, {240, 180}, {240, 240}},
        {true, ImageRounding{{44, 44}, 6}, {320, 240}, {240, 240}, {320, 240}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cover ? "cover" : "fitted");
        // Clears the records, so the counts below belong to this case alone.
        ProbeImageFormat::forget();

        const auto response = request(address, {240, 240}, c.cover, c.rounding);

        const QImage image = imageOf(*response);
        EXPECT_EQ(image.size(), c.handedOver);
        // Compares two conditions: the corner must be clear exactly when a rounding was asked for.
        EXPECT_EQ(c.rounding.has_value(), qAlpha(image.pixel(0, 0)) == 0);
        const auto decodes = ProbeImageFormat::decodes();
        ASSERT_EQ(decodes.size(), 1);
        EXPECT_NE(decodes[0].thread, uiThread) << "decoded on the UI thread";
        EXPECT_EQ(decodes[0].scaledSize, c.decoded);
        for (QThread* thread : ProbeImageFormat::headerReads()) {
            EXPECT_NE(thread, uiThread) << "a header read on the UI thread";
        }

        // The copy is kept, and the next request decodes it instead of the original.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return cachedCopy(address, c.keyed).has_value(); }, 5000));
        // The stored copy has the decoded size, before any cropping to the box, so it can serve
        // other roundings as well.
        EXPECT_EQ(QImageReader(cachedCopy(address, c.keyed)->path).size(), c.decoded);
        EXPECT_EQ(imageOf(*request(address, {240, 240}, c.cover, c.rounding)).size(), c.handedOver);
        // Still one recorded decode after the second request: it did not return to the probe
        // original.
        EXPECT_EQ(ProbeImageFormat::decodes().size(), 1);
    }
    // The second case needed a new decode but no new download, because the original was still
    // cached.
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(CachedImageProviderTest, AResizedCopyOfTheEarlierFormStillLoads) {
    // Copies used to be written in the original's format: a PNG under the resized key.
    const QString address = server.url(u"/old.png");
    // Puts the copy in place by hand. No original is cached and the server has no route for the
    // address, so a picture can come from this copy alone.
    test::await(AppImageCacheManager::instance().putFile(
        varnette::cache::ImageCacheManager::resizedKey(address, {240, 240}), pngOf({240, 180}),
        QStringLiteral("png")));

    const auto response = request(address, {240, 240});

    EXPECT_EQ(imageOf(*response).size(), QSize(240, 180));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(CachedImageProviderTest, AFailedDownloadIsNoPictureAndNoError) {
    // No route was registered for this path. The response must still finish, or request would
    // report a timeout.
    const auto response = request(server.url(u"/missing.png"), {240, 240});
    expectNoPicture(*response);
}

TEST_F(CachedImageProviderTest, RefusesNonHttpAddressesWithoutARequest) {
    // The ftp address below points at this server's port and an existing path, so an attempt to
    // fetch it could show up in the server's requests.
    server.serveStatic("/cover.png", pngOf({10, 10}), "image/png");
    const QString refused[] = {QStringLiteral("file:///etc/hostname"),
                               QStringLiteral("ftp://127.0.0.1:%1/cover.png").arg(server.port()),
                               QStringLiteral("http:///cover.png")};
    for (const auto& address : refused) {
        SCOPED_TRACE(address.toStdString());
        expectNoPicture(*request(address, {}));
    }
    // Hands the provider an empty id directly, a case the refused addresses above do not cover. It
    // must finish like the others.
    const auto blank =
        std::unique_ptr<QQuickImageResponse>(provider.requestImageResponse(QString(), {}));
    EXPECT_TRUE(finishes(*blank));
    expectNoPicture(*blank);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(CachedImageProviderTest, CoversThatScrolledAwayGiveUpTheirDownloadsAndPlaces) {
    // A request that gets no answer keeps its place until it is cancelled, which makes the queue
    // behind it stand still.
    server.on("GET", "/held", [](const varnette::fakes::RecordedRequest&) {
        varnette::fakes::FakeResponse never;
        never.neverAnswer = true;
        return never;
    });
    server.serveStatic("/cover.png", pngOf({300, 300}), "image/png");
    // More than the cache's ten downloads at a time; Qt sends six of them to one server.
    std::vector<std::unique_ptr<QQuickImageResponse>> scrolledAway;
    // Of the 14 loads, 0 to 9 take the ten places, six of them reach the server, and 10 to 13 wait
    // for a place. The number in the query tells them apart later.
    for (int i = 0; i < 14; ++i) {
        scrolledAway.push_back(
            start(server.url(u"/held") + QStringLiteral("?n=%1").arg(i), {240, 240}));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 6; }, 5000));

    // Qt Quick cancels the responses of the rows that went, all at once.
    std::vector<std::unique_ptr<QSignalSpy>> finished;
    for (auto& response : scrolledAway) {
        // The spy must be connected before cancel, which may finish the response at once.
        finished.push_back(
            std::make_unique<QSignalSpy>(response.get(), &QQuickImageResponse::finished));
        response->cancel();
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Exactly one signal is wanted: a cancelled response still has to finish, but not a
            // second time when its download ends.
            return std::all_of(finished.begin(), finished.end(),
                               [](const auto& spy) { return spy->size() == 1; });
        },
        5000));

    // A row drawn now gets a place at once, and none of those that waited for one was sent.
    const auto drawn = request(server.url(u"/cover.png"), {240, 240});
    EXPECT_EQ(imageOf(*drawn).size(), QSize(240, 240));
    for (const auto& sent : server.requests()) {
        // A number of 10 or more would mean that a cancelled load left the queue and was sent. The
        // cover's request has no n, reads as 0 and passes.
        EXPECT_LT(sent.queryValue(u"n").value_or(QString()).toInt(), 10) << sent.rawQuery.data();
    }
}

TEST_F(CachedImageProviderTest, AResponseCancelledWhileItsDecodeWaitsForAWorkerDecodesNothing) {
    // The pool is shared by the whole process, so its thread count is remembered here and put back
    // at the end.
    QThreadPool& pool = varnette::cache::imageWorkPool();
    const int threads = pool.maxThreadCount();
    pool.setMaxThreadCount(1);
    server.serveStatic("/first.vnprobe", ProbeImageFormat::fileOf({800, 600}, Qt::red),
                       "image/x-vnprobe");
    server.serveStatic("/second.vnprobe", ProbeImageFormat::fileOf({800, 600}, Qt::blue),
                       "image/x-vnprobe");
    const QString second = server.url(u"/second.vnprobe");
    ProbeImageFormat::forget();
    // The gate has to be closed before the first request, or its decode could be over before the
    // second one is queued.
    ProbeImageFormat::closeGate();

    // The one worker decodes the first image; the second's decode waits behind it.
    const auto busy = start(server.url(u"/first.vnprobe"), {240, 240});
    QSignalSpy busyFinished(busy.get(), &QQuickImageResponse::finished);
    // Once a decode stands at the gate, the pool's one thread is taken and whatever follows must
    // wait.
    ASSERT_TRUE(QTest::qWaitFor([] { return ProbeImageFormat::waitingAtGate() == 1; }, 5000));
    const auto waiting = start(second, {240, 240});
    QSignalSpy waitingFinished(waiting.get(), &QQuickImageResponse::finished);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The original's presence in the cache shows that the second download is over and just
            // its decode is outstanding.
            return test::await(AppImageCacheManager::instance().getFileFromCache(second))
                .has_value();
        },
        5000));
    // Rounds of event handling let the provider react to the finished download and queue the
    // decode, so that cancel meets it there.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    waiting->cancel();
    // Opened after the cancel: the other way round, the worker could pick up the second decode
    // first.
    ProbeImageFormat::openGate();

    EXPECT_TRUE(
        QTest::qWaitFor([&] { return busyFinished.size() + waitingFinished.size() == 2; }, 5000));
    EXPECT_EQ(imageOf(*busy).size(), QSize(240, 180));
    // One decode belongs to the first image, so the cancelled one was skipped when its turn came.
    EXPECT_EQ(ProbeImageFormat::decodes().size(), 1);
    // Waits for the pool to empty, so a copy written late would be seen by the next check.
    pool.waitForDone(5000);
    EXPECT_FALSE(cachedCopy(second, {240, 240}));
    // Later tests use the same pool and would otherwise run with a single thread.
    pool.setMaxThreadCount(threads);
}

} // namespace
