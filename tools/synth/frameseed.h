#pragma once

#include <cstdint>

namespace Kesto::tools {

// The seed of frame `index` of a set: a SplitMix64 step over the set's seed and the index, so every
// frame can be remade alone and sets with different seeds share no frame.
constexpr uint64_t FrameSeed(uint64_t setSeed, uint64_t index)
{
    uint64_t z = setSeed + (index + 1) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace Kesto::tools
