#include "image/imagetoolbox.h"

#include <algorithm>

namespace Kesto::razovu::math {

void BuildIntegralImage(const CLprImage& image, int zeroCells, std::vector<std::int32_t>& cells) {
    const int stride = image.GetStride();
    const int height = image.GetHeight();
    const std::uint8_t* pixels = image.GetData();
    const auto picture = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    // Every picture cell is written below: only the zero cells need clearing.
    cells.resize(picture + static_cast<std::size_t>(zeroCells));
    std::fill(cells.begin() + static_cast<std::ptrdiff_t>(picture), cells.end(), 0);
    for (int y = 0; y < height; ++y) {
        std::int32_t row = 0;
        for (int x = 0; x < stride; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x);
            row += pixels[at];
            cells[at] = row + (y > 0 ? cells[at - static_cast<std::size_t>(stride)] : 0);
        }
    }
}

}  // namespace Kesto::razovu::math
