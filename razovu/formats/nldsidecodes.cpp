/*
 * Keeps the eight Dutch side-code layouts as parsed CPlateFormat objects, built from the texts
 * below on the first call to NldSideCodeFormats and then shared by every caller.
 */
#include "formats/nldsidecodes.h"

#include <array>
#include <utility>

#include "formats/countryformats.h"

namespace Kesto::razovu {

namespace {

// Each of the eight texts has six positions, and every gap is written as 0;0.
const char* const kNldSideCodeTexts[kNldSideCodeCount] = {
    // Mended: the first letter is taken from the side-code letters like the others; as "any
    // non-digit" it let vowels and other symbols through.
    "xx-99-xx!3;BDFGHJKLMNPRSTVWXZ;0;0;!3;BDFGHJKLMNPRSTVWXZ;0;0;!2;;0;0;!2;;0;0;!3;BDFGHJKLMNPRSTVWXZ;0;0;!3;BDFGHJKLMNPRSTVWXZ;0;0;",
    "xx-xx-99!3;BDFGHJKLMNPRSTVWXZ;0;0;!3;BDFGHJKLMNPRSTVWXZ;0;0;!3;BDFGHJKLMNPRSTVWXZ;0;0;!3;BDFGHJKLMNPRSTVWXZ;0;0;!2;;0;0;!2;;0;0;",
    "99-xx-xx,  99-[BDFGHJKLMNPRSTVWXZ]x-xx!2;;0;0;!2;;0;0;!3;BDFGHJKLMNPRSTVWXZ;0;0!3;BDFGHJKLMNPRSTVWXZ;0;0;!3;BDFGHJKLMNPRSTVWXZ;0;0;!3;BDFGHJKLMNPRSTVWXZ;0;0;",
    "99-xxx-9 99-[]xx-9!2;;0;0;!2;;0;0;!3;BDFGHJKLMNPRSTVWXZ;0;0;!3;BDFGHJKLMNPRSTVWXZ;0;0;!3;BDFGHJKLMNPRSTVWXZ;0;0;!2;;0;0;",
    "9-xxx-99 9-[KSTX]xx-99!2;;0;0;!3;KSTXZV;0;0;!3;BDFGHJKLMNPRSTVWXZ;0;0;!3;BDFGHJKLMNPRSTVWXZ;0;0;!2;;0;0;!2;;0;0;",
    "xx-999-x!3;BDFGHJKLMNPRSTVWXZ;0;0;!3;BDFGHJKLMNPRSTVWXZ;0;0;!2;;0;0;!2;;0;0;!2;;0;0;!3;BDFGHJKLMNPRSTVWXZ;0;0;",
    "x-999-xx!3;BDFGHJKLMNPRSTVWXZ;0;0;!2;;0;0;!2;;0;0;!2;;0;0;!3;BDFGHJKLMNPRSTVWXZ;0;0;!3;BDFGHJKLMNPRSTVWXZ;0;0;",
    "xxx-99-x!3;BDFGHJKLMNPRSTVWXZ;0;0;!3;BDFGHJKLMNPRSTVWXZ;0;0;!3;BDFGHJKLMNPRSTVWXZ;0;0;!2;;0;0;!2;;0;0;!3;BDFGHJKLMNPRSTVWXZ;0;0;",
};

template <std::size_t... I>
std::array<CPlateFormat, kNldSideCodeCount> BuildSideCodes(std::index_sequence<I...>)
{
    // CPlateFormat cannot be copied, so the pack expansion builds each array element in place from
    // its text. Every element is marked first, not a substitution source, and numbered
    // kBuiltInFormatNumber.
    return {CPlateFormat(kNldSideCodeTexts[I], true, false, kBuiltInFormatNumber)...};
}

}  // namespace

std::span<const CPlateFormat, kNldSideCodeCount> NldSideCodeFormats()
{
    // A function-local static is built once, and C++ makes that first build thread-safe if two
    // callers race.
    static const std::array<CPlateFormat, kNldSideCodeCount> formats =
        BuildSideCodes(std::make_index_sequence<kNldSideCodeCount>());
    return formats;
}

// The call discards the span; its only effect is to trigger the static's construction.
void InitNldSideCodeFormats() { NldSideCodeFormats(); }

}  // namespace Kesto::razovu
