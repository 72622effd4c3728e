/*
 * Tests the plate format text: splitting on a delimiter, reading one segment, reading a whole
 * format, and writing it back as text or as a bracketed pattern. It also checks plate strings
 * against a format position by position. A format text is a name followed by '!'-separated pieces,
 * one segment per piece. Each segment piece is read as kind;alphabet;minGap;maxGap. The last
 * fixture switches the global locale to one whose decimal point is a comma, to show that gaps
 * still read and write with a point.
 */
#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

#include "formats/plateformat.h"
#include "formats/splitstring.h"

using namespace Kesto::razovu;

namespace {

// Eight segments: two positions from the letter list, four digit positions of kind 2, then two
// more positions from the letter list. The second segment's gaps are written as 0.00 and 0.10,
// which ToString shortens later.
const char kUkrText[] =
    "UKR_CC_0000_XX!3;ABCEHIKMOPTX;-0.04;0.09;!3;ABCEHIKMOPTX;0.00;0.10;!2;;-0.04;0.05;!2;;-0.04;0.05;"
    "!2;;-0.04;0.05;!2;;0.01;0.15;!3;ABCEHIKMOPTX;-0.04;0.09;!3;ABCEHIKMOPTX;0;0;";

// Every format in these tests is built with the same trailing arguments. ParsesNameAndSegments
// reads them back as IsFirst true, IsSubstitutionSource false and GetNumber 3.
CPlateFormat MakeFormat(const std::string& text) { return CPlateFormat(text, true, false, 3); }

}  // namespace

TEST(SplitString, KeepsOrDropsEmptyPieces)
{
    struct Case {
        std::string text;
        std::string delimiter;
        bool keepEmpty;
        std::vector<std::string> pieces;
    };
    // An empty text gives one empty piece only when empty pieces are kept. An empty delimiter
    // leaves the text whole. A delimiter must match in full, so a lone '<' does not split on "<>".
    const Case cases[] = {
        {"ab;cd;", ";", true, {"ab", "cd", ""}},
        {"ab;cd;", ";", false, {"ab", "cd"}},
        {"ab;;cd", ";", true, {"ab", "", "cd"}},
        {"", ";", true, {""}},
        {"", ";", false, {}},
        {"a;b", "", false, {"a;b"}},
        {"", "", false, {""}},
        {"a<>b<>", "<>", true, {"a", "b", ""}},
        {"a<", "<>", true, {"a<"}},
    };
    for (const Case& c : cases) {
        // Each case starts from a vector that is not empty, so a passing case also shows that
        // SplitString replaces what was there.
        std::vector<std::string> pieces = {"stale"};
        SplitString(pieces, c.text, c.delimiter, c.keepEmpty);
        EXPECT_EQ(pieces, c.pieces) << '"' << c.text << "\" by \"" << c.delimiter << '"';
    }
}

TEST(PlateFormatSegment, ReadsFieldsAndDerivesSymbolClass)
{
    struct Case {
        const char* text;
        int kind;
        const char* alphabet;
        float minGap;
        float maxGap;
        int symbolClass;
    };
    // For kind 3 the class comes from the alphabet: digits only give 2, letters only give 1, a mix
    // gives 0, and an empty list keeps 3. Other kinds take their own number as the class. A kind
    // written with a leading space and a plus sign reads as 5, and an unreadable kind or gap reads
    // as 0. A missing final ';' and extra fields after the fourth are both tolerated.
    const Case cases[] = {
        {"3;17;-0.04;0.04;", 3, "17", -0.04f, 0.04f, 2},
        {"3;ABCEHIKMOPTX;-0.04;0.09;", 3, "ABCEHIKMOPTX", -0.04f, 0.09f, 1},
        {"3;0123456789AB;0;0;", 3, "0123456789AB", 0.0f, 0.0f, 0},
        {"3;;0;0;", 3, "", 0.0f, 0.0f, 3},
        {"2;;-1.0;-0.7", 2, "", -1.0f, -0.7f, 2},
        {"1;;0.0652;0.1;extra;fields", 1, "", 0.0652f, 0.1f, 1},
        {" +5;;0;0;", 5, "", 0.0f, 0.0f, 5},
        {"x;;abc;0.5;", 0, "", 0.0f, 0.5f, 0},
    };
    for (const Case& c : cases) {
        const CPlateFormatSegment segment(c.text);
        EXPECT_EQ(segment.GetKind(), c.kind) << c.text;
        EXPECT_EQ(segment.GetAlphabet(), c.alphabet) << c.text;
        EXPECT_FLOAT_EQ(segment.GetMinGap(), c.minGap) << c.text;
        EXPECT_FLOAT_EQ(segment.GetMaxGap(), c.maxGap) << c.text;
        EXPECT_EQ(segment.GetSymbolClass(), c.symbolClass) << c.text;
    }
}

