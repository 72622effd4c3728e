// Plate formats of Germany, the Netherlands, Czechia and Poland, in the order the detector walks them.
#include "formats/formattable.h"

namespace Kesto::razovu {

namespace {

// UNREG rows limit the symbol after the letter group to 0 and the next one to 3467, and EXPORT
// rows end on a code-1 symbol. DEU_X_X_00 puts 0.2;0.3 on its first letter, wider than any inner
// pair of the non-_SQRT rows. In the _SQRT rows the entirely negative pair sits on the last letter
// before the double underscore, e.g. -0.80;-0.50 on the first symbol of DEU_X__XX_00_SQRT.
const SFormatRow kDeuRows[] = {
    {"DEU_X_X_00!1;;0.2;0.3;!1;;0.04;0.06;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict1},
    {"DEU_X_X_000!1;;0.2;0.3;!1;;0.02;0.12;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict1},
    {"DEU_X_X_0000!1;;0.2;0.3;!1;;0.02;0.12;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict1},
    {"DEU_X_XX_0!1;;0.2;0.3;!1;;-0.04;0.04;!1;;0.02;0.12;!2;;0;0;", FormatCheck::kDeuDistrict1},
    {"DEU_X_XX_00!1;;0.2;0.3;!1;;-0.04;0.04;!1;;0.02;0.12;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict1},
    {"DEU_X_XX_000!1;;0.2;0.3;!1;;-0.04;0.04;!1;;0.02;0.12;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict1},
    {"DEU_X_XX_0000!1;;0.2;0.3;!1;;-0.04;0.04;!1;;0.02;0.12;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict1},
    {"DEU_XX_X_00!1;;-0.04;0.04;!1;;0.09;0.17;!1;;0.02;0.12;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict2},
    {"DEU_XX_X_000!1;;-0.04;0.04;!1;;0.09;0.17;!1;;0.02;0.12;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict2},
    {"DEU_XX_X_0000!1;;-0.04;0.04;!1;;0.09;0.17;!1;;0.02;0.12;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict2},
    {"DEU_XX_XX_0!1;;-0.04;0.04;!1;;0.09;0.17;!1;;-0.04;0.04;!1;;0.02;0.12;!2;;0;0;", FormatCheck::kDeuDistrict2},
    {"DEU_XX_XX_00!1;;-0.04;0.04;!1;;0.09;0.17;!1;;-0.04;0.04;!1;;0.02;0.12;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict2},
    {"DEU_XX_XX_000!1;;-0.04;0.04;!1;;0.09;0.17;!1;;-0.04;0.04;!1;;0.02;0.12;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict2},
    {"DEU_XX_XX_0000!1;;-0.04;0.04;!1;;0.09;0.17;!1;;-0.04;0.04;!1;;0.02;0.12;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict2},
    // Mended: the space before the digits once read "0.02;0.016", a range no plate could meet.
    {"DEU_XXX_X_00!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;0.12;0.14;!1;;0.02;0.16;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict3},
    {"DEU_XXX_X_000!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;0.09;0.17;!1;;0.02;0.12;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict3},
    {"DEU_XXX_X_0000!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;0.09;0.17;!1;;0.02;0.12;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict3},
    {"DEU_XXX_XX_0!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;0.09;0.17;!1;;-0.04;0.04;!1;;0.02;0.12;!2;;0;0;", FormatCheck::kDeuDistrict3},
    {"DEU_XXX_XX_00!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;0.09;0.17;!1;;-0.04;0.04;!1;;0.02;0.12;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict3},
    {"DEU_XXX_XX_000!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;0.09;0.17;!1;;-0.04;0.04;!1;;0.02;0.12;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict3},
    {"DEU_EXPORT_X_000_X!1;;0.10;0.20;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0.01;0.10;!1;;0;0;", FormatCheck::kDeuDistrict1},
    {"DEU_EXPORT_X_0000_X!1;;0.10;0.20;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0.01;0.10;!1;;0;0;", FormatCheck::kDeuDistrict1},
    {"DEU_EXPORT_XX_00_X!1;;-0.04;0.05;!1;;0.10;0.20;!2;;-0.04;0.05;!2;;0.01;0.10;!1;;0;0;", FormatCheck::kDeuDistrict2},
    {"DEU_EXPORT_XX_000_X!1;;-0.04;0.05;!1;;0.10;0.20;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0.01;0.10;!1;;0;0;", FormatCheck::kDeuDistrict2},
    {"DEU_EXPORT_DEU_XX_0000_X!1;;-0.04;0.05;!1;;0.10;0.20;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0.01;0.10;!1;;0;0;", FormatCheck::kDeuDistrict2},
    {"DEU_EXPORT_XXX_00_X!1;;-0.04;0.05;!1;;-0.04;0.05;!1;;0.10;0.20;!2;;-0.04;0.05;!2;;0.01;0.10;!1;;0;0;", FormatCheck::kDeuDistrict3},
    {"DEU_EXPORT_DEU_XXX_000_X!1;;-0.04;0.05;!1;;-0.04;0.05;!1;;0.10;0.20;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0.01;0.10;!1;;0;0;", FormatCheck::kDeuDistrict3},
    {"DEU_UNREG_X_03000!1;;0.1;0.21;!3;0;-0.04;0.04;!3;3467;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict1},
    {"DEU_UNREG_X_030000!1;;0.09;0.20;!3;0;-0.04;0.04;!3;3467;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict1},
    {"DEU_UNREG_XX_0300!1;;-0.04;0.04;!1;;0.1;0.17;!3;0;-0.04;0.04;!3;3467;-0.04;0.04;!1;;-0.04;0.04;!1;;0;0;", FormatCheck::kDeuDistrict2},
    {"DEU_UNREG_XX_03000!1;;-0.04;0.04;!1;;0.1;0.15;!3;0;-0.04;0.04;!3;3467;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict2},
    {"DEU_UNREG_XX_030000!1;;-0.04;0.04;!1;;0.1;0.17;!3;0;-0.04;0.04;!3;3467;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict2},
    {"DEU_UNREG_XXX_0300!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;0.1;0.15;!3;0;-0.04;0.04;!3;3467;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict3},
    {"DEU_UNREG_XXX_03000!1;;-0.04;0.04;!1;;-0.04;0.0196;!1;;0.10;0.16;!3;0;-0.04;0.04;!3;3467;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kDeuDistrict3},
    {"DEU_X__X_000_SQRT!1;;-0.70;-0.50;!1;;0.00;0.15;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0;0;", FormatCheck::kDeuDistrict1},
    {"DEU_X__X_0000_SQRT!1;;-0.80;-0.40;!1;;0.05;0.15;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0;0;", FormatCheck::kDeuDistrict1},
    {"DEU_X__XX_00_SQRT!1;;-0.80;-0.50;!1;;-0.04;0.07;!1;;0.02;0.15;!2;;-0.04;0.07;!2;;0;0;", FormatCheck::kDeuDistrict1},
    {"DEU_X__XX_000_SQRT!1;;-0.80;-0.50;!1;;-0.04;0.07;!1;;0.02;0.15;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0;0;", FormatCheck::kDeuDistrict1},
    {"DEU_X__XX_0000_SQRT!1;;-0.80;-0.50;!1;;-0.04;0.07;!1;;0.02;0.15;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0;0;", FormatCheck::kDeuDistrict1},
    {"DEU_XX__X_00_SQRT!1;;-0.04;0.07;!1;;-0.80;-0.50;!1;;0.05;0.25;!2;;-0.04;0.07;!2;;0;0;", FormatCheck::kDeuDistrict2},
    {"DEU_XX__X_000_SQRT!1;;-0.04;0.07;!1;;-0.80;-0.50;!1;;0.05;0.25;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0;0;", FormatCheck::kDeuDistrict2},
    {"DEU_XX__X_0000_SQRT!1;;-0.04;0.07;!1;;-0.80;-0.50;!1;;0.05;0.25;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0;0;", FormatCheck::kDeuDistrict2},
    {"DEU_XX__XX_0_SQRT!1;;-0.04;0.07;!1;;-1.00;-0.50;!1;;-0.04;0.07;!1;;0.07;0.27;!2;;0;0;", FormatCheck::kDeuDistrict2},
    {"DEU_XX__XX_00_SQRT!1;;-0.04;0.07;!1;;-0.90;-0.40;!1;;-0.04;0.07;!1;;0.02;0.20;!2;;-0.04;0.07;!2;;0;0;", FormatCheck::kDeuDistrict2},
    {"DEU_XX__XX_000_SQRT!1;;-0.04;0.07;!1;;-0.90;-0.40;!1;;-0.04;0.07;!1;;0.02;0.15;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0;0;", FormatCheck::kDeuDistrict2},
    {"DEU_XX__XX_0000_SQRT!1;;-0.04;0.07;!1;;-0.90;-0.40;!1;;-0.04;0.07;!1;;0.02;0.15;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0;0;", FormatCheck::kDeuDistrict2},
    {"DEU_XXX__X_00_SQRT!1;;-0.04;0.07;!1;;-0.04;0.07;!1;;-1.00;-0.60;!1;;0.10;0.25;!2;;-0.04;0.07;!2;;0;0;", FormatCheck::kDeuDistrict3},
    {"DEU_XXX__X_000_SQRT!1;;-0.04;0.07;!1;;-0.04;0.07;!1;;-1.00;-0.60;!1;;0.10;0.25;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0;0;", FormatCheck::kDeuDistrict3},
    {"DEU_XXX__X_0000_SQRT!1;;-0.04;0.07;!1;;-0.04;0.07;!1;;-1.00;-0.60;!1;;0.10;0.25;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0;0;", FormatCheck::kDeuDistrict3},
    {"DEU_XXX__XX_0_SQRT!1;;-0.04;0.07;!1;;-0.04;0.07;!1;;-1.00;-0.60;!1;;-0.04;0.07;!1;;0.04;0.16;!2;;0;0;", FormatCheck::kDeuDistrict3},
    {"DEU_XXX__XX_00_SQRT!1;;-0.04;0.07;!1;;-0.04;0.07;!1;;-0.90;-0.60;!1;;-0.04;0.07;!1;;0.04;0.16;!2;;-0.04;0.07;!2;;0;0;", FormatCheck::kDeuDistrict3},
    {"DEU_XXX__XX_000_SQRT!1;;-0.04;0.07;!1;;-0.04;0.07;!1;;-0.90;-0.50;!1;;-0.04;0.07;!1;;0.04;0.13;!2;;-0.04;0.07;!2;;-0.04;0.07;!2;;0;0;", FormatCheck::kDeuDistrict3},
};

// The digits in each name give group lengths, and the wider pairs fall at group ends: NLD_1_3_2
// widens after symbols 1 and 4 (0.07;0.151 and 0.0588;0.13), NLD_2_3_1 after 2 and 5. In the _SQRT
// forms the first of these becomes -0.90;-0.50 and the second widens to 0.02;0.25. All segments
// but one use code 0 with no list; the one list, KSTXZV, limits the second symbol of NLD_1_3_2.
const SFormatRow kNldRows[] = {
    {"NLD_1_3_2!0;;0.07;0.151;!3;KSTXZV;-0.04;0.056;!0;;-0.04;0.045;!0;;0.0588;0.13;!0;;-0.04;0.0446;!0;;0;0;", FormatCheck::kNld},
    {"NLD_2_2_2!0;;-0.04;0.0424;!0;;0.0672;0.117;!0;;-0.04;0.0404;!0;;0.0511;0.118;!0;;-0.04;0.0451;!0;;0;0;", FormatCheck::kNld},
    {"NLD_2_3_1!0;;-0.04;0.0485;!0;;0.065;0.126;!0;;-0.04;0.0485;!0;;-0.04;0.0481;!0;;0.0521;0.125;!0;;0;0;", FormatCheck::kNld},
    {"NLD_2_2_2_SQRT!0;;-0.04;0.10;!0;;-0.90;-0.50;!0;;-0.04;0.10;!0;;0.02;0.25;!0;;-0.04;0.10;!0;;0;0;", FormatCheck::kNld},
    {"NLD_2_3_1_SQRT!0;;-0.04;0.10;!0;;-0.90;-0.50;!0;;-0.04;0.10;!0;;-0.04;0.10;!0;;0.02;0.25;!0;;0;0;", FormatCheck::kNld},
};

const SFormatRow kCzeRows[] = {
    {"CZE_XXX_00_00!3;ABCEHJKLMPSTUVZ;-0.04;0.05;!1;;-0.04;0.05;!1;;0.12;0.22;!2;;-0.04;0.05;!2;;0.05;0.15;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kNone},
    {"CZE_0XY_0000!2;;-0.04;0.05;!3;ABCEHJKLMPSTUVZ;-0.04;0.06;!3;0123456789ABCDEFHIJKLMNPRSTUVXYZ;0.12;0.22;!2;;-0.04;0.05;!2;;-0.04;0.0457;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kNone},
    // Mended: the row break must be entirely negative to start the lower row.
    {"CZE_XX_00_00_SQRT!3;ABCEHJKLMPSTUVZ;0.05;0.20;!1;;-0.80;-0.70;!2;;0.05;0.20;!2;;0.1;0.3;!2;;0.05;0.20;!2;;0;0;", FormatCheck::kNone},
    {"CZE_XXX_00_00_SQRT!3;ABCEHJKLMPSTUVZ;0.03;0.20;!1;;0.03;0.20;!1;;-1.00;-0.50;!2;;0.05;0.20;!2;;0.1;0.3;!2;;0.05;0.20;!2;;0;0;", FormatCheck::kNone},
    {"CZE_0XY_0000_SQRT!2;;0.02;0.08;!3;ABCEHJKLMPSTUVZ;0.02;0.08;!3;0123456789ABCDEFHIJKLMNPRSTUVXYZ;-0.90;-0.70;!2;;0.02;0.08;!2;;0.02;0.08;!2;;0.02;0.08;!2;;0;0;", FormatCheck::kNone},
};

// Every row carries kPol. The first symbol takes the POL first-letter list, the following letters
// use code 1, and each * takes a list of digits and letters, so four such segments end
// POL_CCC_****. The break in POL_CC_0****_SQRT is -0.90;-0.705 on its second symbol.
const SFormatRow kPolRows[] = {
    {"POL_CCC_****!3;ZGNBFPCWLDEOSTRKH;-0.04;0.0692;!1;;-0.04;0.0775;!1;;0.0217;0.151;!3;0123456789ACEFGHJKLMNPRSTUVWXY;-0.04;0.0635;!3;0123456789ACEFGHJKLMNPRSTUVWXY;-0.04;0.0511;!3;0123456789ACEFGHJKLMNPRSTUVWXY;-0.04;0.062;!3;0123456789ACEFGHJKLMNPRSTUVWXY;0;0;", FormatCheck::kPol},
    {"POL_CC_00**!3;ZGNBFPCWLDEOSTRKH;-0.04;0.0556;!1;;-0.04;0.0556;!1;;0.0485;0.12;!2;;-0.04;0.0682;!2;;-0.04;0.0577;!2;;-0.04;0.0519;!3;0123456789ACEFGHJKLMNPRSTUVWXY;-0.04;0.0519;!3;0123456789ACEFGHJKLMNPRSTUVWXY;0;0;", FormatCheck::kPol},
    {"POL_CC_0****!3;ZGNBFPCWLDEOSTRKU;-0.04;0.09;!1;;0.01;0.16;!2;;0;0.09;!3;0123456789ACEFGHJKLMNPRSTUVWXY;-0.04;0.09;!3;0123456789ACEFGHJKLMNPRSTUVWXY;-0.04;0.09;!3;0123456789ACEFGHJKLMNPRSTUVWXY;-0.04;0.09;!3;0123456789ACEFGHJKLMNPRSTUVWXY;0;0;", FormatCheck::kPol},
    {"POL_CC_0****_SQRT!3;ZGNBFPCWLDEOSTRKU;-0.04;0.10;!1;;-0.90;-0.705;!2;;-0.04;0.10;!3;0123456789ACEFGHJKLMNPRSTUVWXY;-0.04;0.10;!3;0123456789ACEFGHJKLMNPRSTUVWXY;-0.04;0.10;!3;0123456789ACEFGHJKLMNPRSTUVWXY;-0.04;0.10;!3;0123456789ACEFGHJKLMNPRSTUVWXY;0;0;", FormatCheck::kPol},
    {"POL_CC_00**_SQRT!3;ZGNBFPCWLDEOSTRKH;-0.04;0.12;!1;;-0.04;0.12;!1;;-0.90;-0.60;!2;;-0.04;0.12;!2;;-0.04;0.12;!2;;-0.04;0.12;!3;0123456789ACEFGHJKLMNPRSTUVWXY;-0.04;0.10;!3;0123456789ACEFGHJKLMNPRSTUVWXY;0;0;", FormatCheck::kPol},
    {"POL_CCC_****_SQRT!3;ZGNBFPCWLDEOSTRKH;-0.04;0.12;!1;;-0.04;0.12;!1;;-0.90;-0.60;!3;0123456789ACEFGHJKLMNPRSTUVWXY;-0.04;0.12;!3;0123456789ACEFGHJKLMNPRSTUVWXY;-0.04;0.12;!3;0123456789ACEFGHJKLMNPRSTUVWXY;-0.04;0.12;!3;0123456789ACEFGHJKLMNPRSTUVWXY;0;0;", FormatCheck::kPol},
};

}  // namespace

// Each initializer is the address and bound of a constant array, so these spans are
// constant-initialized and already hold their rows before any dynamic initializer in another
// source reads them.
const std::span<const SFormatRow> kDeuFormats{kDeuRows};
// kNldFormats, kCzeFormats and kPolFormats hold 5, 5 and 6 rows, the sizes of their arrays.
const std::span<const SFormatRow> kNldFormats{kNldRows};
const std::span<const SFormatRow> kCzeFormats{kCzeRows};
const std::span<const SFormatRow> kPolFormats{kPolRows};

}  // namespace Kesto::razovu
