#pragma once
// The options a tile hands to its fragment shader travel inside the uploaded texture as a row of
// 32 bytes. The row sits in the last 32 texels of the w x 2h texture, past the picture's planes,
// so no picture byte is overwritten.

#include <cstddef>
#include <cstdint>

#include "videorendererrect.h"

namespace Kesto::vistrel {

inline constexpr size_t kControlRowBytes = 32;

// Byte positions inside the row; a flag byte is 0xFF when set, every unnamed byte is 0.
enum ControlByte : int {
    kFragmentSet = 0,
    kFragmentX0 = 1,
    kFragmentY0 = 2,
    kFragmentX1 = 3,
    kFragmentY1 = 4,
    kPreserveRatio = 5,
    kBarFractionX = 6,
    kBarFractionY = 7,
    kSharpen = 9,
    kSharpenValue = 10,
    kDarkenLines = 18,
    kNearestFiltering = 19,
};

struct ControlRowValues {
    bool scaled = false;
    _VideoRendererFragment fragment;
    bool preserveRatio = false;
    float barFractionX = 0.0f;
    float barFractionY = 0.0f;
    bool sharpen = false;
    float sharpenValue = 0.0f;
    bool darkenLines = false;
    bool nearestFiltering = false;
};

// Offset of the row inside the texture of a width x height picture; false when the texture has no
// 32 bytes left after the picture (tiny pictures), which the shader detects by the same rule.
bool ControlRowOffset(int width, int height, size_t* offset);

void WriteControlRow(const ControlRowValues& values, uint8_t* row);

}  // namespace Kesto::vistrel
