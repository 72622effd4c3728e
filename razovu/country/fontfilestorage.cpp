/*
 * Names the 46 country font files and picks the matching entries out of a storage list through
 * SelectStorageEntries. The font detector's table reads font_DEU.tmf for BIH and UZB, so their own
 * entries here are selected but not read by it.
 */
#include "country/fontfilestorage.h"

#include <array>

namespace Kesto::razovu {

namespace {

// The array length is kFontFileCount, so a name added beyond that count does not compile.
constexpr std::array<std::string_view, kFontFileCount> kFontFileNames = {
    "font_CZE.tmf", "font_DEU.tmf", "font_ESP.tmf", "font_FRA.tmf", "font_ITA.tmf", "font_NLD.tmf",
    "font_POL.tmf", "font_SVK.tmf", "font_BEL.tmf", "font_BGR.tmf", "font_DNK.tmf", "font_FIN.tmf",
    "font_GBR.tmf", "font_GRC.tmf", "font_HRV.tmf", "font_HUN.tmf", "font_ISR.tmf", "font_LUX.tmf",
    "font_MKD.tmf", "font_NOR.tmf", "font_PRT.tmf", "font_ROU.tmf", "font_SRB.tmf", "font_ALB.tmf",
    "font_AUT.tmf", "font_BIH.tmf", "font_CHE.tmf", "font_CYP.tmf", "font_IRL.tmf", "font_ISL.tmf",
    "font_MLT.tmf", "font_SVN.tmf", "font_SWE.tmf", "font_TUR.tmf", "font_BLR.tmf", "font_MDA.tmf",
    "font_RUS.tmf", "font_UKR.tmf", "font_AZE.tmf", "font_GEO.tmf", "font_KAZ.tmf", "font_LTU.tmf",
    "font_EST.tmf", "font_LVA.tmf", "font_TKM.tmf", "font_UZB.tmf",
};

}  // namespace

std::span<const std::string_view> FontFileNames() { return kFontFileNames; }

std::vector<StorageEntry> FontFileStorage(std::span<const StorageEntry> files) {
    // The result follows the order of kFontFileNames, not the order of `files`.
    return SelectStorageEntries(kFontFileNames, files);
}

}  // namespace Kesto::razovu
