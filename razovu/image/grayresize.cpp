// Area-average resizing through running sums: two passes whatever the scale.
#include <algorithm>
#include <vector>

#include "image/graypixels.h"
#include "image/imagetoolbox.h"

namespace Kesto::razovu::math {
namespace {

// Where position x falls in a running-sum table of entries 0..last + 1: entry index and the
// fraction towards the next one. Positions are held to `last`, which repeated addition of the
// step may overshoot by a rounding error.
struct SumPosition {
    int index;
    float fraction;

    SumPosition(float x, int last) {
        const float clamped = std::min(x, static_cast<float>(last));
        index = static_cast<int>(clamped);
        fraction = clamped - static_cast<float>(index);
    }

    float Interpolate(float low, float high) const { return low + fraction * (high - low); }
};

}  // namespace

std::unique_ptr<CLprImage> ResizeGrayImage(const CLprImage& image, int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0 || !HasPixels(image)) {
        return nullptr;
    }
    const int sourceWidth = image.stride0;
    const int sourceHeight = image.height;
    const float fx = static_cast<float>(sourceWidth) / static_cast<float>(newWidth);
    const float fy = static_cast<float>(sourceHeight) / static_cast<float>(newHeight);
    const float norm = 1.0f / fx / fy;

    // Column areas: row 0 is 0, rows 1..H the horizontal pass, row H + 1 repeats row H.
    std::vector<float> columns(static_cast<std::size_t>(sourceHeight + 2) * newWidth, 0.0f);
    const auto columnRow = [&](int row) {
        return columns.data() + static_cast<std::ptrdiff_t>(row) * newWidth;
    };

    // Each output cell ends where the next one starts, so every position is interpolated once.
    std::vector<float> rowSum(static_cast<std::size_t>(sourceWidth) + 2);
    for (int y = 0; y < sourceHeight; ++y) {
        const std::uint8_t* pixels = GrayRow(image, y);
        rowSum[0] = 0.0f;
        for (int k = 0; k < sourceWidth; ++k) {
            rowSum[k + 1] = rowSum[k] + pixels[k];
        }
        rowSum[sourceWidth + 1] = rowSum[sourceWidth];
        float* area = columnRow(y + 1);
        float x = 0.0f;
        float start = rowSum[0];
        for (int c = 0; c < newWidth; ++c) {
            x += fx;
            const SumPosition end(x, sourceWidth);
            const float endSum = end.Interpolate(rowSum[end.index], rowSum[end.index + 1]);
            area[c] = endSum - start;
            start = endSum;
        }
    }
    for (int row = 0; row < sourceHeight; ++row) {
        const float* above = columnRow(row);
        float* below = columnRow(row + 1);
        for (int c = 0; c < newWidth; ++c) {
            below[c] += above[c];
        }
    }
    std::copy_n(columnRow(sourceHeight), newWidth, columnRow(sourceHeight + 1));

    auto out = CLprImage::CreateGray(newWidth, newHeight);
    std::vector<float> start(columnRow(0), columnRow(0) + newWidth);
    float y = 0.0f;
    for (int i = 0; i < newHeight; ++i) {
        y += fy;
        const SumPosition end(y, sourceHeight);
        const float* low = columnRow(end.index);
        const float* high = columnRow(end.index + 1);
        std::uint8_t* target = out->plane0 + static_cast<std::ptrdiff_t>(i) * newWidth;
        for (int c = 0; c < newWidth; ++c) {
            const float endSum = end.Interpolate(low[c], high[c]);
            // Single-precision sums may stray a little outside 0..255.
            target[c] = ClampToByte(static_cast<int>((endSum - start[c]) * norm + 0.5f));
            start[c] = endSum;
        }
    }
    return out;
}

}  // namespace Kesto::razovu::math
