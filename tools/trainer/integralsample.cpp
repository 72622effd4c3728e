#include "integralsample.h"

namespace Kesto::tools {

// Two zero cells after the picture, as the frame processor's own routine writes them.
CIntegralSample::CIntegralSample(const uint8_t* grey, int width, int height)
    : width_(width), height_(height), cells_(static_cast<std::size_t>(width) * height + 2, 0)
{
    for (int y = 0; y < height; ++y) {
        int32_t row = 0;
        for (int x = 0; x < width; ++x) {
            row += grey[static_cast<std::size_t>(y) * width + x];
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            cells_[at] = row + (y > 0 ? cells_[at - static_cast<std::size_t>(width)] : 0);
        }
    }
}

}  // namespace Kesto::tools
