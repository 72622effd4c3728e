/*
 * Generates random plate texts that pass razovu's format checks, with the spacing of each symbol
 * for painting. CPlateTextGenerator creates the formats for a location and groups them by the
 * country prefix of the format name and by one or two rows. Generate picks a row kind, a country
 * and a format, retrying until GenerateFor yields a text. GenerateFor fills each position from its
 * paintable symbols, usually overwrites part of the text with a listed code, and keeps the first
 * text that passes both checks. PlaceSymbols then turns each segment's gap range into a row and a
 * gap.
 */
#include "platetext.h"

#include <array>
#include <cstring>
#include <span>

#include "formats/countrycodes.h"

namespace Kesto::tools {

namespace {

using razovu::CodeList;

// Random texts rarely meet a code list, so most attempts write a listed code into the text first.
constexpr int kMaxAttempts = 20000;
// A gap range entirely below this starts the lower row of a two-row plate.
constexpr double kRowBreakGap = -0.3;
// Symbols never touch on a painted plate, even where a format allows it.
constexpr double kMinPaintedGap = 0.008;
// Smallest width of the range a gap is drawn from, so a range whose top lies below kMinPaintedGap
// still has room.
constexpr double kMinGapSpread = 0.005;

struct SCountryCodes {
    const char* country;
    std::array<const CodeList*, 3> lists;
};

// Null entries mark unused slots; CodeHintsFor drops them and any empty list.
const SCountryCodes kCodeHints[] = {
    {"UKR", {&razovu::kUkrFirstCodes, &razovu::kUkrSecondCodes, nullptr}},
    {"MDA", {&razovu::kMdaCodes, nullptr, nullptr}},
    {"KAZ", {&razovu::kKazRegionCodes, nullptr, nullptr}},
    {"TKM", {&razovu::kTkmRegionCodes, nullptr, nullptr}},
    {"DEU", {&razovu::kDeuDistrictCodes, nullptr, nullptr}},
    {"POL", {&razovu::kPolFirstCodes, &razovu::kPolSecondCodes, nullptr}},
    {"ESP", {&razovu::kEspOneLetterCodes, &razovu::kEspTwoLetterCodes, &razovu::kEspThreeLetterCodes}},
    {"SVK", {&razovu::kSvkCodes, nullptr, nullptr}},
    {"BGR", {&razovu::kBgrCodes, nullptr, nullptr}},
    {"HRV", {&razovu::kHrvCodes, nullptr, nullptr}},
    {"MKD", {&razovu::kMkdFirstCodes, &razovu::kMkdSecondCodes, nullptr}},
    {"ROU", {&razovu::kRouCodes, nullptr, nullptr}},
    {"SRB", {&razovu::kSrbCodes, nullptr, nullptr}},
    {"ALB", {&razovu::kAlbCodes, nullptr, nullptr}},
    {"AUT", {&razovu::kAutFirstCodes, &razovu::kAutSecondCodes, nullptr}},
    {"SVN", {&razovu::kSvnCodes, nullptr, nullptr}},
    {"CHE", {&razovu::kCheCodes, nullptr, nullptr}},
};

std::vector<const CodeList*> CodeHintsFor(const std::string& country)
{
    std::vector<const CodeList*> hints;
    for (const SCountryCodes& entry : kCodeHints) {
        if (country != entry.country)
            continue;
        for (const CodeList* list : entry.lists) {
            if (list && !list->empty())
                hints.push_back(list);
        }
    }
    return hints;
}

// The symbols a position may hold that a plate can show (letters A-Z and digits).
std::string PaintableSymbols(const razovu::CPlateFormatSegment& segment)
{
    // The predefined kinds return a whole alphabet. Other segments keep only the letters and
    // digits of their own alphabet, each once. An empty result makes GenerateFor give up on the
    // format.
    switch (segment.GetKind()) {
    case razovu::CPlateFormatSegment::kAnySymbol: return std::string(razovu::AlphabetFull);
    case razovu::CPlateFormatSegment::kNonDigit: return std::string(razovu::AlphabetLetters);
    case razovu::CPlateFormatSegment::kDigit: return std::string(razovu::AlphabetDigits);
    default: break;
    }
    std::string symbols;
    for (char ch : segment.GetAlphabet()) {
        if (razovu::AlphabetFull.find(ch) != std::string_view::npos && symbols.find(ch) == std::string::npos)
            symbols.push_back(ch);
    }
    return symbols;
}

// Writes a listed code at one of the places country checks look at.
void WriteCodeHint(std::string& text, const std::vector<const CodeList*>& hints, CSeededRandom& random)
{
    // Picks a list, then a code from it, both uniformly; hints must not be empty, which
    // GenerateFor checks first.
    const CodeList& list = *hints[static_cast<std::size_t>(random.Int(0, int(hints.size()) - 1))];
    const std::string code = list[static_cast<std::size_t>(random.Int(0, int(list.size()) - 1))];
    // Some lists hold codes with blanks or other marks that no plate symbol shows.
    if (code.size() > text.size() || code.find_first_not_of(razovu::AlphabetFull) != std::string::npos)
        return;
    // Start 0 is listed twice, so it comes up 2 times in 5, and the last entry puts the code at
    // the end. A 7-symbol text with a 2-letter code gives places 0, 0, 2, 3, 5.
    const std::array<std::size_t, 5> places = {0, 0, 2, 3, text.size() - code.size()};
    std::size_t place = places[static_cast<std::size_t>(random.Int(0, int(places.size()) - 1))];
    // A start that would run past the end, such as 3 for a 3-letter code in a 5-symbol text, falls
    // back to 0.
    if (place + code.size() > text.size())
        place = 0;
    text.replace(place, code.size(), code);
}

std::vector<SPlacedSymbol> PlaceSymbols(const razovu::CPlateFormat& format, const std::string& text,
                                        CSeededRandom& random, int& rows)
{
    std::vector<SPlacedSymbol> placed;
    int row = 0;
    const auto& segments = format.GetSegments();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        SPlacedSymbol symbol{text[i], row, 0.0};
        const double low = segments[i].GetMinGap();
        const double high = segments[i].GetMaxGap();
        // A gap range at or below -0.3 after any symbol but the last starts a new row. That symbol
        // keeps gap 0, and so does the last symbol.
        if (high <= kRowBreakGap && i + 1 < segments.size()) {
            ++row;
        } else if (i + 1 < segments.size()) {
            // A gap is at least 0.008 even where the format allows touching; a range of
            // -0.02..0.05 draws from 0.008..0.05.
            const double from = std::max(low, kMinPaintedGap);
            symbol.gapAfter = random.Range(from, std::max(high, from + kMinGapSpread));
        }
        placed.push_back(symbol);
    }
    // Row breaks plus one; the painter sizes its per-row arrays by this count.
    rows = row + 1;
    return placed;
}

}  // namespace

