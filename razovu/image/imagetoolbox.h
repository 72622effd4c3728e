#pragma once
// Free functions on 8-bit grey pictures (plane 0 of a CLprImage, rows `stride` bytes apart; the
// stride is taken as the row length). Pictures they return are new grey images that own their
// pixels (stride = width); a precondition that does not hold gives a null picture, never a read
// outside the input.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/lprimage.h"
#include "core/lprrect.h"

namespace Kesto::razovu::math {

// Widest and highest picture GetScaledRect makes.
inline constexpr int kMaxScaledWidth = 19200;
inline constexpr int kMaxScaledHeight = 10800;

// Copy of `rect`; null for a rect of no area or not inside the picture (right may equal the stride).
std::unique_ptr<CLprImage> GetRectFromGrayImage(const CLprImage& image, const CLprRect& rect);

// Exact area average to newWidth x newHeight, up or down; null for a zero target or an empty source.
std::unique_ptr<CLprImage> ResizeGrayImage(const CLprImage& image, int newWidth, int newHeight);

// Cuts `rect` turned by `angle` radians about its centre, with bilinear sampling; output pixels
// whose neighbourhood leaves the picture stay 0. Null for a rect of no area.
std::unique_ptr<CLprImage> GetRotateRectFromGrayImage(const CLprImage& image, const CLprRect& rect,
                                                      float angle);

// Every `step`-th pixel of `rect` in both directions; null when the rect is not inside.
std::unique_ptr<CLprImage> GetSubsampledRect(const CLprImage& image, const CLprRect& rect, int step);

// Nearest-pixel reduction of `rect` by factor k; null beyond 19200 x 10800 or when not inside.
std::unique_ptr<CLprImage> GetScaledRect(const CLprImage& image, const CLprRect& rect, float k);

// Means of the 3 x 3 blocks of `rect`; null when the rect is not inside or smaller than 3 x 3.
std::unique_ptr<CLprImage> GetThirdRect(const CLprImage& image, const CLprRect& rect);

// Pairs (Gx / Gy, |Gy|) of 3 x 3 column and row differences for each pixel, 2 x stride x height
// floats; Gx / Gy is 100 where Gy is 0, and border pixels hold (0, 0).
inline constexpr float kNoVerticalGradient = 100.0f;
std::vector<float> GetGradientMap(const CLprImage& image);

// Standard deviation of all stride x height bytes in integer arithmetic; 0 for an empty picture.
float GetContrast(const CLprImage& image);

// Mean 4-neighbour difference over the 10%..90% grey range; 0 for a flat or tiny picture.
float GetSharpness(const CLprImage& image);

// Stretches width x height bytes in place to the target mean and deviation and returns the
// deviation measured before; a flat picture becomes all 0 and gives 0.
float NormalizeContrast(std::uint8_t* bytes, int width, int height, int targetMean, int targetDeviation);

// Integral image of the picture, row length `stride`: cell (x, y) = sum of the pixels of columns
// 0..x and rows 0..y; `zeroCells` cells holding 0 follow the last row, for the filters' corners
// left of column 0 or above row 0.
void BuildIntegralImage(const CLprImage& image, int zeroCells, std::vector<std::int32_t>& cells);

// Slant of the horizontal edges of the plate in `rect`, in radians (about -0.197..+0.197);
// 0 when no slope can be measured.
float GetPlateFi(const CLprImage& image, const CLprRect& rect);

}  // namespace Kesto::razovu::math
