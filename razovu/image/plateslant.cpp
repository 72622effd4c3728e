// Gradient map and the slant of a plate's horizontal edges (a weighted Hough vote).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "image/graypixels.h"
#include "image/imagetoolbox.h"

namespace Kesto::razovu::math {
namespace {

// Slopes are sought within -0.2..+0.2 (about 11.3 degrees either way).
constexpr double kMaxSlope = 0.2;
// The cut is widened above and below by this share of the plate height, so that a slanted edge
// stays inside it.
const double kVerticalMargin = 2.0 * std::sin(10.0 * std::numbers::pi / 180.0);

struct HoughGrid {
    int slopeBins;
    int interceptBins;
    std::vector<float> cells;  // slopeBins rows of interceptBins cells

    HoughGrid(int slopes, int intercepts)
        : slopeBins(slopes),
          interceptBins(intercepts),
          cells(static_cast<std::size_t>(slopes) * static_cast<std::size_t>(intercepts), 0.0f) {}

    float& At(int slope, int intercept) {
        return cells[static_cast<std::size_t>(slope) * interceptBins + intercept];
    }

    // Spreads `weight` bilinearly around the fractional position (g, b).
    void Spread(int h, int n, float fg, float fb, float weight) {
        At(h, n) += weight * (1.0f - fg) * (1.0f - fb);
        At(h, n + 1) += weight * (1.0f - fg) * fb;
        At(h + 1, n) += weight * fg * (1.0f - fb);
        At(h + 1, n + 1) += weight * fg * fb;
    }

    // The first slope row with the strictly greatest sum of its two largest cells; -1 when no row
    // has a positive score.
    int BestSlopeRow() {
        int best = -1;
        float bestScore = 0.0f;
        for (int h = 0; h < slopeBins; ++h) {
            float first = 0.0f;
            float second = 0.0f;
            for (int n = 0; n < interceptBins; ++n) {
                const float cell = At(h, n);
                if (cell > first) {
                    second = first;
                    first = cell;
                } else if (cell > second) {
                    second = cell;
                }
            }
            if (first + second > bestScore) {
                bestScore = first + second;
                best = h;
            }
        }
        return best;
    }
};

// The plate rect widened vertically, rounded and kept one pixel inside the picture.
CLprRect SlantSearchRect(const CLprImage& image, const CLprRect& rect) {
    const double margin = kVerticalMargin * rect.Height();
    const auto round = [](double v) { return static_cast<int>(v + 0.5); };
    return CLprRect(std::max(round(rect.left), 1), std::max(round(rect.top - margin), 1),
                    std::min(round(rect.right), image.width - 1),
                    std::min(round(rect.bottom + margin), image.height - 1));
}

}  // namespace

std::vector<float> GetGradientMap(const CLprImage& image) {
    if (!HasPixels(image)) {
        return {};
    }
    const int width = image.stride0;
    const int height = image.height;
    std::vector<float> map(2 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0f);
    for (int y = 1; y < height - 1; ++y) {
        const std::uint8_t* up = GrayRow(image, y - 1);
        const std::uint8_t* row = GrayRow(image, y);
        const std::uint8_t* down = GrayRow(image, y + 1);
        for (int x = 1; x < width - 1; ++x) {
            const int gx = (up[x + 1] + row[x + 1] + down[x + 1]) - (up[x - 1] + row[x - 1] + down[x - 1]);
            const int gy = (down[x - 1] + down[x] + down[x + 1]) - (up[x - 1] + up[x] + up[x + 1]);
            float* pair = map.data() + 2 * (static_cast<std::size_t>(y) * width + x);
            pair[0] = gy == 0 ? kNoVerticalGradient : static_cast<float>(gx) / static_cast<float>(gy);
            pair[1] = static_cast<float>(std::abs(gy));
        }
    }
    return map;
}

float GetPlateFi(const CLprImage& image, const CLprRect& rect) {
    if (!HasPixels(image) || !rect.IsValid()) {
        return 0.0f;
    }
    const auto cut = GetRectFromGrayImage(image, SlantSearchRect(image, rect));
    if (!cut) {
        return 0.0f;
    }
    const int width = cut->width;
    const int height = cut->height;
    const int slopeBins = static_cast<int>(0.2 * width);
    const double interceptSpan = height + 2.0 * kMaxSlope * width;
    const int interceptBins = static_cast<int>(interceptSpan);
    // Fewer than three slope bins leave no slope cell with a neighbour on both sides.
    if (slopeBins < 3 || interceptBins < 3) {
        return 0.0f;
    }
    const double slopeStep = 2.0 * kMaxSlope / slopeBins;
    const double interceptScale = interceptBins / interceptSpan;

    HoughGrid grid(slopeBins, interceptBins);
    const std::vector<float> gradients = GetGradientMap(*cut);
    for (int i = 1; i < height - 1; ++i) {
        for (int j = 1; j < width - 1; ++j) {
            const float* pair = gradients.data() + 2 * (static_cast<std::size_t>(i) * width + j);
            if (pair[0] == kNoVerticalGradient) {
                continue;
            }
            const double slope = -pair[0];
            const double g = (slope + kMaxSlope) / slopeStep;
            const double b = (i - slope * j + kMaxSlope * width) * interceptScale;
            // Positions are tested before truncation: a cell and its right neighbour must exist,
            // and cell 0 is never voted for.
            if (!(g >= 1.0 && g < slopeBins - 1) || !(b >= 1.0 && b < interceptBins - 1)) {
                continue;
            }
            const int h = static_cast<int>(g);
            const int n = static_cast<int>(b);
            grid.Spread(h, n, static_cast<float>(g - h), static_cast<float>(b - n), pair[1]);
        }
    }
    const int best = grid.BestSlopeRow();
    if (best < 0) {
        return 0.0f;
    }
    const double slope = (best + 0.5) * slopeStep - kMaxSlope;
    return static_cast<float>(-std::atan(slope));
}

}  // namespace Kesto::razovu::math
