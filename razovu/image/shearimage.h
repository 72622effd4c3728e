#pragma once

#include <cstdint>

namespace Kesto::razovu::math {

// Shears a width x height grey buffer (stride = width) by `angle` whole degrees into
// `destination` (same size, filled with 255 first): a positive angle moves row y left by
// y x tan(angle), any other moves it right, with linear interpolation between columns.
void ShearImage(std::uint8_t* destination, const std::uint8_t* source, int width, int height, int angle);

}  // namespace Kesto::razovu::math
