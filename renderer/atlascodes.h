#pragma once
// One-byte codes under which on-screen texts store their characters and the glyph atlases hold
// their glyphs: 32..127 ASCII, 128..207 Cyrillic U+0410..U+045F, 208..254 a table of further
// Cyrillic and Latin letters and signs. The control codes 1..31 have no glyph of their own, so all
// but tab, line feed and carriage return carry a second table: the dashes, quotes and signs that
// translations use. A character without a code is stored as '?', never as 0 (0 ends a text).

#include <cstdint>

namespace Kesto::vistrel {

inline constexpr int kAtlasCodeCount = 255;
inline constexpr uint8_t kMissingCharCode = '?';

uint8_t UnicodeToAtlasCode(char32_t ch);
// The character an atlas code draws; 0 for code 0.
char32_t AtlasCodeToUnicode(uint8_t code);

}  // namespace Kesto::vistrel
