#include "atlascodes.h"

#include <array>
#include <cstddef>

namespace Kesto::vistrel {
namespace {

constexpr uint8_t kFirstCyrillicCode = 128;
constexpr char32_t kFirstCyrillic = 0x0410;
constexpr char32_t kLastCyrillic = 0x045F;
constexpr uint8_t kFirstTableCode = kFirstCyrillicCode + (kLastCyrillic - kFirstCyrillic + 1);

// Characters of codes 208 onwards: the Cyrillic capitals before U+0410, Ukrainian G, then the
// Latin letters and signs that plates, places and messages of our users need most.
constexpr std::array<char32_t, 46> kTableChars = {
    0x0400, 0x0401, 0x0402, 0x0403, 0x0404, 0x0405, 0x0406, 0x0407, 0x0408, 0x0409, 0x040A, 0x040B,
    0x040C, 0x040D, 0x040E, 0x040F, 0x0490, 0x0491, 0x00B0, 0x00AB, 0x00BB, 0x2116, 0x20AC, 0x00C4,
    0x00D6, 0x00DC, 0x00E4, 0x00F6, 0x00FC, 0x00DF, 0x00C9, 0x00E9, 0x00C8, 0x00E8, 0x00C1, 0x00E1,
    0x00D3, 0x00F3, 0x00DA, 0x00FA, 0x00CD, 0x00ED, 0x00D1, 0x00F1, 0x00C7, 0x00E7,
};
static_assert(kFirstTableCode + kTableChars.size() <= kAtlasCodeCount);

}  // namespace

uint8_t UnicodeToAtlasCode(char32_t ch)
{
    if (ch > 0 && ch < kFirstCyrillicCode)
        return uint8_t(ch);
    if (ch >= kFirstCyrillic && ch <= kLastCyrillic)
        return uint8_t(kFirstCyrillicCode + (ch - kFirstCyrillic));
    for (size_t i = 0; i < kTableChars.size(); ++i) {
        if (kTableChars[i] == ch)
            return uint8_t(kFirstTableCode + i);
    }
    return kMissingCharCode;
}

char32_t AtlasCodeToUnicode(uint8_t code)
{
    if (code < kFirstCyrillicCode)
        return code;
    if (code < kFirstTableCode)
        return kFirstCyrillic + (code - kFirstCyrillicCode);
    const size_t index = code - kFirstTableCode;
    return index < kTableChars.size() ? kTableChars[index] : 0;
}

}  // namespace Kesto::vistrel
