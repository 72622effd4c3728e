/*
 * Packs a tile's shader options into a fixed 32-byte row and finds where that row sits in the
 * uploaded texture. ControlRowOffset gives the start, then WriteControlRow clears the row and
 * writes the flags as 0xFF and the fractions as bytes.
 */
#include "controlrow.h"

#include <algorithm>
#include <cstring>

#include "yuvimage.h"

namespace Kesto::vistrel {
namespace {

constexpr uint8_t kSet = 0xFF;
// The sharpening strength is sent in tenths.
constexpr float kSharpenScale = 10.0f;

// Clamps to [0, 1], then truncates on the 255 scale: 0.5 gives 127, -0.2 gives 0 and 1.3 gives
// 255.
uint8_t FractionByte(float fraction)
{
    return uint8_t(std::clamp(fraction, 0.0f, 1.0f) * 255.0f);
}

}  // namespace

bool ControlRowOffset(int width, int height, size_t* offset)
{
    const I420Layout layout(width, height);
    if (!layout.valid())
        return false;
    // The texture is twice the luma plane and the row takes its last 32 bytes. For example, 1000
    // luma bytes give offset 1968, and the call fails when the picture's planes would reach past
    // 1968.
    const size_t textureBytes = layout.lumaBytes() * 2;
    if (textureBytes < layout.frameBytes() + kControlRowBytes)
        return false;
    *offset = textureBytes - kControlRowBytes;
    return true;
}

void WriteControlRow(const ControlRowValues& values, uint8_t* row)
{
    std::memset(row, 0, kControlRowBytes);
    // A scaled fragment wins over preserveRatio, so the bar bytes stay 0 whenever scaled is set.
    if (values.scaled) {
        row[kFragmentSet] = kSet;
        row[kFragmentX0] = FractionByte(values.fragment.x0);
        row[kFragmentY0] = FractionByte(values.fragment.y0);
        row[kFragmentX1] = FractionByte(values.fragment.x1);
        row[kFragmentY1] = FractionByte(values.fragment.y1);
    } else if (values.preserveRatio) {
        row[kPreserveRatio] = kSet;
        row[kBarFractionX] = FractionByte(values.barFractionX);
        row[kBarFractionY] = FractionByte(values.barFractionY);
    }
    if (values.sharpen) {
        row[kSharpen] = kSet;
        row[kSharpenValue] = uint8_t(std::clamp(values.sharpenValue * kSharpenScale, 0.0f, 255.0f));
    }
    if (values.darkenLines)
        row[kDarkenLines] = kSet;
    if (values.nearestFiltering)
        row[kNearestFiltering] = kSet;
}

}  // namespace Kesto::vistrel