TEST(PlateFormatSegment, AcceptsByKind)
{
    // Kind 0 takes upper-case letters and digits, but not lower case or '\0'. Kind 1 takes any
    // non-digit, including '-'. Kind 2 takes only digits. Kind 3 takes only its listed symbols,
    // and with an empty list it takes none. The unknown kind 5 rejects ordinary symbols.
    const CPlateFormatSegment any("0;;0;0;");
    const CPlateFormatSegment nonDigit("1;;0;0;");
    const CPlateFormatSegment digit("2;;0;0;");
    const CPlateFormatSegment listed("3;CK;0;0;");
    const CPlateFormatSegment emptyList("3;;0;0;");
    const CPlateFormatSegment unknown("5;;0;0;");

    EXPECT_TRUE(any.Accepts('Q'));
    EXPECT_TRUE(any.Accepts('7'));
    EXPECT_FALSE(any.Accepts('q'));
    EXPECT_FALSE(any.Accepts('\0'));
    EXPECT_TRUE(nonDigit.Accepts('A'));
    EXPECT_TRUE(nonDigit.Accepts('-'));
    EXPECT_FALSE(nonDigit.Accepts('0'));
    EXPECT_TRUE(digit.Accepts('9'));
    EXPECT_FALSE(digit.Accepts('O'));
    EXPECT_TRUE(listed.Accepts('K'));
    EXPECT_FALSE(listed.Accepts('A'));
    EXPECT_FALSE(emptyList.Accepts('A'));
    EXPECT_FALSE(unknown.Accepts('A'));
    // Whatever a segment's kind, the wildcard symbol is always accepted.
    for (const CPlateFormatSegment* segment : {&any, &nonDigit, &digit, &listed, &emptyList, &unknown})
        EXPECT_TRUE(segment->Accepts(kWildcardSymbol));
}

TEST(PlateFormat, ParsesNameAndSegments)
{
    const CPlateFormat format = MakeFormat(kUkrText);
    EXPECT_EQ(format.GetName(), "UKR_CC_0000_XX");
    ASSERT_EQ(format.GetSegments().size(), 8u);
    EXPECT_TRUE(format.IsFirst());
    EXPECT_FALSE(format.IsSubstitutionSource());
    EXPECT_EQ(format.GetNumber(), 3);
    // Semantics checking passes for any text here.
    EXPECT_TRUE(format.CheckSemantics("anything"));

    // A format with no '!' has a name and no segments. CheckAlphabet then accepts only the empty
    // string, because the length must match the segment count.
    const CPlateFormat nameOnly = MakeFormat("NAME_ONLY");
    EXPECT_EQ(nameOnly.GetName(), "NAME_ONLY");
    EXPECT_TRUE(nameOnly.GetSegments().empty());
    EXPECT_TRUE(CheckAlphabet(nameOnly, ""));
    EXPECT_FALSE(CheckAlphabet(nameOnly, "A"));
}

TEST(PlateFormat, ShortPieceCopiesKindOfPreviousPosition)
{
    // The third piece is empty, and the last piece has no final ';'.
    const CPlateFormat format = MakeFormat(
        "IRL_00_X_000!2;;-0.04;0.04;!2;;0.05;0.20;!;!1;;0.05;0.20;!2;;-0.04;0.04;!2;;-0.04;0.04;!2;;0;0");
    const std::vector<CPlateFormatSegment>& segments = format.GetSegments();
    ASSERT_EQ(segments.size(), 7u);
    // The empty piece copies the previous segment's kind and symbol class (digit here) but gets
    // zero gaps.
    EXPECT_EQ(segments[2].GetKind(), CPlateFormatSegment::kDigit);
    EXPECT_EQ(segments[2].GetSymbolClass(), CPlateFormatSegment::kDigit);
    EXPECT_FLOAT_EQ(segments[2].GetMinGap(), 0.0f);
    EXPECT_FLOAT_EQ(segments[2].GetMaxGap(), 0.0f);
    EXPECT_FLOAT_EQ(segments[6].GetMaxGap(), 0.0f);

    // An empty first piece has no previous position to copy, so it becomes kAnySymbol.
    const CPlateFormat firstShort = MakeFormat("X!;!2;;0;0;");
    ASSERT_EQ(firstShort.GetSegments().size(), 2u);
    EXPECT_EQ(firstShort.GetSegments()[0].GetKind(), CPlateFormatSegment::kAnySymbol);
}

