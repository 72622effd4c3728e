/*
 * Builds the normalised darkness map once, binarises it at eight rising levels, lets the finder
 * append each level's rectangles to one shared buffer, then drops duplicates and sorts.
 */
#include "read/symbolcandidates.h"

#include "core/lprtime.h"
#include "image/segmentation.h"
#include "read/symbolfilters.h"

namespace Kesto::razovu::math {
namespace {

constexpr int kBinarizationRadius = 6;
// Levels 0.05, 0.15, ..., 0.75, stepped in single precision.
constexpr float kFirstLevel = 0.05f;
constexpr float kLevelStep = 0.1f;
constexpr float kLevelEnd = 0.76f;

}  // namespace

std::vector<CLprRect> CollectSymbolCandidates(const std::uint8_t* grey, int width, int height, ComponentFinder finder,
                                              std::size_t capacity, const LevelObserver& observer,
                                              std::uint64_t& mapReadyMs) {
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<float> map(pixels);
    std::vector<std::uint8_t> binary(pixels);
    FastBinarization(grey, width, height, kBinarizationRadius, map.data());
    // Taken once the map is ready, before any binarisation.
    mapReadyMs = GetTimeMs();
    std::vector<CLprRect> candidates(capacity);
    std::size_t found = 0;
    for (float level = kFirstLevel; level < kLevelEnd; level += kLevelStep) {
        BinarizeMap(binary.data(), width, height, level, map.data());
        // Each level writes after the earlier ones; once the buffer is full the finder gets an
        // empty span.
        const std::span<CLprRect> room(candidates.data() + found, capacity - found);
        const std::size_t added = static_cast<std::size_t>(finder(binary.data(), width, height, room));
        if (observer) {
            // The observer sees only this level's rectangles.
            observer(level, binary.data(), room.first(added));
        }
        found += added;
    }
    // Only the found entries are deduplicated; the unused tail is cut off by the resize.
    candidates.resize(static_cast<std::size_t>(RemoveDuplicateRects(std::span(candidates.data(), found))));
    SortRectsByLeft(candidates);
    return candidates;
}

}  // namespace Kesto::razovu::math
