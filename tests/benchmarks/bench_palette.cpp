// The accent colour of a 1,000 by 1,000 cover: from the decoded image to its colour through
// the asynchronous call (scaled to the sample size on a worker thread, sampled, clustered,
// finished), the palette cache emptied before every run so that each run computes.
// Target on the development machine: a median under 20 ms. Prints the median and the worst.
#include "packages/tintwell/fluid_palette_extractor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace varnette::tintwell;

namespace {

constexpr int kSide = 1000;
constexpr int kRuns = 31;

QImage benchCover() {
    QImage image(kSide, kSide, QImage::Format_RGB32);
    for (int y = 0; y < kSide; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kSide; ++x) {
            const double t = (x + y) / (2.0 * (kSide - 1));
            const int noise = (x * 7 + y * 13) % 17;
            line[x] = qRgb(int(230 - 150 * t) + noise, int(120 - 60 * t) + noise,
                           int(40 + 160 * t) + noise);
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QImage cover = benchCover();
    std::vector<double> millis;
    QColor last;
    for (int run = 0; run < kRuns; ++run) {
        FluidPaletteCache::instance().clear();
        QElapsedTimer timer;
        timer.start();
        const QList<QColor> colors = QCoro::waitFor(FluidPaletteExtractor::extractColors(cover));
        millis.push_back(timer.nsecsElapsed() / 1e6);
        if (!colors.isEmpty()) {
            last = colors.first();
        }
    }
    std::sort(millis.begin(), millis.end());
    const double median = millis[millis.size() / 2];
    std::printf("bench_palette: %dx%d cover, %d runs: median %.2f ms, worst %.2f ms, colour %s\n",
                kSide, kSide, kRuns, median, millis.back(), qPrintable(last.name()));
    std::printf("target under 20 ms: %s\n", median < 20 ? "met" : "MISSED");
    return median < 20 ? 0 : 1;
}