TEST(PlateFormat, MissingExclamationRunsTwoSegmentsTogether)
{
    // The second '!' is missing, so one piece holds two segments' fields. Only the first four
    // fields are read, so the format has three segments, not four. The second segment keeps the
    // 0.05 max gap of the first set of fields.
    const CPlateFormat format = MakeFormat("T!1;;-0.04;0.04;!2;;-0.04;0.05;2;;-0.04;0.05;!2;;0;0;");
    ASSERT_EQ(format.GetSegments().size(), 3u);
    EXPECT_FLOAT_EQ(format.GetSegments()[1].GetMaxGap(), 0.05f);
}

TEST(PlateFormat, ToStringWritesShortestGaps)
{
    const CPlateFormat format = MakeFormat(kUkrText);
    std::string text;
    format.ToString(text);
    // Gaps are written in their shortest form, so 0.00 and 0.10 become 0 and 0.1. Every segment,
    // including the last, is followed by '!'.
    EXPECT_EQ(text,
              "UKR_CC_0000_XX!3;ABCEHIKMOPTX;-0.04;0.09;!3;ABCEHIKMOPTX;0;0.1;!2;;-0.04;0.05;!2;;-0.04;0.05;"
              "!2;;-0.04;0.05;!2;;0.01;0.15;!3;ABCEHIKMOPTX;-0.04;0.09;!3;ABCEHIKMOPTX;0;0;!");

    // The trailing "!" leaves an empty piece, which re-parses as a copy of the last position's kind.
    const CPlateFormat reparsed = MakeFormat(text);
    ASSERT_EQ(reparsed.GetSegments().size(), 9u);
    EXPECT_EQ(reparsed.GetSegments()[8].GetKind(), CPlateFormatSegment::kFromAlphabet);
    EXPECT_EQ(reparsed.GetSegments()[8].GetAlphabet(), "");
}

TEST(PlateFormat, ToPatternBracketsEachPosition)
{
    std::string pattern;
    MakeFormat(kUkrText).ToPattern(pattern);
    // Listed kinds become bracketed lists and digit kinds become [0-9]. The name is kept as a
    // literal prefix.
    EXPECT_EQ(pattern, "UKR_CC_0000_XX[ABCEHIKMOPTX][ABCEHIKMOPTX][0-9][0-9][0-9][0-9][ABCEHIKMOPTX][ABCEHIKMOPTX]");

    // Kind 0 gives '.', kind 1 gives [A-Z] and the unknown kind 7 gives '.'. The same string is
    // reused, and the exact match shows that ToPattern overwrites it.
    MakeFormat("T!0;;0;0;!1;;0;0;!7;;0;0;").ToPattern(pattern);
    EXPECT_EQ(pattern, "T.[A-Z].");
}

TEST(PlateFormat, CheckAlphabetComparesPositionByPosition)
{
    const CPlateFormat format = MakeFormat(kUkrText);
    EXPECT_TRUE(CheckAlphabet(format, "AA1234BB"));
    // Underscores pass at positions that take listed letters.
    EXPECT_TRUE(CheckAlphabet(format, "A_1234_B"));
    // One symbol too few fails, and so does one too many. Z is not in the letter list, and D fails
    // at a digit position.
    EXPECT_FALSE(CheckAlphabet(format, "AA1234B"));
    EXPECT_FALSE(CheckAlphabet(format, "AA1234BBB"));
    EXPECT_FALSE(CheckAlphabet(format, "ZA1234BB"));
    EXPECT_FALSE(CheckAlphabet(format, "AA12D4BB"));
}

namespace {

// A numpunct facet that changes only the decimal point, to ','.
struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

class DecimalCommaLocale : public ::testing::Test {
protected:
    // std::locale::global returns the locale it replaces. SetUp keeps it so that TearDown can
    // restore it, and later tests then run under the locale they expect.
    void SetUp() override { previous_ = std::locale::global(std::locale(std::locale::classic(), new DecimalComma)); }
    void TearDown() override { std::locale::global(previous_); }

private:
    std::locale previous_;
};

}  // namespace

TEST_F(DecimalCommaLocale, GapsReadAndWriteWithAPoint)
{
    // Even under the comma locale, 0.0652 reads with a point and writes back unchanged.
    const CPlateFormatSegment segment("2;;-0.04;0.0652;");
    EXPECT_FLOAT_EQ(segment.GetMinGap(), -0.04f);
    EXPECT_FLOAT_EQ(segment.GetMaxGap(), 0.0652f);
    std::string text;
    segment.ToString(text);
    EXPECT_EQ(text, "2;;-0.04;0.0652;");
}
