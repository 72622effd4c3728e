#pragma once
// Further symbol candidates around the symbols already read: fragments joined into one symbol,
// and symbol-wide dark stripes carved out of the gaps.

#include <cstdint>
#include <span>
#include <vector>

#include "core/lprrect.h"

namespace Kesto::razovu::math {

// Joins fragments (earlier candidates) that lie in the gaps between the symbols (given left to
// right) or beyond both ends, with each other or with a neighbouring symbol, into rectangles
// about one symbol (`symbolWidth`) wide. At most min(10 x fragments, capacity) rectangles, no
// two alike; nothing with fewer than three symbols.
std::vector<CLprRect> AddSegment4(std::span<const CLprRect> symbols, std::span<const CLprRect> fragments,
                                  int symbolWidth, std::size_t capacity);

// For each gap at least a symbol wide (symbols in reading order) and for both ends, when an
// earlier candidate larger than a symbol lies there, the stripe about one symbol wide between
// the strongest falling and rising column edges of the grey picture. A region without such a
// pair of edges gives a rectangle of no width (left and right -1). At most symbols + 1
// rectangles, none with fewer than three symbols; `candidates` is only read.
std::vector<CLprRect> CutBedSegment(const std::uint8_t* grey, int width, int height, std::span<const CLprRect> symbols,
                                    std::span<const CLprRect> candidates, int symbolWidth);

}  // namespace Kesto::razovu::math
