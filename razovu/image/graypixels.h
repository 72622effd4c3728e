#pragma once
// Bounds helpers shared by the toolbox functions (not part of the library's interface).

#include <cstddef>
#include <cstdint>

#include "core/lprimage.h"
#include "core/lprrect.h"

namespace Kesto::razovu::math {

inline bool HasPixels(const CLprImage& image) {
    return image.plane0 != nullptr && image.stride0 > 0 && image.height > 0;
}

// A rect of positive area whose rows and columns all lie in the picture (stride columns wide).
inline bool RectInside(const CLprImage& image, const CLprRect& rect) {
    return HasPixels(image) && rect.IsValid() && rect.left >= 0 && rect.top >= 0 &&
           rect.right <= image.stride0 && rect.bottom <= image.height;
}

inline const std::uint8_t* GrayRow(const CLprImage& image, int y) {
    return image.plane0 + static_cast<std::ptrdiff_t>(y) * image.stride0;
}

inline std::uint8_t ClampToByte(int value) {
    return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

}  // namespace Kesto::razovu::math
