// Darkness map, binarisation, duplicate removal and the two-symbol split.
#include "image/segmentation.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Kesto::razovu::math {
namespace {

// A blob this much wider than a symbol is taken for two symbols read as one.
constexpr float kTwoSymbolWidth = 1.5f;
// Share of the blob's width, either side of its middle, searched for the gap between the symbols.
constexpr float kCutReach = 0.1f;

std::size_t Index(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// Sum of the inclusive integral image over columns x0..x1 and rows y0..y1 (x0, y0 >= 1).
float WindowSum(const float* integral, int width, int x0, int y0, int x1, int y1) {
    // Inclusion-exclusion over four corners of the inclusive table; the corners at x0 - 1 and y0 -
    // 1 would fall before the table if either were 0.
    return integral[Index(x1, y1, width)] - integral[Index(x0 - 1, y1, width)] -
           integral[Index(x1, y0 - 1, width)] + integral[Index(x0 - 1, y0 - 1, width)];
}

bool Inside(const CLprRect& rect, int width, int height) {
    return rect.IsValid() && rect.left >= 0 && rect.top >= 0 && rect.right <= width && rect.bottom <= height;
}

// The column near the middle of `rect` with the largest pixel sum (the leftmost on ties, the
// middle when every sum is 0).
int BrightestMiddleColumn(const std::uint8_t* grey, int width, const CLprRect& rect) {
    // Only columns centre - reach through centre + reach are scored; since reach is a tenth of the
    // width, all of them lie inside the rect.
    const int centre = static_cast<int>(static_cast<float>(rect.left + rect.right) * 0.5f);
    const int reach = static_cast<int>(static_cast<float>(rect.Width()) * kCutReach);
    int cut = centre;
    float best = 0.0f;
    for (int x = centre - reach; x <= centre + reach; ++x) {
        float sum = 0.0f;
        for (int y = rect.top; y < rect.bottom; ++y) {
            sum += grey[Index(x, y, width)];
        }
        if (sum > best) {
            best = sum;
            cut = x;
        }
    }
    return cut;
}

}  // namespace

// Writes inclusive running sums of the pixels and of their squares, each cell adding its row's
// running total to the cell above; null buffers or an empty size leave both outputs untouched.
void GetIntegralImages(const std::uint8_t* grey, int width, int height, float* sums, float* squares) {
    if (grey == nullptr || sums == nullptr || squares == nullptr || width <= 0 || height <= 0) {
        return;
    }
    for (int y = 0; y < height; ++y) {
        float rowSum = 0.0f;
        float rowSquares = 0.0f;
        for (int x = 0; x < width; ++x) {
            const int p = grey[Index(x, y, width)];
            rowSum += static_cast<float>(p);
            rowSquares += static_cast<float>(p * p);
            const std::size_t i = Index(x, y, width);
            sums[i] = y == 0 ? rowSum : rowSum + sums[i - static_cast<std::size_t>(width)];
            squares[i] = y == 0 ? rowSquares : rowSquares + squares[i - static_cast<std::size_t>(width)];
        }
    }
}

// For each pixel the map holds how many local deviations the window mean lies above the pixel, so
// pixels darker than their surroundings get positive values. For example, mean 120, pixel 80 and
// deviation 20 give 2.
void FastBinarization(const std::uint8_t* grey, int width, int height, int radius, float* map) {
    if (grey == nullptr || map == nullptr || width <= 0 || height <= 0) {
        return;
    }
    const std::size_t count = Index(0, height, width);
    std::vector<float> sums(count);
    std::vector<float> squares(count);
    GetIntegralImages(grey, width, height, sums.data(), squares.data());
    for (int y = 0; y < height; ++y) {
        // The lower bounds are held to 1, as WindowSum requires, so row 0 and column 0 never enter
        // any window; a window near an edge is cut there rather than shifted.
        const int y0 = std::max(y - radius, 1);
        const int y1 = std::min(y + radius, height - 1);
        for (int x = 0; x < width; ++x) {
            const int x0 = std::max(x - radius, 1);
            const int x1 = std::min(x + radius, width - 1);
            float& value = map[Index(x, y, width)];
            value = 0.0f;
            // The clamped window can be empty, for example with radius 0 in row 0 or column 0, or
            // in a picture one pixel wide or high; such pixels keep 0.
            if (x1 < x0 || y1 < y0) {
                continue;
            }
            const float area = static_cast<float>((x1 - x0 + 1) * (y1 - y0 + 1));
            const float mean = WindowSum(sums.data(), width, x0, y0, x1, y1) / area;
            const float deviation =
                std::sqrt(WindowSum(squares.data(), width, x0, y0, x1, y1) / area - mean * mean);
            // A NaN deviation (rounding below 0 in a flat window) counts as no deviation.
            if (deviation > 0.0f) {
                value = (mean - static_cast<float>(grey[Index(x, y, width)])) / deviation;
            }
        }
    }
}

void BinarizeMap(std::uint8_t* out, int width, int height, float level, const float* map) {
    if (out == nullptr || map == nullptr || width <= 0 || height <= 0) {
        return;
    }
    const std::size_t count = Index(0, height, width);
    for (std::size_t i = 0; i < count; ++i) {
        // A map value above the level becomes 0 and anything else becomes 255. With level 1.5 the
        // example value 2 becomes 0, and a NaN value always gives 255.
        out[i] = map[i] > level ? 0 : 255;
    }
}

// Marks each later rect that equals and intersects an earlier one by setting its top to -1. It
// then moves the kept rects to the front in their original order and returns how many there are. A
// rect whose top is already -1 is dropped too.
int RemoveDuplicateRects(std::span<CLprRect> rects) {
    constexpr int kRemoved = -1;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            if (rects[i].top == kRemoved || rects[j].top == kRemoved) {
                continue;
            }
            CLprRect overlap;
            if (overlap.Intersect(rects[i], rects[j]) && rects[i] == rects[j]) {
                rects[j].top = kRemoved;
            }
        }
    }
    const auto end =
        std::remove_if(rects.begin(), rects.end(), [](const CLprRect& rect) { return rect.top == kRemoved; });
    return static_cast<int>(end - rects.begin());
}

// Splits each rect that is wider than 1.5 symbol widths and lies inside the picture into two
// halves sharing the cut column. With symbolWidth 10, a rect spanning 0 to 30 qualifies, and
// columns 12 to 18 are searched for the cut.
int cut_1to2(const std::uint8_t* grey, int width, int height, std::span<const CLprRect> rects,
             int symbolWidth, std::span<CLprRect> halves) {
    if (grey == nullptr) {
        return 0;
    }
    const float widest = kTwoSymbolWidth * static_cast<float>(symbolWidth);
    std::size_t written = 0;
    for (const CLprRect& rect : rects) {
        if (static_cast<float>(rect.Width()) <= widest || !Inside(rect, width, height)) {
            continue;
        }
        // Halves are written only in pairs. When fewer than two slots remain, the later rects are
        // not examined, and the returned count stays even.
        if (written + 2 > halves.size()) {
            break;
        }
        const int cut = BrightestMiddleColumn(grey, width, rect);
        halves[written++] = CLprRect(rect.left, rect.top, cut, rect.bottom);
        halves[written++] = CLprRect(cut, rect.top, rect.right, rect.bottom);
    }
    return static_cast<int>(written);
}

}  // namespace Kesto::razovu::math
