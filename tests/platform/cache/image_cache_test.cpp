/*
 * Checks how images are fitted into a requested size and how the scaled copies are cached. The
 * size calculation is tested alone; the other tests send a generated image through a fake server
 * into ImageCacheManager and read the resulting file back. The original is stored under its own
 * key and a scaled copy under a key made from that key and the size, so both can be reused without
 * another download.
 */
#include "platform/cache/cache_errors.h"
#include "platform/cache/image_cache_manager.h"
#include "tests/fakes/fake_http_server.h"
#include "tests/platform/cache/cache_test_support.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace varnette::cache::test {
namespace {

// Returns the encoded file, not raw pixels. Formats other than RGB32 are filled with a translucent
// colour, so their alpha channel really carries information.
QByteArray imageOfSize(int width, int height, QImage::Format format = QImage::Format_RGB32,
                       const char* fileFormat = "PNG") {
    QImage image(width, height, format);
    image.fill(format == QImage::Format_RGB32 ? QColor(Qt::darkCyan) : QColor(0, 128, 128, 100));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, fileFormat);
    return bytes;
}

TEST(ImageSizeTest, FitsIntoTheGivenSidesKeepingTheAspectRatioAndNeverEnlarges) {
    const std::optional<int> none;
    struct Case {
        ImageSize size;
        QSize original;
        std::optional<QSize> fitted;
    };
    // The tighter side decides: 200x100 into 64x64 scales by 0.32 to 64x32. A missing, zero or
    // negative side sets no limit, so {0, 50} gives 100x50. A side never shrinks to nothing:
    // 1000x1 at width 10 would be 0.01 high and becomes 1. No value means no resizing is needed,
    // because the image fits already or no side is limited.
    const Case cases[] = {
        {{64, 64}, {200, 100}, QSize(64, 32)},   {{50, none}, {200, 100}, QSize(50, 25)},
        {{none, 10}, {200, 100}, QSize(20, 10)}, {{0, 50}, {200, 100}, QSize(100, 50)},
        {{10, none}, {1000, 1}, QSize(10, 1)},   {{200, 200}, {100, 50}, std::nullopt},
        {{200, 100}, {200, 100}, std::nullopt},  {{0, -1}, {200, 100}, std::nullopt},
        {{}, {200, 100}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.size.fitted(c.original), c.fitted) << c.size.toString().toStdString();
    }
}

class ImageCacheTest : public CacheTest {
protected:
    fakes::FakeHttpServer server;
    ImageCacheManager manager{makeConfig(QStringLiteral("varnette_image_cache"))};
};

TEST_F(ImageCacheTest, HandsOutAResizedFileForASizeAndTheOriginalForNone) {
    server.serveStatic("/cover.png", imageOfSize(200, 100), "image/png");
    const DownloadRequest request{server.url(u"/cover.png"), QStringLiteral("cover"), {}};

    const auto resized = await(manager.getImageFile(request, {64, 64}));
    const auto resizedAgain = await(manager.getImageFile(request, {64, 64}));
    // Without a size the original is returned. It was stored when the first resized copy was made.
    const auto original = await(manager.getImageFile(request));

    EXPECT_EQ(QImage(resized.path).size(), QSize(64, 32));
    EXPECT_EQ(resized.key, ImageCacheManager::resizedKey(QStringLiteral("cover"), {64, 64}));
    EXPECT_EQ(resizedAgain.path, resized.path);
    EXPECT_EQ(QImage(original.path).size(), QSize(200, 100));
    EXPECT_EQ(original.key, QStringLiteral("cover"));
    EXPECT_NE(original.path, resized.path);
    // One download served all three calls.
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(ImageCacheTest, AJpegIsCopiedAsJpegAndAnyOtherImageLosslesslyAsPng) {
    const struct {
        const char* path;
        QImage::Format format;
        const char* sourceFormat;
        QByteArray copyFormat;
    } cases[] = {{"/cover.jpg", QImage::Format_RGB32, "JPEG", "jpeg"},
                 {"/opaque.png", QImage::Format_RGB32, "PNG", "png"},
                 {"/clear.png", QImage::Format_ARGB32, "PNG", "png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The declared type is the same for all cases and does not tell a JPEG from a PNG.
        server.serveStatic(c.path, imageOfSize(200, 100, c.format, c.sourceFormat), "image/*");

        // With an empty key each case is stored under its own address, so the cases do not share
        // objects.
        const auto resized = await(
            manager.getImageFile({server.url(QString::fromLatin1(c.path)), {}, {}}, {64, 64}));

        QImageReader copy(resized.path);
        EXPECT_EQ(copy.format(), c.copyFormat);
        EXPECT_EQ(copy.size(), QSize(64, 32));
        // Transparency survives the copy, and an opaque image does not gain an alpha channel.
        EXPECT_EQ(copy.read().hasAlphaChannel(), c.format == QImage::Format_ARGB32);
    }
}

TEST_F(ImageCacheTest, AnImageThatFitsAlreadyIsTheOriginal) {
    server.serveStatic("/small.png", imageOfSize(40, 30), "image/png");
    const DownloadRequest request{server.url(u"/small.png"), {}, {}};

    const auto file = await(manager.getImageFile(request, {64, 64}));

    // The key is the address, since none was given, and not a resized key: 40x30 fits into 64x64,
    // so no copy was made.
    EXPECT_EQ(file.key, request.url);
    EXPECT_EQ(QImage(file.path).size(), QSize(40, 30));
}

TEST_F(ImageCacheTest, AFileThatIsNoImageFailsAndNoResizedObjectIsKept) {
    server.serveStatic("/not-an-image", "<html>error page</html>", "text/html");
    const DownloadRequest request{server.url(u"/not-an-image"), QStringLiteral("k"), {}};

    // The download itself succeeds; the failure comes from reading the file as an image.
    EXPECT_THROW(await(manager.getImageFile(request, {64, 64})), CacheImageError);
    // No object may stay under the resized key, or a later call for this size would find it
    // instead of failing again.
    EXPECT_FALSE(await(manager.getFileFromCache(
                           ImageCacheManager::resizedKey(QStringLiteral("k"), {64, 64})))
                     .has_value());
}

} // namespace
} // namespace varnette::cache::test
