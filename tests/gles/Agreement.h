// How far two drawings of one frame are apart: over the whole picture and
// within each drawn quad's screen rectangle (a small picture left out barely
// moves the whole-picture figures).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/DrawList.h"
#include "engine/backend/Image.h"
#include "engine/director/Director.h"

namespace fq::test {

// The limits drawings by the two renderers keep (0..255 a channel).
inline constexpr double kMaxMeanDifference = 2.0;        // per channel, whole picture
inline constexpr double kMaxShareOffBy32 = 0.01;         // pixels with a channel off by more than 32
inline constexpr double kMaxMeanDifferenceInQuad = 8.0;  // per channel, within a drawn quad's rectangle

struct Agreement {
    double meanDifference = 0;  // worst channel
    double shareOffBy32 = 0;
    double worstQuadMean = 0;  // worst channel of the worst quad
    std::string worstQuad;     // which, for messages
};

/// Compares `a` and `b` (same size) over the picture and within each quad
/// `list` drew: a sprite's or progress bar's own rectangle, a particle batch's
/// hull (the software renderer fills particles with its triangle filler, which
/// samples the nearest texel half a pixel off, so one small particle alone can
/// differ by more than the limit with nothing left out).
inline Agreement compare(const Image& a, const Image& b, const DrawList& list) {
    Agreement result;
    const int w = a.width, h = a.height;
    // Per channel summed-area tables of |a - b|, so each rectangle costs four look-ups.
    const std::size_t stride = static_cast<std::size_t>(w) + 1;
    std::vector<std::uint32_t> sums[3];
    for (auto& s : sums) s.assign(stride * (static_cast<std::size_t>(h) + 1), 0);
    std::uint64_t total[3] = {0, 0, 0};
    std::size_t off = 0;
    for (int y = 0; y < h; ++y) {
        std::uint32_t row[3] = {0, 0, 0};
        for (int x = 0; x < w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(a.rgba[i + c] - b.rgba[i + c]);
                worst = std::max(worst, d);
                row[c] += static_cast<std::uint32_t>(d);
                total[c] += static_cast<std::uint64_t>(d);
                sums[c][(y + 1) * stride + x + 1] = sums[c][y * stride + x + 1] + row[c];
            }
            worst = std::max(worst, std::abs(a.rgba[i + 3] - b.rgba[i + 3]));
            off += worst > 32;
        }
    }
    const double pixels = static_cast<double>(w) * h;
    for (std::uint64_t t : total)
        result.meanDifference = std::max(result.meanDifference, static_cast<double>(t) / pixels);
    result.shareOffBy32 = static_cast<double>(off) / pixels;

    const Size design = Director::getInstance()->getWinSize();
    const float sx = static_cast<float>(w) / design.width, sy = static_cast<float>(h) / design.height;
    for (const DrawBatch& batch : list.batches()) {
        const bool hull = batch.source == DrawBatch::Source::Particles;
        Rect united;
        for (std::size_t q = 0; q < batch.count; ++q) {
            const DrawQuad& quad = list.quad(batch, q);
            Rect r = quad.world.applyRect(quad.quad);
            if (hull) {
                if (q > 0) {
                    const float x0 = std::min(united.minX(), r.minX()), y0 = std::min(united.minY(), r.minY());
                    const float x1 = std::max(united.maxX(), r.maxX()), y1 = std::max(united.maxY(), r.maxY());
                    r = {x0, y0, x1 - x0, y1 - y0};
                }
                united = r;
                if (q + 1 < batch.count) continue;
            }
            // Whole pixels inside the rectangle: the edges differ by filtering.
            const int x0 = std::clamp(static_cast<int>(std::ceil(r.minX() * sx)), 0, w);
            const int x1 = std::clamp(static_cast<int>(std::floor(r.maxX() * sx)), 0, w);
            const int y0 = std::clamp(static_cast<int>(std::ceil(static_cast<float>(h) - r.maxY() * sy)), 0, h);
            const int y1 = std::clamp(static_cast<int>(std::floor(static_cast<float>(h) - r.minY() * sy)), 0, h);
            if (x1 <= x0 || y1 <= y0) continue;
            const double area = static_cast<double>(x1 - x0) * (y1 - y0);
            for (int c = 0; c < 3; ++c) {
                const auto& s = sums[c];
                const double sum = static_cast<double>(s[y1 * stride + x1]) - s[y0 * stride + x1] -
                                   s[y1 * stride + x0] + s[y0 * stride + x0];
                if (sum / area > result.worstQuadMean) {
                    result.worstQuadMean = sum / area;
                    result.worstQuad = (hull ? "the particles" : "quad " + std::to_string(q)) + " of batch " +
                                       std::to_string(&batch - list.batches().data()) + " at " + std::to_string(x0) +
                                       "," + std::to_string(y0) + " " + std::to_string(x1 - x0) + "x" +
                                       std::to_string(y1 - y0);
                }
            }
        }
    }
    return result;
}

inline ::testing::AssertionResult withinLimits(const Agreement& a) {
    if (a.meanDifference <= kMaxMeanDifference && a.shareOffBy32 <= kMaxShareOffBy32 &&
        a.worstQuadMean <= kMaxMeanDifferenceInQuad) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "mean difference " << a.meanDifference << ", share off by > 32 "
                                         << a.shareOffBy32 << ", worst quad mean " << a.worstQuadMean << " ("
                                         << a.worstQuad << ")";
}

}  // namespace fq::test
