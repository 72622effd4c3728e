#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platepainter.h"

namespace Kesto::tools {

// One ".tmf" font blob of the library's font table: its file name, the characters its glyphs
// show in order, and the plate typeface they are rendered from.
struct SCountryFont {
    const char* file;
    const char* alphabet;
    PlateTypeface typeface;
};

// The 46 font files, one per country that has its own, plus the never-requested BIH and UZB ones.
std::span<const SCountryFont> CountryFonts();

inline constexpr int kGlyphWidth = 12;
inline constexpr int kGlyphHeight = 21;

// One glyph as the font detector prepares a symbol: the character's ink box widened by the
// detector's margin (2/34 of the width, 2/58 of the height, plus one pixel right and below), cut,
// area-resized to 12 x 21 and contrast-normalised to mean 127, deviation 64.
std::vector<uint8_t> MakeGlyphTemplate(const QFont& font, char symbol);

// The ".tmf" bytes: glyph count, width, height (int32, little-endian), then the glyphs in order.
std::vector<uint8_t> MakeFontBlob(const QFont& font, const std::string& alphabet);

}  // namespace Kesto::tools
