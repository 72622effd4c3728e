#pragma once
// Symbol candidates of a plate picture: the dark blobs found at eight binarisation levels of its
// darkness map, without repeats, left to right.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/lprrect.h"

namespace Kesto::razovu::math {

// The blob collector: FindBinaryComponents or FindConnectedComponents.
using ComponentFinder = int (*)(const std::uint8_t* picture, int width, int height, std::span<CLprRect> out);
// Told, level by level, the binary picture and the rectangles found on it.
using LevelObserver = std::function<void(float level, const std::uint8_t* binary, std::span<const CLprRect> found)>;

// Number of binarisation levels run.
inline constexpr int kBinarizationLevels = 8;

// At most `capacity` candidates. `mapReadyMs` gets the clock reading (GetTimeMs) at which the
// darkness map was done, so callers can log both stages.
std::vector<CLprRect> CollectSymbolCandidates(const std::uint8_t* grey, int width, int height, ComponentFinder finder,
                                              std::size_t capacity, const LevelObserver& observer,
                                              std::uint64_t& mapReadyMs);

}  // namespace Kesto::razovu::math
