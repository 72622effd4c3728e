#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/modelstorage.h"

namespace Kesto::razovu {
namespace {

struct SFontFile {
    const char* name;
    int glyphs;
};

// Every ".tmf" file of the font table with the length of the alphabet its glyphs show.
const SFontFile kFontFiles[] = {
    {"font_CZE.tmf", 32}, {"font_DEU.tmf", 36}, {"font_ESP.tmf", 35}, {"font_FRA.tmf", 33}, {"font_ITA.tmf", 32},
    {"font_NLD.tmf", 29}, {"font_POL.tmf", 35}, {"font_SVK.tmf", 35}, {"font_BEL.tmf", 36}, {"font_BGR.tmf", 23},
    {"font_DNK.tmf", 33}, {"font_FIN.tmf", 34}, {"font_GBR.tmf", 35}, {"font_GRC.tmf", 24}, {"font_HRV.tmf", 32},
    {"font_HUN.tmf", 36}, {"font_ISR.tmf", 10}, {"font_LUX.tmf", 34}, {"font_MKD.tmf", 32}, {"font_NOR.tmf", 30},
    {"font_PRT.tmf", 34}, {"font_ROU.tmf", 35}, {"font_SRB.tmf", 35}, {"font_ALB.tmf", 34}, {"font_AUT.tmf", 35},
    {"font_BIH.tmf", 17}, {"font_CHE.tmf", 29}, {"font_CYP.tmf", 32}, {"font_IRL.tmf", 26}, {"font_ISL.tmf", 33},
    {"font_MLT.tmf", 36}, {"font_SVN.tmf", 34}, {"font_SWE.tmf", 33}, {"font_TUR.tmf", 33}, {"font_BLR.tmf", 22},
    {"font_MDA.tmf", 36}, {"font_RUS.tmf", 22}, {"font_UKR.tmf", 22}, {"font_AZE.tmf", 33}, {"font_GEO.tmf", 36},
    {"font_KAZ.tmf", 32}, {"font_LTU.tmf", 32}, {"font_EST.tmf", 35}, {"font_LVA.tmf", 34}, {"font_TKM.tmf", 32},
    {"font_UZB.tmf", 35},
};

int32_t HeaderField(const StorageEntry& entry, int index)
{
    int32_t value = 0;
    std::memcpy(&value, entry.data + 4 * index, sizeof(value));
    return value;
}

TEST(BuiltInFonts, EveryCountryFontIsBuiltInWithTwelveByTwentyOneGlyphs)
{
    ASSERT_EQ(std::size(kFontFiles), 46u);
    for (const SFontFile& font : kFontFiles) {
        const StorageEntry* entry = FindStorageEntry(EmbeddedModelFiles(), font.name);
        ASSERT_NE(entry, nullptr) << font.name;
        ASSERT_GE(entry->size, 12u) << font.name;
        EXPECT_EQ(HeaderField(*entry, 0), font.glyphs) << font.name;
        EXPECT_EQ(HeaderField(*entry, 1), 12) << font.name;
        EXPECT_EQ(HeaderField(*entry, 2), 21) << font.name;
        EXPECT_EQ(entry->size, 12u + static_cast<uint32_t>(font.glyphs) * 252u) << font.name;
        // Glyphs are contrast-normalised pictures: never a flat field.
        const uint8_t* first = entry->data + 12;
        EXPECT_NE(std::count(first, first + 252, first[0]), 252) << font.name;
    }
}

}  // namespace
}  // namespace Kesto::razovu
