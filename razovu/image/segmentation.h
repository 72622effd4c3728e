#pragma once
// Finding symbol candidates on grey plate pictures: a locally normalised darkness map, its
// binarisation, blob collection into rectangles, duplicate removal and the split of a blob that
// holds two symbols. Pictures are `width` x `height` bytes, rows stored one after another.

#include <cstdint>
#include <span>

#include "core/lprrect.h"

namespace Kesto::razovu::math {

// Blob sizes (in pixels) accepted as symbol candidates.
inline constexpr int kMinComponentPixels = 15;
inline constexpr int kMaxComponentPixels = 1000;

// Inclusive single-precision integral images of the pixels and of their squares.
void GetIntegralImages(const std::uint8_t* grey, int width, int height, float* sums, float* squares);

// map(x, y) = (window mean - pixel) / window deviation over the (2 radius + 1)-square window
// (rows and columns from 1 on), or 0 where the deviation is 0: dark symbols give positive values.
void FastBinarization(const std::uint8_t* grey, int width, int height, int radius, float* map);

// out = 0 where map > level, else 255: symbol pixels become 0.
void BinarizeMap(std::uint8_t* out, int width, int height, float level, const float* map);

// Grey-difference flood fill from each 0 pixel (8 neighbours joining while they differ by less
// than 20); writes the rectangles of the blobs of acceptable size and shape, in scan order, up to
// out.size(). Returns the number written.
int FindConnectedComponents(const std::uint8_t* picture, int width, int height, std::span<CLprRect> out);

// 8-connected blobs of 0 pixels collected from vertical runs; same filter and rectangles as
// FindConnectedComponents, ordered by each blob's leftmost column, then the top of its first run.
int FindBinaryComponents(const std::uint8_t* picture, int width, int height, std::span<CLprRect> out);

// Drops later copies of equal rectangles of positive area, keeping order; returns the new count.
int RemoveDuplicateRects(std::span<CLprRect> rects);

// Splits each rectangle wider than 1.5 x symbolWidth at its brightest column near the middle
// into two halves written to `halves` (at most halves.size()); narrower rectangles and ones not
// inside the picture give nothing. Returns the number of halves written.
int cut_1to2(const std::uint8_t* grey, int width, int height, std::span<const CLprRect> rects,
             int symbolWidth, std::span<CLprRect> halves);

}  // namespace Kesto::razovu::math
