// Plate formats of the CIS countries, one row per layout, in the order the detector walks them.
#include "formats/formattable.h"

namespace Kesto::razovu {

namespace {

// UKR_CC_0000_XX has eight symbols and eight segments; the pairs on the second and sixth symbols,
// 0.00;0.10 and 0.01;0.15, sit where the name has an underscore, while the other inner pairs start
// at -0.04. The last segment's pair is 0;0, as in every row of this file, and letter positions
// take the list ABCEHIKMOPTX.
const SFormatRow kUkrRows[] = {
    {"UKR_CC_0000_XX!3;ABCEHIKMOPTX;-0.04;0.09;!3;ABCEHIKMOPTX;0.00;0.10;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0.01;0.15;!3;ABCEHIKMOPTX;-0.04;0.09;!3;ABCEHIKMOPTX;0;0;", FormatCheck::kUkr},
    {"UKR_000_00_XX!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0.01;0.15;!2;;-0.04;0.05;!2;;0.01;0.15;!3;ABCEHIKMOPTX;-0.04;0.05;!3;ABCEHIKMOPTX;0;0;", FormatCheck::kUkr},
    {"UKR_XX_XX__0000_SQRT!3;ABCEHIKMOPTX;0.00;0.07;!3;ABCEHIKMOPTX;0.05;0.10;!3;ABCEHIKMOPTX;0.00;0.07;!3;ABCEHIKMOPTX;-1.0;-0.7;!2;;0.0;0.10;!2;;0.01;0.10;!2;;0.00;0.10;!2;;0;0;", FormatCheck::kUkr},
};

// In the _SQRT rows the pair on the symbol just before the double underscore is entirely negative,
// e.g. -0.90;-0.70 on the fourth symbol of BLR_0000__XX_SQRT. A trailing _1 in the name matches a
// last symbol limited to 12345678.
const SFormatRow kBlrRows[] = {
    {"BLR_0000_XXX!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0.008;0.15;!3;ABCEHIKMOPTX;-0.04;0.05;!3;ABCEHIKMOPTX;-0.04;0.05;!3;ABCEHIKMOPTX;0;0;", FormatCheck::kNone},
    {"BLR_XX_0000_1!3;ABCEHIKMOPTX;-0.04;0.04;!3;ABCEHIKMOPTX;0.02;0.08;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0.08;0.12;!3;12345678;0;0;", FormatCheck::kNone},
    {"BLR_XX_0000_1!3;ABCEHIKMOPTX;-0.04;0.04;!3;ABCEHIKMOPTX;0.02;0.08;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0.08;0.12;!3;12345678;0;0;", FormatCheck::kNone},
    {"BLR_0000_XX_1!2;;-0.04;0.06;!2;;-0.04;0.06;!2;;-0.04;0.06;!2;;0.008;0.15;!3;ABCEHIKMOPTX;-0.04;0.09;!3;ABCEHIKMOPTX;0.04;0.16;!3;12345678;0;0;", FormatCheck::kNone},
    {"BLR_0000__XX_SQRT!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.90;-0.70;!3;ABCEHIKMOPTX;0.0435;0.0625;!3;ABCEHIKMOPTX;0;0;", FormatCheck::kNone},
    {"BLR_0000__XXX_SQRT!2;;-0.04;0.05;!2;;-0.04;0.04;!2;;-0.04;0.05;!2;;-1;-0.8;!3;ABCEHIKMOPTX;0.0;0.10;!3;ABCEHIKMOPTX;0.0;0.10;!3;ABCEHIKMOPTX;0;0;", FormatCheck::kNone},
    {"BLR_0000__XX_0_SQRT!2;;-0.05;0.15;!2;;-0.05;0.15;!2;;-0.05;0.15;!2;;-0.951;-0.654;!3;ABCEHIKMOPTX;0.00;0.15;!3;ABCEHIKMOPTX;0.10;0.30;!3;12345678;0;0;", FormatCheck::kNone},
    {"BLR_XX_0__0000_SQRT!3;ABCEHIKMOPTX;0.0;0.10;!3;ABCEHIKMOPTX;0.10;0.30;!3;12345678;-1;-0.8;!2;;-0.04;0.10;!2;;-0.04;0.10;!2;;-0.04;0.10;!2;;0;0;", FormatCheck::kNone},
    {"BLR_XX__0000_SQRT!3;ABCEHIKMOPTX;-0.04;0.10;!3;ABCEHIKMOPTX;-1.0;-0.6;!2;;-0.04;0.10;!2;;-0.04;0.10!2;;-0.04;0.10;!2;;0;0;", FormatCheck::kNone},
};

// Only MDA_CC_XX_000 carries kMda and spells its first two symbols with code 1; the other three
// rows open with a code-3 symbol limited to C or K.
const SFormatRow kMdaRows[] = {
    {"MDA_CC_XX_000!1;;-0.04;0.04;!1;;0.03;0.162;!1;;-0.04;0.04;!1;;0.03;0.175;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kMda},
    {"MDA_C_XX_00!3;CK;0.04;0.15;!1;;-0.04;0.04;!1;;0.0741;0.172;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kNone},
    {"MDA_C_XX_000!3;CK;0.04;0.191;!1;;-0.04;0.04;!1;;0.0397;0.181;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kNone},
    {"MDA_C_000_XX!3;CK;0.04;0.106;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0.037;0.1;!1;;-0.04;0.04;!1;;0;0;", FormatCheck::kNone},
};

// RUS_8 and RUS_9 have eight and nine segments, both built with kClearFirst and no text check; in
// RUS_9 the seventh symbol is limited to 1 or 7.
const SFormatRow kRusRows[] = {
    {"RUS_8!3;ABEKMHOPCTXY;-0.04;0.0652;!2;;-0.04;0.0425;!2;;-0.04;0.0425;!2;;0.0101;0.0538;!3;ABEKMHOPCTXY;-0.04;0.04;!3;ABEKMHOPCTXY;0.0275;0.0909;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kNone, FormatOption::kClearFirst},
    {"RUS_9!3;ABEKMHOPCTXY;-0.04;0.0439;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0.0309;!3;ABEKMHOPCTXY;-0.04;0.04;!3;ABEKMHOPCTXY;0.0265;0.0598;!3;17;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kNone, FormatOption::kClearFirst},
};

// The inner pairs here start at 0 instead of -0.04, and the two gaps of AZE_00_XX_000 show as
// 0.06;0.3 on the second and fourth symbols.
const SFormatRow kAzeRows[] = {
    {"AZE_00_XX_000!2;;0;0.06;!2;;0.06;0.3;!1;;0;0.06;!1;;0.06;0.3;!2;;0;0.06;!2;;0.0;0.06;!2;;0;0;", FormatCheck::kNone},
};

// GEO_TX_0000 limits its first symbol to T and lets its pair reach 0.8; the gap pairs of all three
// rows are 0.10;0.18.
const SFormatRow kGeoRows[] = {
    {"GEO_TX_0000!3;T;-0.04;0.8;!1;;0.10;0.18;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kNone},
    {"GEO_XXX_000!1;;-0.04;0.05;!1;;-0.04;0.05;!1;;0.10;0.18;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kNone},
    {"GEO_XX_000_XX!1;;-0.04;0.05;!1;;0.10;0.18;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0.10;0.18;!1;;-0.04;0.05;!1;;0;0;", FormatCheck::kNone},
};

// In LTU_TAXI_T00000 the word TAXI gets no segment: the six segments cover only the T and the five
// digits. The two letter rows put their gap pair, 0.05;0.15, on the last letter.
const SFormatRow kLtuRows[] = {
    {"LTU_TAXI_T00000!3;T;-0.04;0.0556;!2;;-0.04;0.0444;!2;;-0.04;0.0444;!2;;-0.04;0.0482;!2;;-0.04;0.0408;!2;;0;0;", FormatCheck::kNone},
    {"LTU_XX_000!1;;-0.04;0.05;!1;;0.05;0.15;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kNone},
    {"LTU_XXX_000!1;;-0.04;0.05;!1;;-0.04;0.05;!1;;0.05;0.15;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kNone},
};

// Rows ending in _99 carry kKazRegionAtEnd and limit the first digit of that pair to 0 or 1, and
// the _SQRT rows with kKazRegionAt2 or At3 have that many symbols before the double underscore.
// Every KAZ row with one of these checks is built with kClearFirst, and the M of XXM is limited to
// MNOP.
const SFormatRow kKazRows[] = {
    {"KAZ_000_XX_99!2;;-0.04;0.03;!2;;-0.04;0.0303;!2;;0.0495;0.0866;!3;ABCDEFHKLMNOPRSTUVWXYZ;-0.04;0.03;!3;ABCDEFHKLMNOPRSTUVWXYZ;0.07;0.11;!3;01;-0.04;0.0236;!2;;0;0;", FormatCheck::kKazRegionAtEnd, FormatOption::kClearFirst},
    {"KAZ_000_XXX_99!2;;-0.04;0.03;!2;;-0.04;0.03;!2;;0.0156;0.0521;!3;ABCDEFHKLMNOPRSTUVWXYZ;-0.04;0.03;!3;ABCDEFHKLMNOPRSTUVWXYZ;-0.04;0.03;!3;ABCDEFHKLMNOPRSTUVWXYZ;0.0317;0.0777;!3;01;-0.04;0.0208;!2;;0;0;", FormatCheck::kKazRegionAtEnd, FormatOption::kClearFirst},
    {"KAZ_X_000_XX!3;ABCDEFHKLMONPRSTUVWXZ;0.04;0.09;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0.04;0.09;!3;ABCDEFHKLMNOPRSTUVWXYZ;-0.04;0.04;!3;ABCDEFHKLMNOPRSTUVWXYZ;0;0;", FormatCheck::kNone},
    {"KAZ_X_000_XXM!3;ABCDEFHKLMONPRSTUVWXZ;0.0476;0.0769;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0.04;0.0872;!3;ABCDEFHKLMNOPRSTUVWXYZ;-0.00885;0.03;!3;ABCDEFHKLMNOPRSTUVWXYZ;-0.04;0.03;!3;MNOP;0;0;", FormatCheck::kNone},
    {"KAZ_0000__XX_SQRT!2;;-0.04;0.10;!2;;-0.04;0.10!2;;-0.04;0.10;!2;;-0.95;-0.6;!3;ABCDEFHKLMNOPRSTUVWXYZ;-0.04;0.10;!3;ABCDEFHKLMNOPRSTUVWXYZ;0;0;", FormatCheck::kNone},
    {"KAZ_X_000__XX_SQRT!3;ABCDEFHKLMONPRSTUVWXZ;0.10;0.25;!2;;-0.04;0.10;!2;;-0.04;0.10;!2;;-0.9;-0.6;!3;ABCDEFHKLMNOPRSTUVWXYZ;-0.04;0.10;!3;ABCDEFHKLMNOPRSTUVWXYZ;0;0;", FormatCheck::kNone},
    {"KAZ_X_000__XXM_SQRT!3;ABCDEFHKLMONPRSTUVWXZ;-0.04;0.25;!2;;-0.04;0.10;!2;;-0.03;0.10;!2;;-0.99;-0.60;!3;ABCDEFHKLMNOPRSTUVWXYZ;-0.05;0.10;!3;ABCDEFHKLMNOPRSTUVWXYZ;-0.04;0.10;!3;MNOP;0;0;", FormatCheck::kNone},
    {"KAZ_00__00_XX_SQRT!2;;-0.04;0.10;!2;;-1;-0.6;!2;;-0.04;0.6;!2;;0.05;0.20;!3;ABCDEFHKLMNOPRSTUVWXYZ;-0.04;0.10;!3;ABCDEFHKLMNOPRSTUVWXYZ;0;0;", FormatCheck::kKazRegionAt2, FormatOption::kClearFirst},
    {"KAZ_000__00_XX_SQRT!2;;-0.04;0.10;!2;;-0.04;0.10;!2;;-1;-0.6;!2;;-0.04;0.6;!2;;0.10;0.30;!3;ABCDEFHKLMNOPRSTUVWXYZ;-0.04;0.10;!3;ABCDEFHKLMNOPRSTUVWXYZ;0;0;", FormatCheck::kKazRegionAt3, FormatOption::kClearFirst},
    {"KAZ_000__00_XXX_SQRT!2;;-0.04;0.10;!2;;-0.04;0.10;!2;;-1;-0.6;!2;;-0.04;0.6;!2;;-0.04;0.10;!3;ABCDEFHKLMNOPRSTUVWXYZ;-0.04;0.10;!3;ABCDEFHKLMNOPRSTUVWXYZ;-0.04;0.10;!3;ABCDEFHKLMNOPRSTUVWXYZ;0;0;", FormatCheck::kKazRegionAt3, FormatOption::kClearFirst},
    {"KAZ_XXX__00_00_SQRT!3;ABCDEFHKLMNOPRSTUVWXYZ;-0.04;0.10;!3;ABCDEFHKLMNOPRSTUVWXYZ;-0.04;0.10;!3;ABCDEFHKLMNOPRSTUVWXYZ;-1;-0.6;!2;;-0.04;0.06;!2;;0.10;0.25;!2;;-0.04;0.10;!2;;0;0;", FormatCheck::kKazRegionAt3, FormatOption::kClearFirst},
    {"KAZ_X00__00_00_SQRT!3;ABCDEFHKLMNOPRSTUVWXYZ;0.02;0.10;!2;;-0.04;0.10;!2;;-1;-0.6;!2;;-0.04;0.6;!2;;0.15;0.35;!2;;-0.04;0.10;!2;;0;0;", FormatCheck::kKazRegionAt3, FormatOption::kClearFirst},
};

// The gap pair on the third digit, 0.0345;0.288, is far wider than the inner pairs, which stay
// between -0.038 and 0.064.
const SFormatRow kEstRows[] = {
    {"EST_000_XXX!2;;-0.038;0.0519;!2;;-0.0306;0.0432;!2;;0.0345;0.288;!1;;-0.0247;0.0584;!1;;-0.0348;0.064;!1;;0;0;", FormatCheck::kNone},
};

// LVA_XX_1000 and LVA_XX_000 limit their first digit to 123456789, so it cannot be 0; LVA_XX_00
// and LVA_X_0000 set no such limit.
const SFormatRow kLvaRows[] = {
    {"LVA_XX_1000!1;;-0.04;0.05;!1;;0.123;0.216;!3;123456789;-0.04;0.064;!2;;-0.04;0.0667;!2;;-0.04;0.0667;!2;;0;0;", FormatCheck::kNone},
    {"LVA_XX_000!1;;-0.00806;0.0521;!1;;0.258;0.322;!3;123456789;-0.04;0.0609;!2;;-0.04;0.063;!2;;0;0;", FormatCheck::kNone},
    {"LVA_XX_00!1;;-0.04;0.06;!1;;0.12;0.30;!2;;-0.04;0.06;!2;;0;0;", FormatCheck::kNone},
    {"LVA_X_0000!1;;0.12;0.30;!2;;-0.04;0.06;!2;;-0.04;0.06;!2;;-0.04;0.06;!2;;0;0;", FormatCheck::kNone},
};

// Both rows carry kTkm; their pairs are narrower than UKR's, with no lower bound further below
// zero than -0.0128.
const SFormatRow kTkmRows[] = {
    {"TKM_XX_0000_XX!1;;-0.012;0.05;!1;;0.012;0.078;!2;;-0.012;0.05;!2;;-0.012;0.05;!2;;-0.012;0.05;!2;;0.012;0.078;!1;;-0.012;0.05;!1;;0;0;", FormatCheck::kTkm},
    {"TKM_X_0000_XX!1;;0.012;0.0776;!2;;-0.012;0.0288;!2;;-0.00699;0.05;!2;;-0.0128;0.0261;!2;;0.0175;0.069;!1;;-0.00901;0.0308;!1;;0;0;", FormatCheck::kTkm},
};

// UZB_00X000XX has no underscores, yet its wider pairs fall on the second, third and sixth
// symbols, where digits and letters meet, e.g. 0.0115;0.0467 after the first two digits.
const SFormatRow kUzbRows[] = {
    {"UZB_00X000XX!2;;-0.0189;0.0206;!2;;0.0115;0.0467;!1;;0.0165;0.0476;!2;;0;0.0309;!2;;-0.01;0.0217;!2;;0.0155;0.0449;!1;;-0.0082;0.0216;!1;;0;0;", FormatCheck::kNone},
};

}  // namespace

// Each span takes its length from its array, e.g. 9 for kBlrFormats and 1 for kUzbFormats, and
// gets external linkage from the extern declaration in the included header; without that include
// these namespace-scope const objects would be internal and other sources could not link to them.
const std::span<const SFormatRow> kUkrFormats{kUkrRows};
const std::span<const SFormatRow> kBlrFormats{kBlrRows};
const std::span<const SFormatRow> kMdaFormats{kMdaRows};
const std::span<const SFormatRow> kRusFormats{kRusRows};
const std::span<const SFormatRow> kAzeFormats{kAzeRows};
const std::span<const SFormatRow> kGeoFormats{kGeoRows};
const std::span<const SFormatRow> kLtuFormats{kLtuRows};
const std::span<const SFormatRow> kKazFormats{kKazRows};
const std::span<const SFormatRow> kEstFormats{kEstRows};
const std::span<const SFormatRow> kLvaFormats{kLvaRows};
const std::span<const SFormatRow> kTkmFormats{kTkmRows};
const std::span<const SFormatRow> kUzbFormats{kUzbRows};

}  // namespace Kesto::razovu
