// Area-average resizing through running sums: two passes whatever the scale.
#include <algorithm>
#include <vector>

#include "image/graypixels.h"
#include "image/imagetoolbox.h"

namespace Kesto::razovu::math {
namespace {

// Linear interpolation of a running-sum table (entries 0..lastIndex + 1) at position x. Positions are
// held to the last entry, which repeated addition of the step may overshoot by a rounding error.
template <typename At>
float InterpolateSum(At at, float x, int lastIndex) {
    const float clamped = std::min(x, static_cast<float>(lastIndex));
    const int k = static_cast<int>(clamped);
    const float fraction = clamped - static_cast<float>(k);
    const float low = at(k);
    return low + fraction * (at(k + 1) - low);
}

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
    std::vector<float> rowSum(static_cast<std::size_t>(sourceWidth) + 2);
    const auto columnRow = [&](int row) {
        return columns.data() + static_cast<std::ptrdiff_t>(row) * newWidth;
    };

    for (int y = 0; y < sourceHeight; ++y) {
        const std::uint8_t* pixels = GrayRow(image, y);
        rowSum[0] = 0.0f;
        for (int k = 0; k < sourceWidth; ++k) {
            rowSum[k + 1] = rowSum[k] + pixels[k];
        }
        rowSum[sourceWidth + 1] = rowSum[sourceWidth];
        const auto at = [&](int k) { return rowSum[static_cast<std::size_t>(k)]; };
        float* area = columnRow(y + 1);
        float x0 = 0.0f;
        for (int c = 0; c < newWidth; ++c) {
            const float x1 = x0 + fx;
            area[c] = InterpolateSum(at, x1, sourceWidth) - InterpolateSum(at, x0, sourceWidth);
            x0 = x1;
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
    float y0 = 0.0f;
    for (int i = 0; i < newHeight; ++i) {
        const float y1 = y0 + fy;
        std::uint8_t* target = out->plane0 + static_cast<std::ptrdiff_t>(i) * newWidth;
        for (int c = 0; c < newWidth; ++c) {
            const auto at = [&](int row) { return columnRow(row)[c]; };
            const float area = InterpolateSum(at, y1, sourceHeight) - InterpolateSum(at, y0, sourceHeight);
            // Single-precision sums may stray a little outside 0..255.
            target[c] = ClampToByte(static_cast<int>(area * norm + 0.5f));
        }
        y0 = y1;
    }
    return out;
}

}  // namespace Kesto::razovu::math
