#include <gtest/gtest.h>

#include <locale>
#include <set>
#include <string>
#include <vector>

#include "formats/countryformatlist.h"
#include "formats/countryformats.h"

using namespace Kesto::razovu;

namespace {

std::vector<std::string> Names(const PlateFormatList& formats)
{
    std::vector<std::string> names;
    for (const auto& format : formats)
        names.push_back(format->GetName());
    return names;
}

std::vector<std::string> Texts(const PlateFormatList& formats)
{
    std::vector<std::string> texts;
    for (const auto& format : formats) {
        std::string text;
        format->ToString(text);
        texts.push_back(text);
    }
    return texts;
}

std::string CountryOf(const std::string& name) { return name.substr(0, name.find('_')); }

}  // namespace

TEST(CountryFormatList, LocationChoosesTheCountrySets)
{
    PlateFormatList europe;
    CreatePlateFormats(europe, kLocationQstEu);
    ASSERT_EQ(europe.size(), 200u);
    EXPECT_EQ(europe.front()->GetName(), "DEU_X_X_00");
    EXPECT_EQ(europe.back()->GetName(), "VAT_SCV_00000");

    PlateFormatList cis;
    CreatePlateFormats(cis, kLocationQstRus);
    ASSERT_EQ(cis.size(), 45u);
    EXPECT_EQ(cis.front()->GetName(), "UKR_CC_0000_XX");
    EXPECT_EQ(cis.back()->GetName(), "UZB_00X000XX");

    std::vector<std::string> both = Names(cis);
    const std::vector<std::string> europeNames = Names(europe);
    both.insert(both.end(), europeNames.begin(), europeNames.end());
    for (int location = kLocationLprEu; location <= kLocationFake; ++location) {
        PlateFormatList formats;
        CreatePlateFormats(formats, location);
        EXPECT_EQ(Names(formats), both) << "location " << location;
    }
}

TEST(CountryFormatList, CountriesInOrderWithTheirFormatCounts)
{
    PlateFormatList formats;
    CreatePlateFormats(formats, kLocationLprEu);
    std::vector<std::pair<std::string, int>> countries;
    for (const auto& format : formats) {
        const std::string country = CountryOf(format->GetName());
        if (countries.empty() || countries.back().first != country)
            countries.push_back({country, 0});
        ++countries.back().second;
    }
    const std::vector<std::pair<std::string, int>> expected = {
        {"UKR", 3},  {"BLR", 9}, {"MDA", 4},  {"RUS", 2}, {"AZE", 1},  {"GEO", 3}, {"LTU", 3},
        {"KAZ", 12}, {"EST", 1}, {"LVA", 4},  {"TKM", 2}, {"UZB", 1},  {"DEU", 52}, {"NLD", 5},
        {"CZE", 5},  {"POL", 6}, {"ITA", 4},  {"ESP", 14}, {"SVK", 1}, {"FRA", 9}, {"BEL", 5},
        {"BGR", 6},  {"HRV", 4}, {"DNK", 1},  {"FIN", 1}, {"GBR", 5},  {"GRC", 1}, {"HUN", 3},
        {"ISR", 2},  {"LUX", 2}, {"MKD", 2},  {"NOR", 1}, {"PRT", 3},  {"ROU", 8}, {"SRB", 1},
        {"ALB", 2},  {"AUT", 21}, {"BIH", 1}, {"CYP", 1}, {"ISL", 1},  {"IRL", 12}, {"MLT", 1},
        {"SVN", 1},  {"SWE", 1}, {"CHE", 10}, {"TUR", 6}, {"VAT", 2},
    };
    EXPECT_EQ(countries, expected);
}

TEST(CountryFormatList, ConstructionFlags)
{
    PlateFormatList formats;
    CreatePlateFormats(formats, kLocationLprEu);
    std::set<std::string> notFirst;
    std::set<std::string> substitutionSource;
    for (const auto& format : formats) {
        EXPECT_EQ(format->GetNumber(), kBuiltInFormatNumber);
        if (!format->IsFirst())
            notFirst.insert(format->GetName());
        if (format->IsSubstitutionSource())
            substitutionSource.insert(format->GetName());
    }
    EXPECT_EQ(notFirst, (std::set<std::string>{"RUS_8", "RUS_9", "KAZ_000_XX_99", "KAZ_000_XXX_99",
                                               "KAZ_00__00_XX_SQRT", "KAZ_000__00_XX_SQRT",
                                               "KAZ_000__00_XXX_SQRT", "KAZ_XXX__00_00_SQRT",
                                               "KAZ_X00__00_00_SQRT"}));
    EXPECT_EQ(substitutionSource, std::set<std::string>{"SVK_CC_000XX"});
}

