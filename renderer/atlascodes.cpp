/*
 * Converts between Unicode characters and the one-byte atlas codes, in both directions. The ranges
 * are tested in a fixed order: first the control codes, whose codes double as a second table, then
 * ASCII, then the contiguous Cyrillic block by offset, and last a linear search of both tables.
 */
#include "atlascodes.h"

#include <array>
#include <cstddef>

namespace Kesto::vistrel {
namespace {

constexpr uint8_t kFirstCyrillicCode = 128;
constexpr char32_t kFirstCyrillic = 0x0410;
constexpr char32_t kLastCyrillic = 0x045F;
// 128 plus the 80 characters of U+0410..U+045F gives 208.
constexpr uint8_t kFirstTableCode = kFirstCyrillicCode + (kLastCyrillic - kFirstCyrillic + 1);

// Characters of codes 208 onwards: the Cyrillic capitals before U+0410, Ukrainian G, then the
// Latin letters and signs that plates, places and messages of our users need most.
constexpr std::array<char32_t, 46> kTableChars = {
    0x0400, 0x0401, 0x0402, 0x0403, 0x0404, 0x0405, 0x0406, 0x0407, 0x0408, 0x0409, 0x040A, 0x040B,
    0x040C, 0x040D, 0x040E, 0x040F, 0x0490, 0x0491, 0x00B0, 0x00AB, 0x00BB, 0x2116, 0x20AC, 0x00C4,
    0x00D6, 0x00DC, 0x00E4, 0x00F6, 0x00FC, 0x00DF, 0x00C9, 0x00E9, 0x00C8, 0x00E8, 0x00C1, 0x00E1,
    0x00D3, 0x00F3, 0x00DA, 0x00FA, 0x00CD, 0x00ED, 0x00D1, 0x00F1, 0x00C7, 0x00E7,
};
// The table ends at 208 + 46 = 254, within the 255 codes the atlas has.
static_assert(kFirstTableCode + kTableChars.size() <= kAtlasCodeCount);

// Characters of the control codes 1..31 in order, 0 where the control keeps its own meaning (tab,
// line feed, carriage return).
constexpr char32_t kKeptControl = 0;
constexpr std::array<char32_t, 31> kControlCodeChars = {
    0x2013, 0x2014, 0x2026, 0x00A0, 0x2018, 0x2019, 0x201C, 0x201D,  // 1..8: dashes, ellipsis, quotes
    kKeptControl, kKeptControl,                                      // 9, 10: tab, line feed
    0x201E, 0x00D7,                                                  // 11, 12
    kKeptControl,                                                    // 13: carriage return
    0x2022, 0x00B7, 0x00B1, 0x00B2, 0x00B3, 0x00B5, 0x2011, 0x2212,  // 14..21
    0x2192, 0x2190, 0x2039, 0x203A, 0x00A7, 0x00A9, 0x00AE, 0x2122,  // 22..29
    0x00BD, 0x2030,                                                  // 30, 31
};

// True for 1..31 only, the codes that kControlCodeChars covers.
bool IsControlCode(char32_t ch) { return ch > 0 && ch <= kControlCodeChars.size(); }

uint8_t FindInTable(char32_t ch, const char32_t* table, size_t size, uint8_t firstCode)
{
    for (size_t i = 0; i < size; ++i) {
        if (table[i] == ch)
            return uint8_t(firstCode + i);
    }
    // Returns 0 for not found; no real result is 0, because both tables start at code 1 or higher.
    return 0;
}

}  // namespace

uint8_t UnicodeToAtlasCode(char32_t ch)
{
    if (ch == 0)
        return kMissingCharCode;
    if (IsControlCode(ch))
        return kControlCodeChars[ch - 1] == kKeptControl ? uint8_t(ch) : kMissingCharCode;
    if (ch < kFirstCyrillicCode)
        return uint8_t(ch);
    if (ch >= kFirstCyrillic && ch <= kLastCyrillic)
        return uint8_t(kFirstCyrillicCode + (ch - kFirstCyrillic));
    if (const uint8_t code = FindInTable(ch, kTableChars.data(), kTableChars.size(), kFirstTableCode))
        return code;
    // A character of the second table, such as U+2013, gets code 1, because that table starts at
    // code 1.
    if (const uint8_t code = FindInTable(ch, kControlCodeChars.data(), kControlCodeChars.size(), 1))
        return code;
    return kMissingCharCode;
}

char32_t AtlasCodeToUnicode(uint8_t code)
{
    if (IsControlCode(code))
        return kControlCodeChars[code - 1] == kKeptControl ? code : kControlCodeChars[code - 1];
    if (code < kFirstCyrillicCode)
        return code;
    if (code < kFirstTableCode)
        return kFirstCyrillic + (code - kFirstCyrillicCode);
    const size_t index = code - kFirstTableCode;
    // Codes past the last table entry draw nothing and give 0, which RenderGlyph treats as having
    // no glyph.
    return index < kTableChars.size() ? kTableChars[index] : 0;
}

}  // namespace Kesto::vistrel
