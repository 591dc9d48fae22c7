// The single steps of the palette: colour space, finishing, sampling weights and the cache.
#include "packages/tintwell/palette_cache.h"
#include "packages/tintwell/palette_pipeline.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace varnette::tintwell {
namespace {

using namespace pipeline;

QString hex(const Rgb8& color) {
    return color.toQColor().name(QColor::HexRgb).toUpper();
}

TEST(PaletteFinishing, CentresTakeTheirFinishedColours) {
    struct Case {
        Vec3 centre;
        const char* amplified;
        const char* finished;
    };
    const Case cases[] = {
        // Saturation to the 0.95 cap, lightness 0.5 × 1.04; the last two steps leave it.
        {{255, 0, 0, 1}, "#F91010", "#F91010"},
        // Lightness just below 0.9 in double precision: only the last step changes it.
        {{230, 230, 250, 1}, "#D1D1FA", "#8989DD"},
        {{240, 200, 200, 1}, "#F6D3D3", "#D88C8C"},
        // A grey keeps saturation 0 and is only lightened.
        {{128, 128, 128, 1}, "#858585", "#858585"},
        // A very light colour is matted with grey first, then toned down.
        {{250, 250, 240, 1}, "#F5F5D6", "#B2B489"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(toColor(c.centre)).toStdString());
        EXPECT_EQ(hex(amplify(toColor(c.centre), 1.04, 1.18)), c.amplified);
        EXPECT_EQ(hex(finish(c.centre)), c.finished);
    }
}

TEST(PaletteFinishing, ABrightColourIsLoweredByItsFactorWithinTheLimits) {
    // Lightness 0.85 becomes 0.663; saturation 0.5 × 0.75 stays within 0.06..0.55.
    const Rgb8 bright = rgbOf({200, 0.5, 0.85});
    const Hsl toned = hslOf(matteizeIfTooBright(bright));
    EXPECT_NEAR(toned.lightness, 0.663, 0.004);
    EXPECT_NEAR(toned.saturation, 0.375, 0.01);
    EXPECT_NEAR(toned.hue, 200, 1.5);
    // At 0.82 nothing changes.
    const Rgb8 atLimit = rgbOf({200, 0.5, 0.8});
    EXPECT_EQ(matteizeIfTooBright(atLimit), atLimit);
}

QByteArray solidRgba(int width, int height, Rgb8 color, int alpha = 255) {
    QByteArray bytes;
    for (int i = 0; i < width * height; ++i) {
        bytes.append(static_cast<char>(color.r));
        bytes.append(static_cast<char>(color.g));
        bytes.append(static_cast<char>(color.b));
        bytes.append(static_cast<char>(alpha));
    }
    return bytes;
}

TEST(PaletteSampling, TakesEveryTenthRowAndColumnWeightedTowardsTheCentre) {
    const Rgb8 red{255, 0, 0};
    const QList<Vec3> samples = samplePixels(solidRgba(21, 21, red), 21, 21);
    // Rows and columns 0, 10 and 20.
    ASSERT_EQ(samples.size(), 9);
    const double base = 1 * 0.75 + 0.5 * 0.25 + 0.5;
    EXPECT_DOUBLE_EQ(samples[0].weight, base * 1.4); // a corner
    EXPECT_DOUBLE_EQ(samples[4].weight, base * 1.8); // the middle
}

TEST(PaletteSampling, AOnePixelWideImageGivesEverySampleTheFactorOne) {
    const QList<Vec3> samples = samplePixels(solidRgba(1, 30, {0, 0, 255}), 1, 30);
    ASSERT_EQ(samples.size(), 3);
    for (const Vec3& sample : samples) {
        EXPECT_DOUBLE_EQ(sample.weight, 1 * 0.75 + 0.5 * 0.25 + 0.5);
    }
}

TEST(PaletteSampling, ATruncatedBufferAndLowAlphaAreSkipped) {
    EXPECT_TRUE(samplePixels(solidRgba(20, 20, {255, 0, 0}, 199), 20, 20).isEmpty());
    // Only the first row is in the buffer.
    EXPECT_EQ(samplePixels(solidRgba(20, 1, {255, 0, 0}), 20, 20).size(), 2);
}

TEST(PaletteClustering, OneColourKeepsAllSixCentresAndTheSameInputGivesTheSameCentres) {
    const QList<Vec3> samples = samplePixels(solidRgba(40, 40, {255, 0, 0}), 40, 40);
    const QList<Vec3> centres = kmeansWeighted(samples);
    ASSERT_EQ(centres.size(), 6);
    for (const Vec3& centre : centres) {
        EXPECT_EQ(toColor(centre), (Rgb8{255, 0, 0}));
    }
    const QList<Vec3> again = kmeansWeighted(samples);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(toColor(again[i]), toColor(centres[i]));
    }
}

TEST(PaletteClustering, GreysScoreAQuarter) {
    // Saturation 0, lightness 0.5: (0 + 0.95 × 0.8) × 0.25.
    EXPECT_NEAR(clusterScore({127.5, 127.5, 127.5, 1}), 0.76 * 0.25, 0.005);
    EXPECT_NEAR(clusterScore({255, 0, 0, 1}), 1.2 + 0.95 * 0.8, 1e-9);
}

TEST(PaletteCache, TheThirtyFirstKeyEvictsTheLeastRecentlyUsed) {
    LruMap<QString, int> map(30);
    for (int i = 0; i < 30; ++i) {
        map.put(QString::number(i), i);
    }
    // Reading "0" makes it the most recent, so "1" is the oldest now.
    EXPECT_EQ(map.get(QStringLiteral("0")), 0);
    map.put(QStringLiteral("new"), 30);
    EXPECT_EQ(map.size(), 30);
    EXPECT_TRUE(map.contains(QStringLiteral("0")));
    EXPECT_FALSE(map.contains(QStringLiteral("1")));
    // Writing a held key replaces it without evicting another.
    map.put(QStringLiteral("2"), 22);
    EXPECT_EQ(map.size(), 30);
    EXPECT_EQ(map.get(QStringLiteral("2")), 22);
    EXPECT_TRUE(map.contains(QStringLiteral("3")));
}

} // namespace
} // namespace varnette::tintwell
