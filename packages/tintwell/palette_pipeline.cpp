/*
 * Turns RGBA bytes into ranked cluster centres, and a centre into a finished accent colour.
 * runPipeline chains the first half: samplePixels picks and weights pixels, kmeansWeighted groups
 * them, and clusterScore orders the groups. finish is a separate second half that a caller applies
 * to one centre at a time. Centres stay real-valued until toColor rounds them. Nothing is kept
 * between calls, and the random generator is local with a fixed seed, so equal input gives equal
 * output.
 */
#include "packages/tintwell/palette_pipeline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace varnette::tintwell::pipeline {

namespace {

double squaredDistance(const Vec3& a, const Vec3& b) {
    const double dr = a.r - b.r;
    const double dg = a.g - b.g;
    const double db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// Uniform reals in [0, 1) from the top 53 bits of a 64-bit Mersenne Twister: the same on
// every standard library, unlike std::uniform_real_distribution.
class UnitRandom {
public:
    explicit UnitRandom(std::uint64_t seed)
        : m_engine(seed) {}
    // The shift drops 11 of the 64 bits; the largest value left, 2^53 - 1, scales to just under 1.
    double next() { return static_cast<double>(m_engine() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 m_engine;
};

int roundChannel(double value) {
    return std::clamp(static_cast<int>(std::round(value)), 0, 255);
}

} // namespace

QList<Vec3> samplePixels(const QByteArray& rgba, int width, int height) {
    QList<Vec3> samples;
    const auto* bytes = reinterpret_cast<const unsigned char*>(rgba.constData());
    const qsizetype size = rgba.size();
    for (int y = 0; y < height; y += kSampleStep) {
        for (int x = 0; x < width; x += kSampleStep) {
            const qsizetype offset = 4 * (static_cast<qsizetype>(y) * width + x);
            // The size test also skips pixels that a buffer shorter than width * height * 4
            // doesn't hold. An alpha below 200 counts as transparent.
            if (offset + 3 >= size || bytes[offset + 3] < 200) {
                continue;
            }
            const Rgb8 pixel{bytes[offset], bytes[offset + 1], bytes[offset + 2]};
            const Hsl hsl = hslOf(pixel);
            if (hsl.lightness > 0.96 || hsl.lightness < 0.03 ||
                (hsl.saturation < 0.05 && hsl.lightness > 0.85)) {
                continue;
            }
            // Both offsets run from -0.5 to 0.5, so d is 0 in the middle and 0.5 in a corner. A
            // sample of saturation 1 and lightness 0.5 then weighs 1.375 * 1.8 = 2.475 in the
            // middle and 1.375 * 1.4 = 1.925 in a corner.
            const double dx = static_cast<double>(x) / (width - 1) - 0.5;
            const double dy = static_cast<double>(y) / (height - 1) - 0.5;
            double d = dx * dx + dy * dy;
            // A side of one pixel divides by zero: such a sample counts as at the edge.
            d = std::isnan(d) ? 1.0 : std::clamp(d, 0.0, 1.0);
            const double weight =
                (hsl.saturation * 0.75 + hsl.lightness * 0.25 + 0.5) * ((1 - d) * 0.8 + 1);
            samples.append({static_cast<double>(pixel.r), static_cast<double>(pixel.g),
                            static_cast<double>(pixel.b), weight});
        }
    }
    return samples;
}

QList<Vec3> kmeansWeighted(const QList<Vec3>& samples) {
    QList<Vec3> centres;
    if (samples.isEmpty()) {
        return centres;
    }
    UnitRandom random(42);
    double total = 0;
    for (const Vec3& sample : samples) {
        total += sample.weight;
    }
    for (int draw = 0; draw < kClusterCount; ++draw) {
        // Draws a sample with a chance proportional to its weight. With weights 1, 2, 1 and a
        // random 0.5 the remainder goes 2, 1, -1, which picks the second sample. Samples aren't
        // taken out, so two centres may start on the same one.
        double remainder = random.next() * total;
        // Rounding may leave a sliver after the last sample: it then takes the last one.
        const Vec3* chosen = &samples.last();
        for (const Vec3& sample : samples) {
            remainder -= sample.weight;
            if (remainder <= 0) {
                chosen = &sample;
                break;
            }
        }
        centres.append({chosen->r, chosen->g, chosen->b, 1});
    }
    QList<int> assignment(samples.size(), 0);
    for (int iteration = 0; iteration < 10; ++iteration) {
        for (qsizetype i = 0; i < samples.size(); ++i) {
            int best = 0;
            double bestDistance = squaredDistance(samples[i], centres[0]);
            for (int c = 1; c < kClusterCount; ++c) {
                const double distance = squaredDistance(samples[i], centres[c]);
                // The strict comparison gives ties to the lower index, so of two identical centres
                // the later one gets no samples.
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = c;
                }
            }
            assignment[i] = best;
        }
        for (int c = 0; c < kClusterCount; ++c) {
            double weight = 0;
            double r = 0;
            double g = 0;
            double b = 0;
            for (qsizetype i = 0; i < samples.size(); ++i) {
                if (assignment[i] == c) {
                    weight += samples[i].weight;
                    r += samples[i].r * samples[i].weight;
                    g += samples[i].g * samples[i].weight;
                    b += samples[i].b * samples[i].weight;
                }
            }
            // A cluster without samples keeps its former centre instead of dividing by zero.
            if (weight >= 0.000001) {
                centres[c] = {r / weight, g / weight, b / weight, 1};
            }
        }
    }
    QList<Vec3> kept;
    for (const Vec3& centre : centres) {
        const bool distinct = std::all_of(kept.cbegin(), kept.cend(), [&](const Vec3& other) {
            // 784 is 28 squared, as the distance is squared too. Greys 17 steps apart give 3 * 289
            // = 867 and both stay; 16 steps give 768 and the later one is dropped, not averaged
            // in.
            return squaredDistance(centre, other) > 784;
        });
        if (distinct) {
            kept.append(centre);
        }
    }
    // The fallback brings back the near-duplicates as well, so samples of any number above zero
    // yield five or six centres.
    return kept.size() >= 5 ? kept : centres;
}

// Favours saturated colours with a lightness near 0.55 and cuts near-greys to a quarter.
// Saturation 1 at lightness 0.5 scores 1.2 + 0.95 * 0.8 = 1.96, while a grey of the same lightness
// scores 0.76 * 0.25 = 0.19.
double clusterScore(const Vec3& centre) {
    const Hsl hsl = hslOf({roundChannel(centre.r), roundChannel(centre.g), roundChannel(centre.b)});
    const double lightnessDistance = std::abs(hsl.lightness - 0.55);
    const double factor = hsl.saturation < 0.1 ? 0.25 : 1.0;
    return (hsl.saturation * 1.2 + (1 - lightnessDistance) * 0.8) * factor;
}

QList<Vec3> runPipeline(const QByteArray& rgba, int width, int height) {
    QList<Vec3> centres = kmeansWeighted(samplePixels(rgba, width, height));
    std::stable_sort(centres.begin(), centres.end(), [](const Vec3& a, const Vec3& b) {
        return clusterScore(a) > clusterScore(b);
    });
    return centres;
}

Rgb8 toColor(const Vec3& centre) {
    return {roundChannel(centre.r), roundChannel(centre.g), roundChannel(centre.b)};
}

// Scales both values and caps them before rounding to 8 bits. A grey of 240 is held at lightness
// 0.9 and becomes 230, which reads back as about 0.902 and so still reaches the threshold of
// matteizeWhite.
Rgb8 amplify(const Rgb8& color, double lightnessFactor, double saturationFactor) {
    Hsl hsl = hslOf(color);
    hsl.saturation = std::clamp(hsl.saturation * saturationFactor, 0.0, 0.95);
    hsl.lightness = std::clamp(hsl.lightness * lightnessFactor, 0.0, 0.9);
    return rgbOf(hsl);
}

Rgb8 matteizeWhite(const Rgb8& color) {
    if (hslOf(color).lightness < 0.9) {
        return color;
    }
    // The mix pulls the colour 14% towards a cool grey, which gives even a pure white a hue. The
    // saturation floor of 0.1 then makes that tint show.
    Hsl hsl = hslOf(mixRgb(color, {0x98, 0x9C, 0xA1}, 0.14));
    hsl.lightness = std::clamp(hsl.lightness * 0.72, 0.5, 0.72);
    hsl.saturation = std::max(hsl.saturation * 0.6, 0.1);
    return rgbOf(hsl);
}

Rgb8 matteizeIfTooBright(const Rgb8& color) {
    Hsl hsl = hslOf(color);
    if (hsl.lightness <= 0.82) {
        return color;
    }
    // A lightness of 0.86 becomes about 0.67; a saturation of 0.8 would become 0.6 and is held at
    // 0.55.
    hsl.lightness = std::clamp(hsl.lightness * 0.78, 0.55, 0.78);
    hsl.saturation = std::clamp(hsl.saturation * 0.75, 0.06, 0.55);
    return rgbOf(hsl);
}

Rgb8 finish(const Vec3& centre) {
    // Amplifying comes first because it can lift a colour over the thresholds of the two damping
    // steps. At most one of those changes the colour: matteizeWhite leaves a lightness of about
    // 0.72 at most, below the 0.82 tested next.
    return matteizeIfTooBright(matteizeWhite(amplify(toColor(centre), 1.04, 1.18)));
}

} // namespace varnette::tintwell::pipeline