std::string CountryOfFormat(const std::string& formatName)
{
    // Text before the first underscore; a name without one comes back whole.
    return formatName.substr(0, formatName.find('_'));
}

bool IsTwoRowFormat(const razovu::CPlateFormat& format)
{
    const auto& segments = format.GetSegments();
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        if (segments[i].GetMaxGap() <= kRowBreakGap)
            return true;
    }
    return false;
}

CPlateTextGenerator::CPlateTextGenerator(int location)
{
    razovu::CreatePlateFormats(formats_, location);
    for (const auto& format : formats_) {
        const std::string country = CountryOfFormat(format->GetName());
        const int kind = IsTwoRowFormat(*format) ? 1 : 0;
        // countries_ lists each country once, in the order formats first name it, and Generate
        // draws from this list.
        if (byCountry_[kind].find(country) == byCountry_[kind].end())
            countries_[kind].push_back(country);
        byCountry_[kind][country].push_back(format.get());
    }
}

CPlateTextGenerator::~CPlateTextGenerator()
{
    razovu::ReleasePlateFormats(formats_);
}

SPlateText CPlateTextGenerator::Generate(CSeededRandom& random, double twoRowChance) const
{
    for (;;) {
        // Falls back to one-row formats when none is two-row. Countries are drawn uniformly, so a
        // country with many formats is not favoured.
        const int kind = random.Chance(twoRowChance) && !countries_[1].empty() ? 1 : 0;
        const std::vector<std::string>& countries = countries_[kind];
        const std::string& country = countries[static_cast<std::size_t>(random.Int(0, int(countries.size()) - 1))];
        const auto& formats = byCountry_[kind].at(country);
        const razovu::CPlateFormat& format = *formats[static_cast<std::size_t>(random.Int(0, int(formats.size()) - 1))];
        if (std::optional<SPlateText> text = GenerateFor(format, random))
            return *text;
    }
}

std::optional<SPlateText> CPlateTextGenerator::GenerateFor(const razovu::CPlateFormat& format,
                                                           CSeededRandom& random) const
{
    const auto& segments = format.GetSegments();
    std::vector<std::string> choices;
    for (const auto& segment : segments) {
        choices.push_back(PaintableSymbols(segment));
        if (choices.back().empty())
            return std::nullopt;
    }
    const std::string country = CountryOfFormat(format.GetName());
    const std::vector<const CodeList*> hints = CodeHintsFor(country);
    // One symbol per segment.
    std::string text(segments.size(), ' ');
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        for (std::size_t i = 0; i < segments.size(); ++i)
            text[i] = random.Pick(choices[i]);
        // Three attempts in four write a code; every fourth keeps the purely random text.
        if (!hints.empty() && attempt % 4 != 3)
            WriteCodeHint(text, hints, random);
        if (!razovu::CheckAlphabet(format, text) || !format.CheckSemantics(text))
            continue;
        SPlateText plate;
        plate.country = country;
        plate.formatName = format.GetName();
        plate.text = text;
        plate.symbols = PlaceSymbols(format, text, random, plate.rows);
        return plate;
    }
    // After 20000 failed attempts the format is dropped, and Generate draws another.
    return std::nullopt;
}

}  // namespace Kesto::tools
