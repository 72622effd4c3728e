#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formats/countryformatlist.h"
#include "seededrandom.h"

namespace Kesto::tools {

// One symbol of a plate as it is painted: its row and the space that follows it on its row,
// as a fraction of the width that the symbols of the widest row cover.
struct SPlacedSymbol {
    char symbol = ' ';
    int row = 0;
    double gapAfter = 0.0;
};

// The text of one synthetic plate, drawn so that its format's own checks accept it.
struct SPlateText {
    std::string country;     // three-letter prefix of the format name, "DEU"
    std::string formatName;  // "DEU_X_XX_000"
    std::string text;        // symbols in reading order, no blanks
    std::vector<SPlacedSymbol> symbols;
    int rows = 1;
};

// Draws plate texts for the formats of a location (the library's own format list), each text
// passing the alphabet of every position and the country's code lists and checks.
class CPlateTextGenerator {
public:
    explicit CPlateTextGenerator(int location);
    ~CPlateTextGenerator();

    CPlateTextGenerator(const CPlateTextGenerator&) = delete;
    CPlateTextGenerator& operator=(const CPlateTextGenerator&) = delete;

    // One-row or two-row as drawn with twoRowChance, then a country with formats of that kind
    // chosen evenly, then one of those formats that yields a text.
    SPlateText Generate(CSeededRandom& random, double twoRowChance) const;
    // A text for one given format; nothing when no accepted text was found.
    std::optional<SPlateText> GenerateFor(const razovu::CPlateFormat& format, CSeededRandom& random) const;

    const razovu::PlateFormatList& Formats() const { return formats_; }

private:
    razovu::PlateFormatList formats_;
    // Per number of rows (index 0: one row, 1: two rows), the formats of each country.
    std::map<std::string, std::vector<const razovu::CPlateFormat*>> byCountry_[2];
    std::vector<std::string> countries_[2];
};

// The country prefix of a format name ("DEU_X_XX_000" -> "DEU").
std::string CountryOfFormat(const std::string& formatName);
// Whether the format's symbols stand in two rows.
bool IsTwoRowFormat(const razovu::CPlateFormat& format);

}  // namespace Kesto::tools
