// Plate formats of Italy to Luxembourg, in the order the detector walks them.
#include "formats/formattable.h"

namespace Kesto::razovu {

namespace {

// ITA_2_6_OLD has two letter and six digit segments, and only its second pair, 0.04;0.15, has a
// positive upper end above 0.07; the ITA letter list leaves out I, O, Q and U. ITA_XX__000XX_SQRT
// breaks after its second symbol and ends on a code-0 segment.
const SFormatRow kItaRows[] = {
    {"ITA_XX_000_XX!3;ABCDEFGHJKLMNPRSTVWXYZ;-0.04;0.04;!3;ABCDEFGHJKLMNPRSTVWXYZ;0.04;0.15;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0.00;0.12;!3;ABCDEFGHJKLMNPRSTVWXYZ;-0.04;0.04;!3;ABCDEFGHJKLMNPRSTVWXYZ;0;0;", FormatCheck::kNone},
    {"ITA_2_6_OLD!3;ABCDEFGHJKLMNPRSTVWXYZ;-0.04;0.07;!3;ABCDEFGHJKLMNPRSTVWXYZ;0.04;0.15;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0;0;", FormatCheck::kNone},
    {"ITA_XX__00000_SQRT!1;;0.00;0.10;!1;;-0.80;-0.50;!2;;-0.04;0.10;!2;;-0.04;0.10;!2;;-0.04;0.10;!2;;-0.04;0.10;!2;;0;0;", FormatCheck::kNone},
    {"ITA_XX__000XX_SQRT!1;;-0.04;0.10;!1;;-0.80;-0.50;!2;;-0.04;0.10;!2;;-0.04;0.10;!2;;0.00;0.30;!1;;-0.04;0.10;!0;;0;0;", FormatCheck::kNone},
};

// Every row carries kEsp. ESP_0000_XXX limits each letter to BCDFGHJKLMNPRSTVWXYZ, which has no A,
// E, I, O, U or Q, and ESP_X_X__0000_SQRT and ESP_X_XX__0000_SQRT let their first pair reach 0.70.
const SFormatRow kEspRows[] = {
    {"ESP_XXX_0000_X!1;;-0.04;0.07;!1;;-0.04;0.07;!1;;0;0.17;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0;0.17;!1;;0;0;", FormatCheck::kEsp},
    {"ESP_XXX_0000_XX!1;;-0.04;0.07;!1;;-0.04;0.07;!1;;0;0.17;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0;0.17;!3;ABCDEFGHIJKLMNOPSTUVWXYZ;-0.04;0.07;!3;BCDFGHJKLMNPSTUVWXYZ;0;0;", FormatCheck::kEsp},
    {"ESP_X_0000_X!3;ABCDEFGHIJKLMNOPSTUVWXYZ;0;0.17;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0;0.17;!3;BCDFGHJKLMNPSTUVWXYZ;0;0;", FormatCheck::kEsp},
    {"ESP_X_0000_XX!3;ABCDEFGHIJKLMNOPSTUVWXYZ;0;0.174;!2;;-0.04;0.0672;!2;;-0.04;0.0672;!2;;-0.04;0.0667;!2;;-0.0084;0.146;!3;ABCDEFGHIJKLMNOPSTUVWXYZ;-0.04;0.09;!3;BCDFGHJKLMNPSTUVWXYZ;0;0;", FormatCheck::kEsp},
    {"ESP_X_0000_XXX!3;ABCDEFGHIJKLMNOPSTUVWXYZ;0;0.17;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0;0.17;!3;ABCDEFGHIJKLMNOPSTUVWXYZ;-0.04;0.07;!3;ABCDEFGHIJKLMNOPSTUVWXYZ;-0.04;0.07;!3;BCDFGHJKLMNPSTUVWXYZ;0;0;", FormatCheck::kEsp},
    {"ESP_XX_0000_X!1;;-0.04;0.07;!1;;0;0.17;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0;0.17;!3;BCDFGHJKLMNPSTUVWXYZ;0;0;", FormatCheck::kEsp},
    {"ESP_XX_0000_XX!1;;-0.04;0.07;!1;;0;0.17;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0;0.17;!3;ABCDEFGHIJKLMNOPSTUVWXYZ;-0.04;0.07;!3;BCDFGHJKLMNPSTUVWXYZ;0;0;", FormatCheck::kEsp},
    {"ESP_0000_XXX!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0;0.17;!3;BCDFGHJKLMNPRSTVWXYZ;-0.04;0.07;!3;BCDFGHJKLMNPRSTVWXYZ;-0.04;0.07;!3;BCDFGHJKLMNPRSTVWXYZ;0;0;", FormatCheck::kEsp},
    {"ESP_0000__XXX_SQRT!2;;0;0.20;!2;;0;0.20;!2;;0;0.20;!2;;-1.00;-0.60;!3;BCDFGHJKLMNPRSTVWXYZ;0;0.25;!3;BCDFGHJKLMNPRSTVWXYZ;0;0.25;!3;BCDFGHJKLMNPRSTVWXYZ;0;0;", FormatCheck::kEsp},
    {"ESP_X_X__0000_SQRT!3;ABCDEFGHIJKLMNOPSTUVWXYZ;0.10;0.70;!3;ABCDEFGHIJKLMNOPSTUVWXYZ;-1.00;-0.60;!2;;0;0.15;!2;;0;0.15;!2;;0.00;0.15;!2;;0;0;", FormatCheck::kEsp},
    {"ESP_X_XX__0000_SQRT!3;ABCDEFGHIJKLMNOPSTUVWXYZ;0.10;0.70;!3;ABCDEFGHIJKLMNOPSTUVWXYZ;0.00;0.10;!3;ABCDEFGHIJKLMNOPSTUVWXYZ;-1.00;-0.60;!2;;0;0.15;!2;;0;0.15;!2;;0.00;0.15;!2;;0;0;", FormatCheck::kEsp},
    {"ESP_X_0000__XXX_SQRT!3;ABCDEFGHIJKLMNOPSTUVWXYZ;0.05;0.20;!2;;0;0.10;!2;;0;0.10;!2;;0.00;0.10;!2;;-1.0;-0.60;!3;ABCDEFGHIJKLMNOPSTUVWXYZ;0.00;0.10;!3;ABCDEFGHIJKLMNOPSTUVWXYZ;0.00;0.10;!3;BCDFGHJKLMNPSTUVWXYZ;0;0;", FormatCheck::kEsp},
    // Mended: the third letter needs its own "!", or the row break is lost with it.
    {"ESP_XX_X__0000_SQRT!3;ABCDEFGHIJKLMNOPSTUVWXYZ;0.00;0.20;!3;ABCDEFGHIJKLMNOPSTUVWXYZ;0.10;0.70;!3;ABCDEFGHIJKLMNOPSTUVWXYZ;-1.00;-0.60;!2;;0;0.15;!2;;0;0.15;!2;;0.00;0.15;!2;;0;0;", FormatCheck::kEsp},
    {"ESP_XX_XX__0000_SQRT!3;ABCDEFGHIJKLMNOPSTUVWXYZ;0.00;0.20;!3;ABCDEFGHIJKLMNOPSTUVWXYZ;0.10;0.70;!3;ABCDEFGHIJKLMNOPSTUVWXYZ;0.00;0.20;!3;ABCDEFGHIJKLMNOPSTUVWXYZ;-1.00;-0.60;!2;;0;0.15;!2;;0;0.15;!2;;0.00;0.15;!2;;0;0;", FormatCheck::kEsp},
};

// The one SVK row carries both kSvk and kSubstitutionSource; its letters take a list without Q or
// W, and its gaps show as 0.09;0.141 after the second letter and 0;0.06 after the third digit.
const SFormatRow kSvkRows[] = {
    {"SVK_CC_000XX!3;ABCDEFGHIJKLMNOPRSTUVXYZ;-0.04;0.05;!3;ABCDEFGHIJKLMNOPRSTUVXYZ;0.09;0.141;!2;;-0.04;0.06;!2;;-0.04;0.06;!2;;0;0.06;!3;ABCDEFGHIJKLMNOPRSTUVXYZ;-0.04;0.05;!3;ABCDEFGHIJKLMNOPRSTUVXYZ;0;0;", FormatCheck::kSvk, FormatOption::kSubstitutionSource},
};

// The _FNI rows end on a symbol limited to 0-9, A or B, and FRA_XX_000_XX_SIV limits its letters
// to a list without I, O or U. In FRA_XX__000_XX_SQRT the break is a code-0 segment with
// -0.90;-0.40 on the second symbol.
const SFormatRow kFraRows[] = {
    {"FRA_0000_XX_01_FNI!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0.02;0.12;!1;;-0.04;0.06;!1;;0.02;0.12;!2;;-0.04;0.06;!3;0123456789AB;0;0;", FormatCheck::kNone},
    {"FRA_00_XXX_01_FNI!2;;-0.04;0.06;!2;;0.01;0.17;!1;;-0.04;0.06;!1;;-0.04;0.06;!1;;0.02;0.17;!2;;-0.04;0.06;!3;0123456789AB;0;0;", FormatCheck::kNone},
    {"FRA_000_XX_01_FNI!2;;-0.04;0.06;!2;;-0.04;0.05;!2;;0.04;0.18;!1;;-0.04;0.06;!1;;0.04;0.18;!2;;-0.04;0.06;!3;0123456789AB;0;0;", FormatCheck::kNone},
    {"FRA_000_XXX_01_FNI!2;;-0.04;0.06;!2;;-0.04;0.05;!2;;0.02;0.10;!1;;-0.04;0.06;!1;;-0.04;0.05;!1;;0.02;0.10;!2;;-0.04;0.06;!3;0123456789AB;0;0;", FormatCheck::kNone},
    {"FRA_XX_000_XX_SIV!3;ABCDEFGHJKLMNPQRSTVWXYZ;-0.04;0.06;!3;ABCDEFGHJKLMNPQRSTVWXYZ;0.02;0.17;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0.02;0.17;!3;ABCDEFGHJKLMNPQRSTVWXYZ;-0.04;0.06;!3;ABCDEFGHJKLMNPQRSTVWXYZ;0;0;", FormatCheck::kNone},
    {"FRA_0000__XX_00_SQRT!2;;0.00;0.15;!2;;0.0;0.15;!2;;0.00;0.15;!2;;-1.00;-0.80;!1;;0.00;0.20;!1;;0.10;0.50!2;;0.00;0.20;!2;;0;0;", FormatCheck::kNone},
    {"FRA_000__XX_00_SQRT!2;;0.00;0.15;!2;;0.00;0.15;!2;;-1.00;-0.80;!1;;0.00;0.15;!1;;0.10;0.50;!2;;0.00;0.15;!2;;0;0;", FormatCheck::kNone},
    {"FRA_000__XXX_00_SQRT!2;;0.00;0.15;!2;;0.00;0.15;!2;;-1.00;-0.80;!1;;0.00;0.15;!1;;0.00;0.15;!1;;0.00;0.50;!2;;0.00;0.15;!2;;0;0;", FormatCheck::kNone},
    {"FRA_XX__000_XX_SQRT!1;;0.0;0.10;!0;;-0.90;-0.40;!2;;0.0;0.10;!2;;0.0;0.10;!2;;0.05;0.17;!1;;0.0;0.10;!1;;0;0;", FormatCheck::kNone},
};

// BEL_0_XXX_000 limits its first symbol to 1-9, O, Q or T. BEL_0_XXX_000_SQRT breaks after the
// last letter with -0.70;-0.40 and gives the first symbol 0.20;0.27, while BEL_XXX_000_SQRT breaks
// after its third symbol.
const SFormatRow kBelRows[] = {
    {"BEL_000_XXX!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0.04;0.18;!1;;-0.04;0.05;!1;;-0.04;0.05;!1;;0;0;", FormatCheck::kNone},
    {"BEL_XXX_000!1;;-0.04;0.05;!1;;-0.04;0.05;!1;;0.04;0.18;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kNone},
    {"BEL_0_XXX_000!3;123456789OQT;0.04;0.188;!1;;-0.04;0.05;!1;;-0.04;0.05;!1;;0.04;0.18;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kNone},
    {"BEL_0_XXX_000_SQRT!3;123456789OQT;0.20;0.27;!1;;0.00;0.10;!1;;0.00;0.10;!1;;-0.70;-0.40;!2;;0.00;0.10;!2;;0.00;0.10;!2;;0;0;", FormatCheck::kNone},
    {"BEL_XXX_000_SQRT!1;;0.00;0.20;!1;;0.00;0.20;!1;;-1.0;-0.50;!2;;0.00;0.20;!2;;0.00;0.20;!2;;0;0;", FormatCheck::kNone},
};

// Only the two rows opening with two letters from ABCEHKMOPTXY, BGR_CC_0000_XX and
// BGR_XX_XX__0000_SQRT, carry kBgr; the one-letter rows and the TMP row use kNone. Later letters
// take the shorter list ABCEHKMPTX.
const SFormatRow kBgrRows[] = {
    {"BGR_C_0000_XX!3;ABCEHKMPTYX;0.01;0.12;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0.01;0.12;!3;ABCEHKMPTX;-0.04;0.05;!3;ABCEHKMPTX;0;0;", FormatCheck::kNone},
    {"BGR_CC_0000_XX!3;ABCEHKMOPTXY;-0.04;0.05;!3;ABCEHKMOPTXY;0.001;0.12;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0.01;0.06;!3;ABCEHKMPTX;-0.04;0.05;!3;ABCEHKMPTX;0;0;", FormatCheck::kBgr},
    {"BGR_TMP_000X000!2;;-0.4;0.04;!2;;-0.04;0.04;!2;;0.01;0.06;!3;ABCEHKMPTX;0.01;0.06;!2;;-0.4;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kNone},
    {"BGR_XX_XX__0000_SQRT!3;ABCEHKMOPTXY;0.0;0.07;!3;ABCEHKMOPTXY;0.05;0.10;!3;ABCEHKMPTX;0.00;0.07;!3;ABCEHKMPTX;-1;-0.7;!2;;0.0;0.10;!2;;0.01;0.10;!2;;0.00;0.10;!2;;0;0;", FormatCheck::kBgr},
    {"BGR_X_XX__0000_SQRT!3;ABCEHKMPTYX;0.10;0.30;!3;ABCEHKMPTX;0.00;0.07;!3;ABCEHKMPTX;-1;-0.6;!2;;0.0;0.10;!2;;0.0;0.10;!2;;0.0;0.10;!2;;0;0;", FormatCheck::kNone},
    {"BGR_X_X__0000_SQRT!3;ABCEHKMPTYX;0.20;0.50;!3;ABCEHKMPTX;-1;-0.60;!2;;0.0;0.10;!2;;0.01;0.10;!2;;0.00;0.10;!2;;0;0;", FormatCheck::kNone},
};

const SFormatRow kHrvRows[] = {
    {"HRV_CC_0000_X!1;;-0.04;0.07;!1;;0.02;0.18;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0.02;0.18;!1;;0;0;", FormatCheck::kHrv},
    {"HRV_CC_0000_XX!1;;-0.04;0.04;!1;;0.08;0.18;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0.02;0.1;!1;;-0.04;0.04;!1;;0;0;", FormatCheck::kHrv},
    {"HRV_CC_000_X!1;;0;0.037;!1;;0.154;0.185;!2;;0.0084;0.0649;!2;;0.0108;0.0649;!2;;0.05;0.15;!1;;0;0;", FormatCheck::kHrv},
    {"HRV_CC_000_XX!1;;-0.04;0.07;!1;;0.02;0.18;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0.02;0.18;!1;;-0.04;0.07;!1;;0;0;", FormatCheck::kHrv},
};

// The single row carries kDnk; its second-letter list is the first one without O, and the gaps
// after the second and fourth symbols are both 0.02;0.15.
const SFormatRow kDnkRows[] = {
    {"DNK_XX_00_000!3;ABCDEFGHJKLMNOPRSTUVWXYZ;-0.05;0.06;!3;ABCDEFGHJKLMNPRSTUVWXYZ;0.02;0.15;!2;;-0.04;0.05;!2;;0.02;0.15;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kDnk},
};

// FIN_XXX_000 limits its first digit to 123456789 and puts its gap pair, 0.04;0.16, on the third
// letter.
const SFormatRow kFinRows[] = {
    {"FIN_XXX_000!1;;-0.04;0.08;!1;;-0.04;0.08;!1;;0.04;0.16;!3;123456789;-0.04;0.08;!2;;-0.04;0.08;!2;;0;0;", FormatCheck::kNone},
};

// The Y rows take a first letter from a list without I, O, Q, U or Z, and Y0, Y10 and Y100 give
// two, three and four segments before the three letters. GBR_CC00_XXX limits its third symbol to
// 0, 1, 5 or 6, and the IRELAND row uses code-1 letters with no list.
const SFormatRow kGbrRows[] = {
    {"GBR_Y0_XXX!3;ABCDEFGHJKLMNPRSTVWXY;-0.04;0.04;!2;;0.05;0.13;!3;ABCDEFGHJKLMNOPRSTUVWXYZ;-0.04;0.04;!3;ABCDEFGHJKLMNOPRSTUVWXYZ;-0.04;0.04;!3;ABCDEFGHJKLMNOPRSTUVWXYZ;0;0;", FormatCheck::kNone},
    {"GBR_Y10_XXX!3;ABCDEFGHJKLMNPRSTVWXY;-0.04;0.04;!3;123456789;-0.04;0.04;!2;;0.05;0.13;!3;ABCDEFGHJKLMNOPRSTUVWXYZ;-0.04;0.04;!3;ABCDEFGHJKLMNOPRSTUVWXYZ;-0.04;0.04;!3;ABCDEFGHJKLMNOPRSTUVWXYZ;0;0;", FormatCheck::kNone},
    {"GBR_Y100_XXX!3;ABCDEFGHJKLMNPRSTVWXY;-0.04;0.06;!3;123456789;-0.04;0.04;!2;;-0.04;0.04;!2;;0.02;0.15;!3;ABCDEFGHJKLMNOPRSTUVWXYZ;-0.04;0.06;!3;ABCDEFGHJKLMNOPRSTUVWXYZ;-0.04;0.06;!3;ABCDEFGHJKLMNOPRSTUVWXYZ;0;0;", FormatCheck::kNone},
    {"GBR_CC00_XXX!3;ABCDEFGHJKLMNOPRSTUVWXY;-0.04;0.06;!3;ABCDEFGHJKLMNOPRSTUVWXY;-0.04;0.04;!3;0156;-0.04;0.04;!2;;0.02;0.15;!3;ABCDEFGHJKLMNOPRSTUVWXYZ;-0.04;0.06;!3;ABCDEFGHJKLMNOPRSTUVWXYZ;-0.04;0.06;!3;ABCDEFGHJKLMNOPRSTUVWXYZ;0;0;", FormatCheck::kNone},
    {"GBR_XXX_0000_IRELAND!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;0.03;0.15;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kNone},
};

// The three letters take the 14-letter list ABEZHIKMNOPTYX, and the gap after them is 0.09;0.17.
const SFormatRow kGrcRows[] = {
    {"GRC_XXX_0000!3;ABEZHIKMNOPTYX;-0.04;0.06;!3;ABEZHIKMNOPTYX;-0.04;0.06;!3;ABEZHIKMNOPTYX;0.09;0.17;!2;;-0.04;0.06;!2;;-0.04;0.06;!2;;-0.04;0.06;!2;;0;0;", FormatCheck::kNone},
};

// HUN_XX*__000_SQRT spells its break as a code-0 segment with -1;-0.70 on the third symbol, the *
// before the double underscore.
const SFormatRow kHunRows[] = {
    {"HUN_XXX_000!1;;-0.04;0.06;!1;;-0.04;0.06;!1;;0.04;0.17;!2;;-0.04;0.06;!2;;-0.04;0.06;!2;;0;0;", FormatCheck::kNone},
    {"HUN_XX_00_00!1;;-0.04;0.06;!1;;0.04;0.17;!2;;-0.04;0.06;!2;;0.04;0.17;!2;;-0.04;0.06;!2;;0;0;", FormatCheck::kNone},
    {"HUN_XX*__000_SQRT!1;;-0.04;0.15;!1;;-0.04;0.15;!0;;-1;-0.70;!2;;-0.04;0.15;!2;;-0.04;0.15;!2;;0;0;", FormatCheck::kNone},
};

// The wider upper bounds mark the gaps: ISR_00_000_00 reaches 0.15 and 0.14 on its second and
// fifth symbols, and ISR_000000 reaches 0.15 on its third.
const SFormatRow kIsrRows[] = {
    {"ISR_00_000_00!2;;-0.03;0.075;!2;;-0.04;0.15;!2;;-0.03;0.075;!2;;-0.03;0.05;!2;;-0.022;0.14;!2;;-0.03;0.075;!2;;0;0;", FormatCheck::kNone},
    {"ISR_000000!2;;-0.03;0.075;!2;;-0.03;0.075;!2;;-0.03;0.15;!2;;-0.03;0.075;!2;;-0.03;0.075;!2;;0;0;", FormatCheck::kNone},
};

// LUX_00000 has five digit segments with no widened pair; LUX_XX_0000 widens to 0.03;0.1 on its
// second letter.
const SFormatRow kLuxRows[] = {
    {"LUX_00000!2;;-0.04;0.06;!2;;-0.04;0.06;!2;;-0.04;0.06;!2;;-0.04;0.06;!2;;0;0;", FormatCheck::kNone},
    {"LUX_XX_0000!3;ABCDEFGHJKLMNPQRSTUVWXYZ;-0.04;0.08;!3;ABCDEFGHJKLMNPQRSTUVWXYZ;0.03;0.1;!2;;-0.04;0.06;!2;;-0.04;0.06;!2;;-0.04;0.06;!2;;0;0;", FormatCheck::kNone},
};

}  // namespace

// Each of these fourteen spans is sized by its array: 4 rows for ITA, 14 for ESP, 9 for FRA, and 1
// each for SVK, DNK, FIN and GRC.
const std::span<const SFormatRow> kItaFormats{kItaRows};
const std::span<const SFormatRow> kEspFormats{kEspRows};
const std::span<const SFormatRow> kSvkFormats{kSvkRows};
const std::span<const SFormatRow> kFraFormats{kFraRows};
const std::span<const SFormatRow> kBelFormats{kBelRows};
const std::span<const SFormatRow> kBgrFormats{kBgrRows};
const std::span<const SFormatRow> kHrvFormats{kHrvRows};
const std::span<const SFormatRow> kDnkFormats{kDnkRows};
const std::span<const SFormatRow> kFinFormats{kFinRows};
const std::span<const SFormatRow> kGbrFormats{kGbrRows};
const std::span<const SFormatRow> kGrcFormats{kGrcRows};
const std::span<const SFormatRow> kHunFormats{kHunRows};
const std::span<const SFormatRow> kIsrFormats{kIsrRows};
const std::span<const SFormatRow> kLuxFormats{kLuxRows};

}  // namespace Kesto::razovu
