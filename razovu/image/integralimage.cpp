/*
 * Fills the caller's vector with an inclusive integral image, stride cells per row, followed by
 * zeroCells zeros; each cell adds its row's running sum to the cell directly above it.
 */
#include "image/imagetoolbox.h"

#include <algorithm>

namespace Kesto::razovu::math {

void BuildIntegralImage(const CLprImage& image, int zeroCells, std::vector<std::int32_t>& cells) {
    const auto stride = static_cast<std::size_t>(image.GetStride());
    const auto height = static_cast<std::size_t>(image.GetHeight());
    const std::uint8_t* pixels = image.GetData();
    const std::size_t picture = stride * height;
    // Every picture cell is written below: only the zero cells need clearing.
    cells.resize(picture + static_cast<std::size_t>(zeroCells));
    std::fill(cells.begin() + static_cast<std::ptrdiff_t>(picture), cells.end(), 0);
    for (std::size_t y = 0; y < height; ++y) {
        std::int32_t row = 0;
        for (std::size_t x = 0; x < stride; ++x) {
            const std::size_t at = y * stride + x;
            row += pixels[at];
            // Row 0 has no cell above it, so its cells are plain running sums of the row.
            cells[at] = row + (y > 0 ? cells[at - stride] : 0);
        }
    }
}

}  // namespace Kesto::razovu::math
