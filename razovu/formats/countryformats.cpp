/*
 * Implements the country checks that run through CPlateFormat's CheckSemantics on a reading's
 * text, and the factory that turns one format table row into the matching format object. Most
 * checks look up a code from countrycodes.h at the start, at a set position or at the end of the
 * text. Poland, Spain and Slovenia also test length or a digit pattern, and the Netherlands defers
 * to the side-code formats. MakePlateFormat picks the class by row.check and applies row.option
 * after construction.
 */
#include "formats/countryformats.h"

#include <array>

#include "formats/countrycodes.h"
#include "formats/nldsidecodes.h"

namespace Kesto::razovu {

namespace {

// Lengths and positions count symbols from 0. An older Ukrainian plate holds its region from
// position 5, the last two of its seven symbols.
constexpr std::size_t kUkrRegionalLength = 8;
constexpr std::size_t kUkrOldLength = 7;
constexpr std::size_t kUkrOldRegionPosition = 5;
constexpr std::size_t kRegionCodeLength = 2;
constexpr std::size_t kTkmLongLength = 8;
constexpr std::size_t kTkmShortLength = 7;
constexpr std::size_t kPolAnyTextLength = 5;
constexpr std::size_t kPolSevenSymbols = 7;
constexpr std::size_t kPolEightSymbols = 8;
constexpr std::size_t kPolCityDigitPosition = 2;
constexpr std::size_t kEspMinLength = 7;
constexpr std::size_t kSvnLength = 7;
// Two-row KAZ plates: where the region code stands on the lower row, and the shortest text
// that can hold it there.
constexpr std::size_t kKazRegionPositionShortTop = 2;
constexpr std::size_t kKazMinLengthShortTop = 5;
constexpr std::size_t kKazRegionPositionLongTop = 3;
constexpr std::size_t kKazMinLengthLongTop = 6;

bool DigitAt(const std::string& text, std::size_t position)
{
    return position < text.size() && IsDigitSymbol(text[position]);
}

// Compares with the character '0' itself, not with digits in general, so a letter at that position
// also counts as not zero; a position past the end gives false.
bool NotZeroAt(const std::string& text, std::size_t position)
{
    return position < text.size() && text[position] != '0';
}

}  // namespace

CPlateFormatCodeAtStart::CPlateFormatCodeAtStart(const std::string& text, CodeList codes,
                                                 bool substitutionSource)
    : CPlateFormat(text, true, substitutionSource, kBuiltInFormatNumber), codes_(codes)
{
}

bool CPlateFormatCodeAtStart::CheckSemantics(const std::string& text) const
{
    return BeginsWithCode(text, codes_);
}

CPlateFormatUKR::CPlateFormatUKR(const std::string& text)
    : CPlateFormat(text, true, false, kBuiltInFormatNumber)
{
}

// Current plates carry the region first; the older seven-symbol ones carry it last.
bool CPlateFormatUKR::CheckSemantics(const std::string& text) const
{
    // Length alone picks the list: eight symbols test the first list at position 0, seven test the
    // second list from position 5, and any other length fails.
    if (text.size() == kUkrRegionalLength)
        return BeginsWithCode(text, kUkrFirstCodes);
    if (text.size() == kUkrOldLength)
        return HasCodeAt(text, kUkrOldRegionPosition, kUkrSecondCodes);
    return false;
}

CPlateFormatKAZ::CPlateFormatKAZ(const std::string& text, RegionCode where)
    : CPlateFormat(text, true, false, kBuiltInFormatNumber), where_(where)
{
}

bool CPlateFormatKAZ::CheckSemantics(const std::string& text) const
{
    // Each case checks a minimum length before the lookup. The end case needs 2 symbols and reads
    // from size-2, so an 8-symbol text is read at positions 6–7. Position 2 needs 5 symbols and
    // position 3 needs 6, so a 4-symbol text fails the position-2 case before the list is
    // consulted.
    switch (where_) {
    case RegionCode::kAtEnd:
        return text.size() >= kRegionCodeLength &&
               EndsInCode(text, text.size() - kRegionCodeLength, kKazRegionCodes);
    case RegionCode::kAtPosition2:
        return text.size() >= kKazMinLengthShortTop &&
               HasCodeAt(text, kKazRegionPositionShortTop, kKazRegionCodes);
    case RegionCode::kAtPosition3:
        return text.size() >= kKazMinLengthLongTop &&
               HasCodeAt(text, kKazRegionPositionLongTop, kKazRegionCodes);
    }
    return false;
}

CPlateFormatTKM::CPlateFormatTKM(const std::string& text)
    : CPlateFormat(text, true, false, kBuiltInFormatNumber)
{
}

bool CPlateFormatTKM::CheckSemantics(const std::string& text) const
{
    // Only 7- or 8-symbol texts pass this test; the region code is then read from positions 5–6 or
    // 6–7.
    if (text.size() != kTkmLongLength && text.size() != kTkmShortLength)
        return false;
    return HasCodeAt(text, text.size() - kRegionCodeLength, kTkmRegionCodes);
}

CPlateFormatDEU::CPlateFormatDEU(const std::string& text, std::size_t districtLength)
    : CPlateFormat(text, true, false, kBuiltInFormatNumber), districtLength_(districtLength)
{
}

bool CPlateFormatDEU::CheckSemantics(const std::string& text) const
{
    // The refusal list is tested first, so a beginning on it fails even when it is also a valid
    // district code.
    if (BeginsWithCode(text, kDeuRefusedBeginnings))
        return false;
    // districtLength_ is 1, 2 or 3 as MakePlateFormat sets it, and it is the only thing that
    // differs between the three DEU checks.
    return BeginsWithCodeOfLength(text, kDeuDistrictCodes, districtLength_);
}

CPlateFormatNLD::CPlateFormatNLD(const std::string& text)
    : CPlateFormat(text, true, false, kBuiltInFormatNumber)
{
}

// The layouts fix only the symbol count; the side codes say which letters and digits may stand where.
bool CPlateFormatNLD::CheckSemantics(const std::string& text) const
{
    // Accepts on the first side-code format whose alphabet the text fits; an empty side-code set
    // refuses every text.
    for (const CPlateFormat& sideCode : NldSideCodeFormats()) {
        if (CheckAlphabet(sideCode, text))
            return true;
    }
    return false;
}

CPlateFormatPOL::CPlateFormatPOL(const std::string& text)
    : CPlateFormat(text, true, false, kBuiltInFormatNumber)
{
}

bool CPlateFormatPOL::CheckSemantics(const std::string& text) const
{
    if (text.size() == kPolAnyTextLength)
        return true;
    // A city code counts only when a digit follows it; otherwise the county list decides.
    const bool cityCode =
        BeginsWithCode(text, kPolFirstCodes) && DigitAt(text, kPolCityDigitPosition);
    if (!cityCode && !BeginsWithCode(text, kPolSecondCodes))
        return false;
    // Eight symbols use only the eight-symbol table, and seven try their table first and then
    // three set shapes. Five-symbol texts were accepted above, so every length other than 5, 7 and
    // 8 ends false.
    if (text.size() == kPolEightSymbols)
        return MatchesDigitPattern(text, kPolEightSymbolPatterns);
    if (text.size() != kPolSevenSymbols)
        return false;
    if (MatchesDigitPattern(text, kPolSevenSymbolPatterns))
        return true;
    // The fallback shapes accept only when certain positions are not '0': position 3 in 'LLLNLNN',
    // position 6 in 'LLLNNLN', and both in 'LLLNLLN'. Those are the positions of an N in each
    // shape.
    const std::string pattern = DigitPattern(text);
    if (pattern == "LLLNLNN")
        return NotZeroAt(text, 3);
    if (pattern == "LLLNNLN")
        return NotZeroAt(text, 6);
    if (pattern == "LLLNLLN")
        return NotZeroAt(text, 3) && NotZeroAt(text, 6);
    return false;
}

CPlateFormatESP::CPlateFormatESP(const std::string& text)
    : CPlateFormat(text, true, false, kBuiltInFormatNumber)
{
}

// Current plates begin with their digits; older ones with a province code of one to three letters.
bool CPlateFormatESP::CheckSemantics(const std::string& text) const
{
    // Built on the first call; index letters-1 holds the list for province codes of that many
    // letters.
    static const std::array<CodeList, 3> provinceCodesByLength = {
        kEspOneLetterCodes, kEspTwoLetterCodes, kEspThreeLetterCodes};
    if (text.size() < kEspMinLength)
        return false;
    if (DigitAt(text, 0))
        return true;
    // The first digit among positions 1–3 sets the code length. For 'AB1…' the loop stops at
    // letters = 2 and tests the two-letter list; with no digit at positions 1–3 the text fails.
    for (std::size_t letters = 1; letters <= provinceCodesByLength.size(); ++letters) {
        if (DigitAt(text, letters))
            return BeginsWithCode(text, provinceCodesByLength[letters - 1]);
    }
    return false;
}

CPlateFormatDNK::CPlateFormatDNK(const std::string& text)
    : CPlateFormat(text, true, false, kBuiltInFormatNumber)
{
}

bool CPlateFormatDNK::CheckSemantics(const std::string& text) const
{
    // Every text passes unless it starts with a refused beginning; DNK rows have no admitting
    // list.
    return !BeginsWithCode(text, kDnkRefusedBeginnings);
}

CPlateFormatMKD::CPlateFormatMKD(const std::string& text, CodeListChoice list)
    : CPlateFormatCodeAtStart(text, list == CodeListChoice::kFirst ? kMkdFirstCodes : kMkdSecondCodes)
{
}

CPlateFormatNOR::CPlateFormatNOR(const std::string& text)
    : CPlateFormat(text, true, false, kBuiltInFormatNumber)
{
}

// G opens only the GA series; every other beginning is free.
bool CPlateFormatNOR::CheckSemantics(const std::string& text) const
{
    // A lone 'G' passes, because the size test fails and the general rule applies, while 'GB…'
    // fails.
    if (text.size() >= 2 && text[0] == 'G')
        return text[1] == 'A';
    return true;
}

CPlateFormatAUT::CPlateFormatAUT(const std::string& text, CodeListChoice list)
    : CPlateFormatCodeAtStart(text, list == CodeListChoice::kFirst ? kAutFirstCodes : kAutSecondCodes)
{
}

CPlateFormatSVN::CPlateFormatSVN(const std::string& text)
    : CPlateFormat(text, true, false, kBuiltInFormatNumber)
{
}

bool CPlateFormatSVN::CheckSemantics(const std::string& text) const
{
    // The code test runs before the length test; any length other than 7 fails, and so does a
    // 7-symbol text that matches no seven-symbol pattern.
    return BeginsWithCode(text, kSvnCodes) && text.size() == kSvnLength &&
           MatchesDigitPattern(text, kSvnSevenSymbolPatterns);
}

CPlateFormatTUR::CPlateFormatTUR(const std::string& text)
    : CPlateFormat(text, true, false, kBuiltInFormatNumber)
{
}

// Provinces run from 01 to 81.
bool CPlateFormatTUR::CheckSemantics(const std::string& text) const
{
    if (text.empty())
        return false;
    // Only the first symbol decides for 0–7. With '8', the second symbol must be 0 or 1, so '81…'
    // passes, while '82…' and a lone '8' fail. A letter or '9' in first place also fails.
    if (text[0] >= '0' && text[0] <= '7')
        return true;
    if (text[0] == '8')
        return text.size() >= 2 && (text[1] == '0' || text[1] == '1');
    return false;
}

std::unique_ptr<CPlateFormat> MakePlateFormat(const SFormatRow& row)
{
    const std::string text = row.text;
    // Only kNone and SVK rows pass this on; every other check class builds its base with
    // substitution source false.
    const bool substitutionSource = row.option == FormatOption::kSubstitutionSource;
    std::unique_ptr<CPlateFormat> format;
    // The alias classes (MDA, SVK, BGR, HRV, ROU, SRB, ALB, CHE) differ only by the code list
    // bound into CPlateFormatWithCodes.
    switch (row.check) {
    case FormatCheck::kNone:
        format = std::make_unique<CPlateFormat>(text, true, substitutionSource, kBuiltInFormatNumber);
        break;
    case FormatCheck::kUkr: format = std::make_unique<CPlateFormatUKR>(text); break;
    case FormatCheck::kMda: format = std::make_unique<CPlateFormatMDA>(text); break;
    case FormatCheck::kKazRegionAtEnd:
        format = std::make_unique<CPlateFormatKAZ>(text, CPlateFormatKAZ::RegionCode::kAtEnd);
        break;
    case FormatCheck::kKazRegionAt2:
        format = std::make_unique<CPlateFormatKAZ>(text, CPlateFormatKAZ::RegionCode::kAtPosition2);
        break;
    case FormatCheck::kKazRegionAt3:
        format = std::make_unique<CPlateFormatKAZ>(text, CPlateFormatKAZ::RegionCode::kAtPosition3);
        break;
    case FormatCheck::kTkm: format = std::make_unique<CPlateFormatTKM>(text); break;
    case FormatCheck::kDeuDistrict1: format = std::make_unique<CPlateFormatDEU>(text, 1); break;
    case FormatCheck::kDeuDistrict2: format = std::make_unique<CPlateFormatDEU>(text, 2); break;
    case FormatCheck::kDeuDistrict3: format = std::make_unique<CPlateFormatDEU>(text, 3); break;
    case FormatCheck::kNld: format = std::make_unique<CPlateFormatNLD>(text); break;
    case FormatCheck::kPol: format = std::make_unique<CPlateFormatPOL>(text); break;
    case FormatCheck::kEsp: format = std::make_unique<CPlateFormatESP>(text); break;
    case FormatCheck::kSvk: format = std::make_unique<CPlateFormatSVK>(text, substitutionSource); break;
    case FormatCheck::kBgr: format = std::make_unique<CPlateFormatBGR>(text); break;
    case FormatCheck::kHrv: format = std::make_unique<CPlateFormatHRV>(text); break;
    case FormatCheck::kDnk: format = std::make_unique<CPlateFormatDNK>(text); break;
    case FormatCheck::kMkdFirstList:
        format = std::make_unique<CPlateFormatMKD>(text, CPlateFormatMKD::CodeListChoice::kFirst);
        break;
    case FormatCheck::kMkdSecondList:
        format = std::make_unique<CPlateFormatMKD>(text, CPlateFormatMKD::CodeListChoice::kSecond);
        break;
    case FormatCheck::kNor: format = std::make_unique<CPlateFormatNOR>(text); break;
    case FormatCheck::kRou: format = std::make_unique<CPlateFormatROU>(text); break;
    case FormatCheck::kSrb: format = std::make_unique<CPlateFormatSRB>(text); break;
    case FormatCheck::kAlb: format = std::make_unique<CPlateFormatALB>(text); break;
    case FormatCheck::kAutFirstList:
        format = std::make_unique<CPlateFormatAUT>(text, CPlateFormatAUT::CodeListChoice::kFirst);
        break;
    case FormatCheck::kAutSecondList:
        format = std::make_unique<CPlateFormatAUT>(text, CPlateFormatAUT::CodeListChoice::kSecond);
        break;
    case FormatCheck::kSvn: format = std::make_unique<CPlateFormatSVN>(text); break;
    case FormatCheck::kChe: format = std::make_unique<CPlateFormatCHE>(text); break;
    case FormatCheck::kTur: format = std::make_unique<CPlateFormatTUR>(text); break;
    }
    // format stays empty if row.check matches no case, hence the test. The option is compared by
    // equality, so a substitution-source row is never also cleared here.
    if (format && row.option == FormatOption::kClearFirst)
        format->SetFirst(false);
    return format;
}

}  // namespace Kesto::razovu