TEST(CountryFormatList, BelarusHoldsOneLayoutTwice)
{
    PlateFormatList formats;
    CreatePlateFormats(formats, kLocationQstRus);
    EXPECT_EQ(formats[4]->GetName(), "BLR_XX_0000_1");
    EXPECT_EQ(formats[5]->GetName(), "BLR_XX_0000_1");
}

// Every layout fits its name: as many positions as the name shows symbols, the last one with no
// gap, and one row break exactly in the two-row (SQRT) layouts.
TEST(CountryFormatList, EveryFormatIsWellFormed)
{
    PlateFormatList formats;
    CreatePlateFormats(formats, kLocationLprEu);
    for (const auto& format : formats) {
        const std::string& name = format->GetName();
        const auto& segments = format->GetSegments();
        ASSERT_FALSE(segments.empty()) << name;
        EXPECT_EQ(CountryOf(name).size(), 3u) << name;
        EXPECT_EQ(segments.back().GetMinGap(), 0.0f) << name;
        EXPECT_EQ(segments.back().GetMaxGap(), 0.0f) << name;
        int rowBreaks = 0;
        for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
            EXPECT_LE(segments[i].GetMinGap(), segments[i].GetMaxGap()) << name << " position " << i;
            if (segments[i].GetMaxGap() < 0.0f)
                ++rowBreaks;
            EXPECT_NE(segments[i].GetKind() == CPlateFormatSegment::kFromAlphabet,
                      segments[i].GetAlphabet().empty())
                << name << " position " << i;
        }
        const bool twoRows = name.find("SQRT") != std::string::npos;
        EXPECT_EQ(rowBreaks, twoRows ? 1 : 0) << name;
    }
}

TEST(CountryFormatList, ToStringReparsesToTheSamePositions)
{
    PlateFormatList formats;
    CreatePlateFormats(formats, kLocationLprEu);
    for (const auto& format : formats) {
        std::string text;
        format->ToString(text);
        const CPlateFormat reparsed(text, true, false, kBuiltInFormatNumber);
        EXPECT_EQ(reparsed.GetName(), format->GetName());
        const auto& original = format->GetSegments();
        const auto& copy = reparsed.GetSegments();
        // The trailing "!" adds one position, a copy of the last kind with no alphabet and no gaps.
        ASSERT_EQ(copy.size(), original.size() + 1) << text;
        for (std::size_t i = 0; i < original.size(); ++i) {
            std::string a;
            std::string b;
            original[i].ToString(a);
            copy[i].ToString(b);
            EXPECT_EQ(a, b) << format->GetName() << " position " << i;
            EXPECT_EQ(original[i].GetMinGap(), copy[i].GetMinGap()) << format->GetName();
            EXPECT_EQ(original[i].GetMaxGap(), copy[i].GetMaxGap()) << format->GetName();
        }
        EXPECT_EQ(copy.back().GetKind(), original.back().GetKind());
    }
}

namespace {

struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

}  // namespace

TEST(CountryFormatList, GapsParseIdenticallyUnderADecimalCommaLocale)
{
    PlateFormatList classic;
    CreatePlateFormats(classic, kLocationLprEu);

    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    PlateFormatList comma;
    CreatePlateFormats(comma, kLocationLprEu);
    const std::vector<std::string> commaTexts = Texts(comma);
    std::locale::global(previous);

    EXPECT_EQ(commaTexts, Texts(classic));
}

TEST(CountryFormatList, ReleaseEmptiesTheList)
{
    PlateFormatList formats;
    ReleasePlateFormats(formats);
    EXPECT_TRUE(formats.empty());
    CreatePlateFormats(formats, kLocationQstRus);
    ReleasePlateFormats(formats);
    EXPECT_TRUE(formats.empty());
}
