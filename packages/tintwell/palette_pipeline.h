#pragma once

#include "packages/tintwell/hsl_color.h"

#include <QByteArray>
#include <QList>

// The steps of turning pixels into accent colours, in the order the extractor runs them;
// public so that each step can be checked on its own.
namespace varnette::tintwell::pipeline {

// A sample (red, green and blue bytes as reals, and its weight) or a cluster centre
// (weight 1).
struct Vec3 {
    double r = 0;
    double g = 0;
    double b = 0;
    double weight = 1;
};

inline constexpr int kSampleStep = 10;
inline constexpr int kClusterCount = 6;

// Every tenth row and column of RGBA bytes (rows top to bottom), weighted by colourfulness and
// nearness to the centre; transparent, near-white, near-black and light grey pixels are left out.
QList<Vec3> samplePixels(const QByteArray& rgba, int width, int height);
// Weighted k-means with six centres seeded from a generator of seed 42, ten iterations,
// then near-duplicate centres merged unless fewer than five would remain.
QList<Vec3> kmeansWeighted(const QList<Vec3>& samples);
double clusterScore(const Vec3& centre);
// Samples, clusters and sorts the centres by score, best first (ties keep their order).
QList<Vec3> runPipeline(const QByteArray& rgba, int width, int height);

Rgb8 toColor(const Vec3& centre);
Rgb8 amplify(const Rgb8& color, double lightnessFactor, double saturationFactor);
Rgb8 matteizeWhite(const Rgb8& color);
Rgb8 matteizeIfTooBright(const Rgb8& color);
// The four finishing steps of one centre.
Rgb8 finish(const Vec3& centre);

} // namespace varnette::tintwell::pipeline
