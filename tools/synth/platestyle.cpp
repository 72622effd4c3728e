/*
 * Picks a random look for one plate from its country and row count: size, symbol height, paper and
 * ink colours, typeface, band, border and wear. ChoosePlateStyle draws from the random source in a
 * fixed order, so the same seed and text give the same style. Reordering the assignments would
 * change every later choice.
 */
#include "platestyle.h"

#include <algorithm>


namespace Kesto::tools {

namespace {

// Plate sizes in millimetres.
constexpr QSizeF kTwoRowPlate(340.0, 200.0);
// Two-row plates of the countries in kCisCountries use this smaller size.
constexpr QSizeF kCisTwoRowPlate(290.0, 170.0);
// Band width in millimetres, used only when the country has band letters.
constexpr double kBandWidth = 44.0;
// About a third of the plates sit in a holder frame.
constexpr double kHolderChance = 0.33;

struct SBandCountry {
    const char* country;
    const char* letters;
};

// Countries whose plates carry the blue band, with the letters printed in it.
const SBandCountry kBandCountries[] = {
    {"DEU", "D"},   {"NLD", "NL"},  {"CZE", "CZ"},  {"POL", "PL"},  {"ITA", "I"},  {"ESP", "E"},
    {"SVK", "SK"},  {"FRA", "F"},   {"BEL", "B"},   {"BGR", "BG"},  {"HRV", "HR"}, {"DNK", "DK"},
    {"FIN", "FIN"}, {"GBR", "UK"},  {"GRC", "GR"},  {"HUN", "H"},   {"LUX", "L"},  {"PRT", "P"},
    {"ROU", "RO"},  {"AUT", "A"},   {"CYP", "CY"},  {"IRL", "IRL"}, {"MLT", "M"},  {"SVN", "SLO"},
    {"SWE", "S"},   {"TUR", "TR"},  {"LTU", "LT"},  {"EST", "EST"}, {"LVA", "LV"}, {"NOR", "N"},
    {"ISL", "IS"},
};

// These countries never get the band, and they have their own typeface mix.
const char* const kCisCountries[] = {"UKR", "BLR", "MDA", "RUS", "AZE", "GEO", "KAZ", "TKM", "UZB"};

// Countries whose plates are yellow always or often.
double YellowChance(const std::string& country)
{
    if (country == "NLD" || country == "LUX")
        return 1.0;
    if (country == "GBR")
        return 0.5;
    // Countries not named above still get yellow paper 5 % of the time.
    return 0.05;
}

bool IsCisCountry(const std::string& country)
{
    for (const char* cis : kCisCountries) {
        if (country == cis)
            return true;
    }
    return false;
}

QString BandLetters(const std::string& country)
{
    for (const SBandCountry& entry : kBandCountries) {
        if (country == entry.country)
            return QString::fromLatin1(entry.letters);
    }
    return {};
}

QColor Jitter(CSeededRandom& random, int red, int green, int blue, int spread)
{
    // Each channel moves by up to spread either way and is clamped to 0..255.
    auto channel = [&](int base) { return std::clamp(base + random.Int(-spread, spread), 0, 255); };
    return QColor(channel(red), channel(green), channel(blue));
}

PlateTypeface ChooseTypeface(bool cis, CSeededRandom& random)
{
    // One draw decides the typeface. CIS countries get kCis 60 % and kCondensed 40 %; others get
    // kDin 60 %, kNarrow 25 % and kCondensed 15 %.
    const double draw = random.Unit();
    if (cis)
        return draw < 0.6 ? PlateTypeface::kCis : PlateTypeface::kCondensed;
    if (draw < 0.6)
        return PlateTypeface::kDin;
    return draw < 0.85 ? PlateTypeface::kNarrow : PlateTypeface::kCondensed;
}

}  // namespace

SPlateStyle ChoosePlateStyle(const SPlateText& text, CSeededRandom& random)
{
    SPlateStyle style;
    const bool cis = IsCisCountry(text.country);
    // Any row count above one takes a two-row size.
    if (text.rows > 1)
        style.size = cis ? kCisTwoRowPlate : kTwoRowPlate;
    else
        style.size = kOneRowPlate;
    // Two-row symbols fill 78 % of their row; one-row symbols fill a random 62 to 72 %.
    style.symbolHeight = text.rows > 1 ? 0.78 : random.Range(0.62, 0.72);
    // Off-white or yellow paper, dark but rarely pure black ink.
    if (random.Chance(YellowChance(text.country)))
        style.paper = Jitter(random, 242, 200, 40, 14);
    else
        style.paper = Jitter(random, 240, 238, 230, 14);
    style.ink = Jitter(random, 28, 28, 32, 20);
    style.typeface = ChooseTypeface(cis, random);
    style.bandLetters = cis ? QString() : BandLetters(text.country);
    style.bandWidth = style.bandLetters.isEmpty() ? 0.0 : kBandWidth;
    style.border = random.Chance(0.7);
    style.holderFrame = random.Chance(kHolderChance);
    style.screws = random.Chance(0.4);
    // The spot count is drawn only when dirt is chosen, which shifts every later draw.
    style.dirtSpots = random.Chance(0.35) ? random.Int(1, 6) : 0;
    style.shadow = random.Chance(0.3);
    style.glare = random.Chance(0.15);
    return style;
}

}  // namespace Kesto::tools
