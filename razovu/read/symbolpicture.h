#pragma once
// One symbol candidate as the symbol filters see it: the candidate with a small margin, resized
// to 12 x 21 by exact area average, and its integral image.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/lprrect.h"
#include "core/modelstorage.h"
#include "core/rcffilter.h"

namespace Kesto::razovu::math {

inline constexpr int kSymbolWidth = 12;
inline constexpr int kSymbolHeight = 21;
inline constexpr int kSymbolCells = kSymbolWidth * kSymbolHeight;
// Candidates lower than this are not read.
inline constexpr int kMinSymbolHeight = 11;

using SymbolPicture = std::array<std::uint8_t, kSymbolCells>;
// Inclusive integral image of a symbol picture followed by two zero cells; the first of them
// (index 252) stands in for the corners outside the picture.
using SymbolIntegral = std::array<std::int32_t, kSymbolCells + 2>;
inline constexpr int kSymbolZeroCell = kSymbolCells;

// The candidate widened by width / 17 and height / 29 on each side (one more on the right and
// bottom), held to the width x height picture.
CLprRect SymbolCutRect(const CLprRect& candidate, int width, int height);

// Area average of `cut` of the grey picture (rows `width` bytes apart) into `out`. With
// `wholeColumnAreas` each horizontal area is truncated to an integer before the vertical pass.
// `cut` must lie inside the picture and have an area.
void ResampleSymbol(const std::uint8_t* grey, int width, const CLprRect& cut, bool wholeColumnAreas, SymbolPicture& out);

void BuildSymbolIntegral(const SymbolPicture& picture, SymbolIntegral& integral);

enum class SymbolPrepared { kSkipped, kFlat, kReady };

// A candidate of the grey picture (rows `width` bytes apart) made ready for the symbol filters:
// cut with its margin, resized, brought to mean 127 and deviation 64, and integrated. Skipped
// when it is lower than kMinSymbolHeight or empty, flat when nothing but noise is left in it.
// The trainer prepares its samples with this very function.
SymbolPrepared PrepareSymbolCandidate(const CLprRect& candidate, const std::uint8_t* grey, int width, int height,
                                      SymbolPicture& picture, SymbolIntegral& integral);

// Model name of a symbol's filter in a symbol set: "Afilter_eu.rcf".
std::string SymbolFilterName(char symbol, std::string_view region);

// Loads the named filter from `models` and fits it to symbol integrals; false when the name is
// missing, the blob is not a filter, or a feature does not fit the 12 x 21 picture.
bool LoadSymbolFilter(CRcfFilter& filter, const std::string& name, std::span<const StorageEntry> models);

}  // namespace Kesto::razovu::math
