// Accent colours of whole images made in the test, through the cache and off the caller's
// thread.
#include "packages/tintwell/fluid_palette_extractor.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace varnette::tintwell {
namespace {

QImage solid(QColor color, int side = 40) {
    QImage image(side, side, QImage::Format_RGBA8888);
    image.fill(color);
    return image;
}

QImage leftRight(QColor left, QColor right, int leftShare) {
    QImage image(40, 40, QImage::Format_RGBA8888);
    image.fill(right);
    QPainter painter(&image);
    painter.fillRect(0, 0, leftShare, 40, left);
    return image;
}

// A cover-like picture: a diagonal sweep from warm orange to deep violet with a dark vignette.
QImage photoLike(int side = 96) {
    QImage image(side, side, QImage::Format_RGBA8888);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double t = (x + y) / (2.0 * (side - 1));
            const double edge = std::hypot(x - side / 2.0, y - side / 2.0) / side;
            const double shade = 1 - 0.6 * edge;
            image.setPixelColor(x, y,
                                QColor::fromRgbF(float((0.95 - 0.55 * t) * shade),
                                                 float((0.55 - 0.4 * t) * shade),
                                                 float((0.15 + 0.55 * t) * shade)));
        }
    }
    return image;
}

QString firstSwatch(const QImage& image) {
    const FluidCacheEntry entry = FluidPaletteExtractor::extractOrCache(image);
    return entry.colors.isEmpty() ? QStringLiteral("none")
                                  : entry.colors.first().name(QColor::HexRgb).toUpper();
}

TEST(PaletteExtraction, ImagesGiveTheirExpectedFirstSwatch) {
    struct Case {
        const char* name;
        QImage image;
        const char* swatch;
    };
    const Case cases[] = {
        {"pure red", solid(QColor(255, 0, 0)), "#F91010"},
        {"pale lavender", solid(QColor(230, 230, 250)), "#8989DD"},
        {"dusty pink", solid(QColor(240, 200, 200)), "#D88C8C"},
        // A grey counts a quarter but is the only colour there is.
        {"mid grey", solid(QColor(128, 128, 128)), "#858585"},
        // Red beats a dark teal by its score, whichever side holds more of the picture.
        {"red and dark teal", leftRight(QColor(255, 0, 0), QColor(0, 80, 80), 10), "#F91010"},
        {"dark teal and red", leftRight(QColor(0, 80, 80), QColor(255, 0, 0), 30), "#F91010"},
        // A colour beats a grey however much grey there is.
        {"grey and blue", leftRight(QColor(120, 120, 120), QColor(30, 60, 200), 30), "#0F34E0"},
        {"photo-like sweep", photoLike(), "#A75527"},
        {"transparent", solid(QColor(255, 0, 0, 0)), "none"},
        {"near white", solid(QColor(250, 250, 250)), "none"},
        {"near black", solid(QColor(4, 4, 4)), "none"},
        {"light grey", solid(QColor(220, 220, 222)), "none"},
    };
    FluidPaletteCache::instance().clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstSwatch(c.image), c.swatch);
    }
}

TEST(PaletteExtraction, EqualPixelsShareOneCacheEntryAndAnEmptyImageIsNotCached) {
    FluidPaletteCache::instance().clear();
    const QImage first = solid(QColor(0, 90, 200));
    const QImage second = solid(QColor(0, 90, 200)); // another image, the same pixels
    const QString key = computeImageHash(rgbaBytesOf(first));
    EXPECT_EQ(key.size(), 40);
    EXPECT_FALSE(FluidPaletteCache::instance().get(key));
    const FluidCacheEntry computed = FluidPaletteExtractor::extractOrCache(first);
    ASSERT_TRUE(FluidPaletteCache::instance().get(key));
    EXPECT_EQ(FluidPaletteExtractor::extractOrCache(second).colors, computed.colors);
    EXPECT_TRUE(FluidPaletteExtractor::extractOrCache(QImage()).colors.isEmpty());
    // An image without usable pixels is cached like any other result.
    const QImage white = solid(Qt::white);
    FluidPaletteExtractor::extractOrCache(white);
    EXPECT_TRUE(FluidPaletteCache::instance().get(computeImageHash(rgbaBytesOf(white))));
}

TEST(PaletteExtraction, ALargeCoverIsScaledToTheSampleSizeOffTheCallersThread) {
    FluidPaletteCache::instance().clear();
    QImage large = photoLike(1000);
    const QImage sample = FluidPaletteExtractor::scaledToSample(large);
    EXPECT_EQ(sample.size(), QSize(96, 96));
    const QList<QColor> colors = QCoro::waitFor(FluidPaletteExtractor::extractColors(large));
    ASSERT_EQ(colors.size(), 1);
    EXPECT_EQ(colors.first(), FluidPaletteExtractor::extractOrCache(sample).colors.first());
}

TEST(PaletteExtraction, AFileIsDecodedAtTheSampleSizeAndAnUnreadableOneFails) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cover.png"));
    ASSERT_TRUE(solid(QColor(255, 0, 0), 300).save(path));
    const QList<QColor> colors = QCoro::waitFor(FluidPaletteExtractor::extractColorsFromFile(path));
    ASSERT_EQ(colors.size(), 1);
    EXPECT_EQ(colors.first().name(QColor::HexRgb).toUpper(), "#F91010");

    const QString broken = folder.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an image");
    file.close();
    // QCoro's waitFor does not pass exceptions on: the coroutine here catches it.
    bool failed = false;
    QCoro::waitFor([&]() -> QCoro::Task<void> {
        try {
            co_await FluidPaletteExtractor::extractColorsFromFile(broken);
        } catch (const PaletteImageError&) {
            failed = true;
        }
    }());
    EXPECT_TRUE(failed);
}

} // namespace
} // namespace varnette::tintwell
