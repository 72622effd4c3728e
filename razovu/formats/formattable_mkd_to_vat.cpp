// Plate formats of North Macedonia to Vatican City, in the order the detector walks them.
#include "formats/formattable.h"

namespace Kesto::razovu {

namespace {

// Each row pairs a format text with a FormatCheck value, and the text is a name followed by one
// "!KIND;ALPHABET;MIN;MAX;" group per symbol position. This first row has eight positions: two of
// kind 1, four of kind 2 and two of kind 3. Its last alphabet also holds the digit 9, so that
// position's derived symbol class becomes any symbol, yet it still accepts only the listed
// characters. Wider gap ranges, such as 0.07 to 0.26 on the second position, sit on the last
// symbol of each group in the name.
const SFormatRow kMkdRows[] = {
    {"MKD_CC_0000_XX!1;;-0.04;0.04;!1;;0.07;0.26;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0.01;0.08;!3;ABCDEFGHIJKMNOPRSTUVZ;-0.04;0.04;!3;ABCDEFGHIJKMNOPRSTUVZ9;0;0;", FormatCheck::kMkdFirstList},
    {"MKD_CC_000_XX!1;;-0.04;0.04;!1;;0.11;0.19;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0.06;0.13;!3;ABCDEFGHIJKMNOPRSTUVZ;-0.04;0.04;!3;ABCDEFGHIJKMNOPRSTUVZ9;0;0;", FormatCheck::kMkdSecondList},
};

// Seven positions: two letters, then five digits, so CheckAlphabet matches only a seven-character
// text. Only the first letter's alphabet admits G. The second letter's range of 0.0233 to 0.146 is
// the only pair here, besides the closing 0;0, that does not start at -0.04.
const SFormatRow kNorRows[] = {
    {"NOR_XX_00000!3;GABCDEFHJKLNPRSTUVWXYZ;-0.04;0.0576;!3;ABCDEFHJKLNPRSTUVWXYZ;0.0233;0.146;!2;;-0.04;0.0442;!2;;-0.04;0.045;!2;;-0.04;0.0455;!2;;-0.04;0.051;!2;;0;0;", FormatCheck::kNor},
};

// All three layouts are six positions long, holding two digits, two digits and two letters in
// three orders. A text without the wildcard therefore matches at most one of them by kind alone:
// "12AB34" passes only the second row.
const SFormatRow kPrtRows[] = {
    {"PRT_00_00_XX!2;;-0.04;0.05;!2;;0.03;0.18;!2;;-0.04;0.05;!2;;0.03;0.18;!1;;-0.04;0.05;!1;;0;0;", FormatCheck::kNone},
    {"PRT_00_XX_00!2;;-0.04;0.0532;!2;;0.0357;0.176;!1;;-0.04;0.102;!1;;0.0319;0.191;!2;;-0.04;0.0493;!2;;0;0;", FormatCheck::kNone},
    {"PRT_XX_00_00!1;;-0.04;0.05;!1;;0.03;0.18;!2;;-0.04;0.05;!2;;0.03;0.18;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kNone},
};

const SFormatRow kRouRows[] = {
    {"ROU_B_000_XXX!3;B;0.03;0.15;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0.02;0.15;!3;ABCDEFGHJKLMNPRSTUVWXYZ;-0.04;0.05;!3;ABCDEFGHIJKLMNOPRSTUVWXYZ;-0.04;0.05;!3;ABCDEFGHIJKLMNOPRSTUVWXYZ;0;0;", FormatCheck::kNone},
    {"ROU_B_00_XXX!3;B;0.03;0.18;!2;;-0.04;0.05;!2;;0.02;0.15;!3;ABCDEFGHJKLMNPRSTUVWXYZ;-0.04;0.05;!3;ABCDEFGHIJKLMNOPRSTUVWXYZ;-0.04;0.05;!3;ABCDEFGHIJKLMNOPRSTUVWXYZ;0;0;", FormatCheck::kNone},
    {"ROU_CC_00_XXX!1;;-0.04;0.05;!1;;0.007;0.18;!2;;-0.04;0.05;!2;;0.007;0.18;!3;ABCDEFGHJKLMNPRSTUVWXYZ;-0.04;0.05;!3;ABCDEFGHIJKLMNOPRSTUVWXYZ;-0.04;0.05;!3;ABCDEFGHIJKLMNOPRSTUVWXYZ;0;0;", FormatCheck::kRou},
    {"ROU_B_000000!3;B;0.03;0.15;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kNone},
    {"ROU_B_00000!3;B;0.03;0.15;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kNone},
    {"ROU_CC_000000!1;;-0.04;0.05;!1;;0.007;0.18;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kRou},
    {"ROU_CC_00000!1;;-0.04;0.05;!1;;0.007;0.18;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kRou},
    {"ROU_MAI_00000!3;M;-0.04;0.04;!3;A;-0.04;0.04;!3;I;0.03;0.1;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kNone},
};

// Seven positions: two non-digits, three digits and two non-digits. The wide ranges sit after the
// second and the fifth symbol, where the name puts its breaks.
const SFormatRow kSrbRows[] = {
    {"SRB_CC_000_XX!1;;-0.04;0.049;!1;;0.0588;0.189;!2;;-0.04;0.0676;!2;;-0.04;0.0556;!2;;0.0667;0.151;!1;;-0.04;0.0583;!1;;0;0;", FormatCheck::kSrb},
};

// Both rows are seven positions long and differ only at the sixth position, a digit in the first
// row and a non-digit in the second. So "AB1234C" matches only the first row and "AB123CD" only
// the second.
const SFormatRow kAlbRows[] = {
    {"ALB_XX_0000_X!1;;-0.04;0.04;!1;;0.04;0.15;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0.04;0.11;!1;;0;0;", FormatCheck::kAlb},
    {"ALB_XX_000_XX!1;;-0.04;0.04;!1;;0.04;0.15;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0.04;0.15;!1;;-0.04;0.04;!1;;0;0;", FormatCheck::kNone},
};

// Every row whose name begins XX_ takes kAutSecondList, and every row whose name begins X_ takes
// kAutFirstList. Where the alphabet 123456789 appears, it keeps the first digit of the number from
// being 0. The _IND rows put all their non-digit positions first and their digits last, and the
// X_00000_X row fixes its first symbol to W.
const SFormatRow kAutRows[] = {
    // Mended: the last digit needs its own "!", or a five-digit plate has one position too few.
    {"AUT_XX_00000!1;;-0.04;0.04;!1;;0.10;0.20;!3;123456789;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kAutSecondList},
    {"AUT_X_00000_X!3;W;0.1;0.175;!3;123456789;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0.02;0.08;!1;;0;0;", FormatCheck::kAutFirstList},
    {"AUT_X_0000_X!1;;0.1;0.20;!3;123456789;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0.03;0.08;!1;;0;0;", FormatCheck::kAutFirstList},
    {"AUT_X_0000_XX!1;;0.1;0.18;!3;123456789;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0.03;0.08;!1;;-0.04;0.04;!1;;0;0;", FormatCheck::kAutFirstList},
    {"AUT_X_000_XX!1;;0.10;0.20;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0.03;0.08;!1;;-0.04;0.04;!1;;0;0;", FormatCheck::kAutFirstList},
    {"AUT_X_00_XXX!1;;0.10;0.20;!2;;-0.04;0.04;!2;;0.03;0.08;!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;0;0;", FormatCheck::kAutFirstList},
    {"AUT_XX_000_X!1;;-0.04;0.04;!1;;0.10;0.20;!3;123456789;-0.04;0.04;!2;;-0.04;0.04;!2;;0.03;0.07;!1;;0;0;", FormatCheck::kAutSecondList},
    {"AUT_XX_000_XX!1;;-0.04;0.04;!1;;0.10;0.20;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0.03;0.08;!1;;-0.04;0.04;!1;;0;0;", FormatCheck::kAutSecondList},
    {"AUT_XX_00_XX!1;;-0.04;0.04;!1;;0.10;0.20;!2;;-0.04;0.04;!2;;0.03;0.08;!1;;-0.04;0.04;!1;;0;0;", FormatCheck::kAutSecondList},
    {"AUT_XX_00_XXX!1;;-0.04;0.04;!1;;0.10;0.20;!3;123456789;-0.04;0.04;!2;;0.02;0.07;!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;0;0;", FormatCheck::kAutSecondList},
    {"AUT_XX_0_XXX!1;;-0.04;0.04;!1;;0.10;0.20;!2;;0.03;0.08;!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;0;0;", FormatCheck::kAutSecondList},
    {"AUT_XX_XXXX_0_IND!1;;-0.04;0.04;!1;;0.10;0.20;!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;0.03;0.08;!2;;0;0;", FormatCheck::kAutSecondList},
    {"AUT_XX_XXX_0_IND!1;;-0.04;0.04;!1;;0.10;0.20;!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;0.03;0.08;!2;;0;0;", FormatCheck::kAutSecondList},
    {"AUT_XX_XX_0_IND!1;;-0.04;0.04;!1;;0.10;0.20;!1;;-0.04;0.04;!1;;0.03;0.08;!2;;0;0;", FormatCheck::kAutSecondList},
    {"AUT_XX_XXX_00_IND!1;;-0.04;0.04;!1;;0.10;0.20;!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;0.03;0.07;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kAutSecondList},
    {"AUT_X_XXXXX_0_IND!1;;0.10;0.20;!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;0.03;0.08;!2;;0;0;", FormatCheck::kAutFirstList},
    {"AUT_X_XXXX_0_IND!1;;0.10;0.20;!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;0.03;0.08;!2;;0;0;", FormatCheck::kAutFirstList},
    {"AUT_X_XXX_0_IND!1;;0.10;0.20;!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;0.03;0.08;!2;;0;0;", FormatCheck::kAutFirstList},
    {"AUT_X_XXXX_00_IND!1;;0.10;0.20;!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;0.03;0.08;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kAutFirstList},
    {"AUT_X_XXX_00_IND!1;;0.10;0.20;!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;0.03;0.08;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kAutFirstList},
    {"AUT_X_XXX_000_IND!1;;0.10;0.20;!1;;-0.04;0.04;!1;;-0.04;0.04;!1;;0.03;0.08;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kAutFirstList},
};

// Seven positions. The first alphabet mixes digits and letters, so its symbol class derives to any
// symbol. The fourth alphabet, AEJKMOT, holds letters only and derives to non-digit.
const SFormatRow kBihRows[] = {
    {"BIH_*00_X_000!3;0123456789AEJKMOT;-0.04;0.04;!2;;-0.04;0.04;!2;;0.06;0.15;!3;AEJKMOT;0.0561;0.15;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kNone},
};

// Six positions, three non-digits then three digits. Most gaps reach up to 0.10, and the gap after
// the third letter runs from 0.04 to 0.22.
const SFormatRow kCypRows[] = {
    {"CYP_XXX_000!1;;-0.04;0.10;!1;;-0.04;0.10;!1;;0.04;0.22;!2;;-0.04;0.10;!2;;-0.04;0.10;!2;;0;0;", FormatCheck::kNone},
};

// The third position has kind 0, so it accepts any character of AlphabetFull or the wildcard, and
// a lowercase letter there is refused. The row is five positions long.
const SFormatRow kIslRows[] = {
    {"ISL_XX_*00!1;;-0.04;0.064;!1;;0.1;0.3;!0;;-0.04;0.08;!2;;-0.04;0.08;!2;;0;0;", FormatCheck::kNone},
};

// Each row has a group of two or three digits, then one or two non-digits, then digits. The text
// length is the position count: the first row takes 3 + 1 + 5 = 9 characters.
const SFormatRow kIrlRows[] = {
    {"IRL_000_X_00000!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0.05;0.15;!1;;0.05;0.15;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kNone},
    {"IRL_000_X_0000!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0.05;0.15;!1;;0.05;0.15;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kNone},
    {"IRL_000_X_000!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0.05;0.15;!1;;0.05;0.15;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kNone},
    {"IRL_000_XX_0000!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0.05;0.15;!1;;-0.04;0.04;!1;;0.05;0.15;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kNone},
    {"IRL_000_XX_000!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0.05;0.15;!1;;-0.04;0.04;!1;;0.05;0.15;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kNone},
    {"IRL_00_X_000000!2;;-0.04;0.04;!2;;0.05;0.15;!1;;0.05;0.15;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kNone},
    // Mended: no empty position after the county digits: it added a digit real plates lack.
    {"IRL_00_X_00000!2;;-0.04;0.04;!2;;0.05;0.15;!1;;0.05;0.15;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kNone},
    // Mended: no empty position after the county digits: it added a digit real plates lack.
    {"IRL_00_X_0000!2;;-0.04;0.04;!2;;0.05;0.15;!1;;0.05;0.15;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0", FormatCheck::kNone},
    // Mended: no empty position after the county digits: it added a digit real plates lack.
    {"IRL_00_X_000!2;;-0.04;0.04;!2;;0.05;0.20;!1;;0.05;0.20;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0", FormatCheck::kNone},
    // Mended: the two letters stand -0.04 to 0.04 apart, as on every other plate; "0.04;0.04" let none pass.
    {"IRL_00_XX_00000!2;;-0.04;0.04;!2;;0.05;0.15;!1;;-0.04;0.04;!1;;0.05;0.15;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kNone},
    {"IRL_00_XX_0000!2;;-0.04;0.04;!2;;0.05;0.15;!1;;-0.04;0.04;!1;;0.05;0.15;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kNone},
    {"IRL_00_XX_000!2;;-0.04;0.04;!2;;0.05;0.15;!1;;-0.04;0.04;!1;;0.05;0.15;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0;", FormatCheck::kNone},
};

const SFormatRow kMltRows[] = {
    {"MLT_XXX_000!1;;-0.04;0.09;!1;;-0.04;0.09;!1;;0.05;0.20;!2;;-0.04;0.09;!2;;-0.04;0.09;!2;;0;0;", FormatCheck::kNone},
};

// Seven positions. Four alphabets list both letters and digits and so derive the any-symbol class,
// yet Accepts still refuses the letters they leave out, O and Q.
const SFormatRow kSvnRows[] = {
    {"SVN_CC_**_0**!1;;-0.04;0.05;!1;;0.12;0.21;!3;ABCDEFGHIJKLMNPRSTUVWXYZ0123456789;-0.04;0.05;!3;ABCDEFGHIJKLMNPRSTUVWXYZ0123456789;0.04;0.1;!2;;-0.04;0.05;!3;ABCDEFGHIJKLMNPRSTUVWXYZ0123456789;-0.04;0.05;!3;ABCDEFGHIJKLMNPRSTUVWXYZ0123456789;0;0;", FormatCheck::kSvn},
};

// Six positions: three letters from an alphabet that omits I, Q and V, then three digits.
const SFormatRow kSweRows[] = {
    {"SWE_XXX_000!3;ABCDEFGHJKLMNOPRSTUWXYZ;-0.04;0.0631;!3;ABCDEFGHJKLMNOPRSTUWXYZ;-0.04;0.061;!3;ABCDEFGHJKLMNOPRSTUWXYZ;0.0556;0.213;!2;;-0.04;0.0727;!2;;-0.04;0.0787;!2;;0;0;", FormatCheck::kNone},
};

// Rows run from eight positions down to three. The one-digit row uses plain kind 2, and every
// other row draws its first digit from 123456789. The gap after the letters widens as the number
// shortens, from 0.125 with six digits up to 0.70 with one, and the _X rows end in the alphabet
// UVZ.
const SFormatRow kCheRows[] = {
    {"CHE_XX_000000!1;;-0.04;0.05;!1;;0.02;0.125;!3;123456789;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.07;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kChe},
    {"CHE_XX_00000!1;;-0.04;0.05;!1;;0.02;0.20;!3;123456789;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kChe},
    {"CHE_XX_0000!1;;-0.04;0.05;!1;;0.02;0.21;!3;123456789;-0.04;0.066;!2;;-0.04;0.066;!2;;-0.04;0.066;!2;;0;0;", FormatCheck::kChe},
    {"CHE_XX_000!1;;-0.04;0.05;!1;;0.02;0.25;!3;123456789;-0.04;0.07;!2;;0;0.07;!2;;0;0;", FormatCheck::kChe},
    {"CHE_XX_00!1;;-0.04;0.05;!1;;0.02;0.30;!3;123456789;-0.04;0.08;!2;;0;0;", FormatCheck::kChe},
    {"CHE_XX_0!1;;-0.04;0.05;!1;;0.02;0.70;!2;;0;0;", FormatCheck::kChe},
    {"CHE_XX_00000_X!1;;-0.04;0.05;!1;;0.02;0.18;!3;123456789;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0.02;0.18;!3;UVZ;0;0;", FormatCheck::kChe},
    {"CHE_XX_0000_X!1;;-0.04;0.05;!1;;0.02;0.20;!3;123456789;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0.02;0.20;!3;UVZ;0;0;", FormatCheck::kChe},
    {"CHE_XX_000_X!1;;-0.04;0.05;!1;;0.02;0.23;!3;123456789;-0.04;0.07;!2;;-0.04;0.07;!2;;0.02;0.23;!3;UVZ;0;0;", FormatCheck::kChe},
    {"CHE_XX_00_X!1;;-0.04;0.05;!1;;0.02;0.23;!3;123456789;-0.04;0.07;!2;;0.02;0.23;!3;UVZ;0;0;", FormatCheck::kChe},
};

// Each row opens with two digits, then one to three letters from an alphabet without Q, W and X,
// then digits. The 0.01 to 0.23 range sits on the second digit and on the last letter.
const SFormatRow kTurRows[] = {
    {"TUR_99_X_0000!2;;-0.04;0.05;!2;;0.01;0.23;!3;ABCDEFGHIJKLMNOPRSTUVYZ;0.01;0.23;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kTur},
    {"TUR_99_X_00000!2;;-0.04;0.05;!2;;0.01;0.23;!3;ABCDEFGHIJKLMNOPRSTUVYZ;0.01;0.23;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kTur},
    {"TUR_99_XX_000!2;;-0.04;0.05;!2;;0.01;0.23;!3;ABCDEFGHIJKLMNOPRSTUVYZ;-0.04;0.05;!3;ABCDEFGHIJKLMNOPRSTUVYZ;0.01;0.23;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kTur},
    {"TUR_99_XX_0000!2;;-0.04;0.04;!2;;0.01;0.23;!3;ABCDEFGHIJKLMNOPRSTUVYZ;-0.04;0.05;!3;ABCDEFGHIJKLMNOPRSTUVYZ;0.01;0.23;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kTur},
    {"TUR_99_XXX_00!2;;-0.04;0.05;!2;;0.01;0.23;!3;ABCDEFGHIJKLMNOPRSTUVYZ;-0.04;0.05;!3;ABCDEFGHIJKLMNOPRSTUVYZ;-0.04;0.05;!3;ABCDEFGHIJKLMNOPRSTUVYZ;0.01;0.23;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kTur},
    {"TUR_99_XXX_000!2;;-0.04;0.05;!2;;0.01;0.23;!3;ABCDEFGHIJKLMNOPRSTUVYZ;-0.04;0.05;!3;ABCDEFGHIJKLMNOPRSTUVYZ;-0.04;0.05;!3;ABCDEFGHIJKLMNOPRSTUVYZ;0.01;0.23;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kTur},
};

// Single-letter alphabets fix the prefix CV or SCV ahead of five digits, giving texts of seven or
// eight characters.
const SFormatRow kVatRows[] = {
    {"VAT_CV_00000!3;C;-0.04;0.05;!3;V;0.1;0.15;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kNone},
    {"VAT_SCV_00000!3;S;-0.04;0.05;!3;C;-0.04;0.05;!3;V;0.01;0.12;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;-0.04;0.05;!2;;0;0;", FormatCheck::kNone},
};

}  // namespace

// Each span takes its length from its array, so a row added to a table above extends the exported
// span with no other change. The arrays live for the whole program, so the spans never dangle.
const std::span<const SFormatRow> kMkdFormats{kMkdRows};
const std::span<const SFormatRow> kNorFormats{kNorRows};
const std::span<const SFormatRow> kPrtFormats{kPrtRows};
const std::span<const SFormatRow> kRouFormats{kRouRows};
const std::span<const SFormatRow> kSrbFormats{kSrbRows};
const std::span<const SFormatRow> kAlbFormats{kAlbRows};
const std::span<const SFormatRow> kAutFormats{kAutRows};
const std::span<const SFormatRow> kBihFormats{kBihRows};
const std::span<const SFormatRow> kCypFormats{kCypRows};
const std::span<const SFormatRow> kIslFormats{kIslRows};
const std::span<const SFormatRow> kIrlFormats{kIrlRows};
const std::span<const SFormatRow> kMltFormats{kMltRows};
const std::span<const SFormatRow> kSvnFormats{kSvnRows};
const std::span<const SFormatRow> kSweFormats{kSweRows};
const std::span<const SFormatRow> kCheFormats{kCheRows};
const std::span<const SFormatRow> kTurFormats{kTurRows};
const std::span<const SFormatRow> kVatFormats{kVatRows};

}  // namespace Kesto::razovu
