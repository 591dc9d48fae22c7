// The cached image's address and size rules, and the "cached" image provider over the image
// cache and a loopback server.
#include "app/common/components/cached_image_rules.h"
#include "app/common/components/component_rules.h"
#include "app/core/cache/cached_image_provider.h"
#include "tests/app/core/cache/app_cache_test_support.h"
#include "tests/fakes/fake_http_server.h"

#include <QBuffer>
#include <QImage>
#include <QQuickImageResponse>
#include <QQuickTextureFactory>
#include <QSignalSpy>
#include <cmath>
#include <limits>
#include <memory>

using namespace varnette::app;

namespace {

TEST(CachedImageRulesTest, CacheExtentOfOneSide) {
    const double inf = std::numeric_limits<double>::infinity();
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
    const QString address = QStringLiteral("https://i0.hdslb.com/a b.jpg?x=1&y=%2F#frag");
    const QString source = cachedImageSourceOf(address);
    ASSERT_TRUE(source.startsWith("image://cached/"));
    EXPECT_EQ(CachedImageProvider::addressOf(source.mid(15)), address);
    EXPECT_EQ(CachedImageProvider::addressOf(QStringLiteral("not base64!")), "");
}

TEST(CachedImageRulesTest, ACroppedImageIsDecodedToCoverItsBoxNeverEnlarged) {
    struct Case {
        QSize box;
        QSize original;
        std::optional<int> width;
        std::optional<int> height;
    };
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

class CachedImageProviderTest : public test::AppCacheTest {
protected:
    static QByteArray pngOf(const QSize& size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(0x31, 0xc2, 0x7c));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // The response once finished; the provider owns nothing after that.
    std::unique_ptr<QQuickImageResponse> request(const QString& address, const QSize& size,
                                                 bool cover = false) {
        std::unique_ptr<QQuickImageResponse> response(
            provider.requestImageResponse(cachedImageSourceOf(address, cover).mid(15), size));
        QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
        EXPECT_TRUE(finished.wait(5000));
        return response;
    }

    static QImage imageOf(const QQuickImageResponse& response) {
        std::unique_ptr<QQuickTextureFactory> factory(response.textureFactory());
        return factory ? factory->image() : QImage();
    }

    varnette::fakes::FakeHttpServer server;
    CachedImageProvider provider;
};

TEST_F(CachedImageProviderTest, FetchesOnceAndDecodesAtTheRequestedSize) {
    server.serveStatic("/cover.png", pngOf({800, 600}), "image/png");
    const QString address = server.url(u"/cover.png");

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
    const auto covering = request(address, {480, 480}, true);

    EXPECT_EQ(imageOf(*fitted).size(), QSize(480, 270));
    EXPECT_EQ(covering->errorString(), "");
    EXPECT_EQ(imageOf(*covering).size(), QSize(853, 480)); // the fitting copy rounds down
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(CachedImageProviderTest, AFailedDownloadIsAnErrorNotAnImage) {
    const auto response = request(server.url(u"/missing.png"), {240, 240});
    EXPECT_NE(response->errorString(), "");
    EXPECT_TRUE(imageOf(*response).isNull());
}

TEST_F(CachedImageProviderTest, RefusesNonHttpAddressesWithoutARequest) {
    server.serveStatic("/cover.png", pngOf({10, 10}), "image/png");
    const QString refused[] = {QStringLiteral("file:///etc/hostname"),
                               QStringLiteral("ftp://127.0.0.1:%1/cover.png").arg(server.port()),
                               QStringLiteral("http:///cover.png")};
    for (const auto& address : refused) {
        const auto response = request(address, {});
        EXPECT_NE(response->errorString(), "") << address.toStdString();
        EXPECT_TRUE(imageOf(*response).isNull());
    }
    const auto blank =
        std::unique_ptr<QQuickImageResponse>(provider.requestImageResponse(QString(), {}));
    QSignalSpy finished(blank.get(), &QQuickImageResponse::finished);
    EXPECT_TRUE(finished.wait(5000));
    EXPECT_NE(blank->errorString(), "");
    EXPECT_TRUE(server.requests().isEmpty());
}

} // namespace
