#pragma once

#include <cstdint>
#include <vector>

namespace Kesto::tools {

// A training picture as the library's filters see it: an inclusive integral image of int32 cells,
// `width` cells per row, followed by zero cells; `ZeroCell()` is the offset handed to SetWindowSize.
class CIntegralSample {
public:
    // grey holds width x height 8-bit pixels, rows packed.
    CIntegralSample(const uint8_t* grey, int width, int height);

    const int32_t* Cells() const { return cells_.data(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int ZeroCell() const { return width_ * height_; }

private:
    int width_;
    int height_;
    std::vector<int32_t> cells_;
};

}  // namespace Kesto::tools
