#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platecandidates.h"
#include "platepainter.h"
#include "read/symbolpicture.h"
#include "seededrandom.h"

namespace Kesto::tools {

struct SSymbolPictures {
    std::vector<razovu::math::SymbolPicture> positives;
    std::vector<razovu::math::SymbolPicture> negatives;
};

// A picture's grey levels, row by row.
std::vector<uint8_t> GreyPixels(const QImage& picture);
// The candidate (clipped to the picture) prepared as the reader prepares it; nothing when flat.
std::optional<razovu::math::SymbolPicture> PreparedCandidate(const uint8_t* grey, int width, int height,
                                                             const razovu::CLprRect& candidate);

// Symbol pictures as the plate reader sees its candidates. A symbol is drawn in one of the plate
// typefaces of its symbol set between neighbouring symbols, on paper of random brightness, with
// plate edges, slant, rotation, blur and noise; the candidate box is the ink box of the symbol with
// a pixel or so of segmentation error. The picture is then prepared by the library's own
// PrepareSymbolCandidate, exactly as the reader prepares it before reading.
class CSymbolSampleSource {
public:
    // region "eu": DIN, narrow and condensed typefaces; "sng": the CIS typeface and condensed.
    CSymbolSampleSource(const CPlateFonts& fonts, std::string_view region);

    // Positives show `symbol`; of the negatives two in three show another symbol, the rest are
    // fragments no reader should take for a symbol (two halves of neighbours, part of a symbol,
    // two symbols at once, screws, bars, the country band's end, the plate's end with its frame
    // and border, emblems). Half of each kind are the segmenter's own candidates on painted plates
    // (CPlateCandidateSource), the rest rendered here. Depends only on the seed and the symbol.
    SSymbolPictures Make(char symbol, int positives, int negatives, uint64_t setSeed) const;

    // One prepared picture; nothing when the candidate came out flat.
    std::optional<razovu::math::SymbolPicture> Symbol(char symbol, uint64_t seed) const;
    std::optional<razovu::math::SymbolPicture> Fragment(uint64_t seed) const;

private:
    const CPlateFonts& fonts_;
    std::vector<PlateTypeface> typefaces_;
    CPlateCandidateSource plates_;
};

}  // namespace Kesto::tools
