/*
 * Checks chain-based country detection in CMarkovCountryDetector. A chain string, parsed by
 * CPlateFormat, names a layout and gives, per symbol, a class (0 any, 1 letter, 2 digit) and a
 * window, in fractions of the plate width past the symbol's right edge, where the next symbol may
 * start. CheckPlacement tests geometry alone. CheckChain also tests the alphabet, rewrites or
 * substitutes symbols, and files each candidate into the strict, nonStrict or rejected list of
 * CCountryChains. DetectCountry runs the location's chains over a plate and writes the chosen
 * country, the standard and, with semantics on, the corrected text back. The Reading and Lefts
 * helpers build plates with known geometry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lprlocation.h"
#include "country/markovcountrydetector.h"
#include "country/nullcountrydetector.h"
#include "recordingsink.h"

using namespace Kesto::razovu;
using namespace Kesto::razovu::math;
using Kesto::razovu::test::RecordingSink;

namespace {

// A reading of `text` whose symbols stand at `lefts`, each `width` wide and 30 high.
CLprPlateResult Reading(const std::string& text, const std::vector<int>& lefts, int width = 12) {
    // Confidences rise by 0.25 per position (0.25, 0.5, 0.75, 1.0, …), so a score shows which
    // symbol contributed. `lefts` needs at least one entry per character.
    CLprPlateResult plate;
    plate.text = text;
    plate.rawText = text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        CLprSymbol symbol;
        symbol.symbol = text[i];
        symbol.confidence = 0.25f * static_cast<float>(i + 1);
        symbol.rect = CLprRect(lefts[i], 10, lefts[i] + width, 40);
        plate.symbols.push_back(symbol);
    }
    return plate;
}

// Symbols 12 wide and 2 apart, with a wider gap of 6 before each position in `breaks`.
std::vector<int> Lefts(std::size_t count, const std::vector<std::size_t>& breaks) {
    // Each step is 14, the width plus a gap of 2, or 18 at a break. Lefts(4, {}) gives 0, 14, 28,
    // 42, and Lefts(8, {4, 6}) gives 0, 14, 28, 42, 60, 74, 92, 106.
    std::vector<int> lefts;
    int left = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            left += 14 + (std::find(breaks.begin(), breaks.end(), i) != breaks.end() ? 4 : 0);
        }
        lefts.push_back(left);
    }
    return lefts;
}

// The CIS chains with no fonts: chain checks only.
class CountryDetectorTest : public testing::Test {
protected:
    // The detector takes sink, location, semantics, explanation, hole, extra, which is not this
    // helper's parameter order. The empty storage span leaves it without fonts.
    std::unique_ptr<CMarkovCountryDetector> Make(int location = kLocationQstRus, bool semantics = true,
                                                 bool hole = true, bool extra = true, bool explain = false) {
        return std::make_unique<CMarkovCountryDetector>(&sink_, location, semantics, explain, hole, extra,
                                                        std::span<const StorageEntry>());
    }

    RecordingSink sink_;
};

}  // namespace

// The first symbol's right edge is 38 + 12 = 50; with a plate width of 100 and fractions 0.05 to
// 0.10, next lefts from 54 to 61 pass, while 53 and 62 fail. The score grows by a third per pixel
// away from 57: 56 gives 1/3, 54 gives 1 and 61 gives 4/3.
TEST(ChainCheckTest, PlacementWindowIsComputedInSinglePrecision) {
    const CPlateFormat chain("TST!0;;0.05;0.10;!0;;0;0;", true, false, 0);
    struct Case {
        int nextLeft;
        bool passes;
        float score;
    };
    const Case cases[] = {{56, true, 1.0f / 3.0f}, {54, true, 1.0f}, {61, true, 4.0f / 3.0f}, {53, false, 0.0f},
                          {57, true, 0.0f}, {62, false, 0.0f}};
    for (const Case& c : cases) {
        const CLprPlateResult plate = Reading("AB", {38, c.nextLeft});
        float score = 0.0f;
        EXPECT_EQ(CheckPlacement(chain, plate.symbols, 100, score), c.passes) << c.nextLeft;
        if (c.passes) {
            EXPECT_FLOAT_EQ(score, c.score) << c.nextLeft;
        }
    }

    // A window behind the symbol (next row of a two-row plate): right edge - 101 .. right edge - 69.
    const CPlateFormat twoRows("TST!0;;-1.0;-0.7;!0;;0;0;", true, false, 0);
    // With the right edge at 50, only lefts from -51 to -19 are accepted.
    for (const auto& [left, passes] : {std::pair{-51, true}, {-19, true}, {-52, false}, {-18, false}}) {
        const CLprPlateResult plate = Reading("AB", {38, left});
        float score = 0.0f;
        EXPECT_EQ(CheckPlacement(twoRows, plate.symbols, 100, score), passes) << left;
    }
}

// A narrow '1' or 'I' in either place lets the pair pass where "AB" fails, and the score stays 0
// throughout. One pixel further, at 64, the '1' fails.
TEST(ChainCheckTest, NarrowOnesMayStandBeyondTheWindow) {
    const CPlateFormat chain("TST!0;;0.05;0.10;!0;;0;0;", true, false, 0);
    // lo = 54: a "1" 10 wide starting at 63 is 9 past lo, inside its own width.
    for (const auto& [text, passes] : {std::pair{"A1", true}, {"1A", true}, {"AB", false}, {"AI", true}}) {
        const CLprPlateResult plate = Reading(text, {40, 63}, 10);
        float score = 0.0f;
        EXPECT_EQ(CheckPlacement(chain, plate.symbols, 100, score), passes) << text;
        EXPECT_EQ(score, 0.0f);
    }
    const CLprPlateResult far = Reading("A1", {40, 64}, 10);
    float score = 0.0f;
    EXPECT_FALSE(CheckPlacement(chain, far.symbols, 100, score));
}

// Chains for the Russian location run from 4 to 9 symbols and for Europe from 3 to 9. Each loaded
// chain is logged with its name and node count.
TEST_F(CountryDetectorTest, ChainListLengthsFollowTheLocation) {
    EXPECT_EQ(Make(kLocationQstRus)->GetMinChainLength(), 4u);
    EXPECT_EQ(Make(kLocationQstRus)->GetMaxChainLength(), 9u);
    const auto european = Make(kLocationQstEu);
    EXPECT_EQ(european->GetMinChainLength(), 3u);
    EXPECT_EQ(european->GetMaxChainLength(), 9u);
    EXPECT_TRUE(sink_.ContainsPart("CMarkovCountryDetector - Chain RUS_8 read, 8 nodes - "));
}

// The plate width passed, 68, is the last symbol's right edge, 56 + 12. I0I0I comes back as 101O1
// under a GBR chain, 10101 under the GBR chain named for Ireland, and I0I01 under a FIN chain.
// Each accepted candidate's explanation is just its chain name.
TEST_F(CountryDetectorTest, BritishChainsRewriteOnesAndTheClosingLetters) {
    const auto detector = Make();
    // Any symbol anywhere, generous gaps: only the rewrites matter.
    const std::string segments = "!0;;0;0.5;!0;;0;0.5;!0;;0;0.5;!0;;0;0.5;!0;;0;0;";
    const CPlateFormat british("GBR_TEST" + segments, true, false, 0);
    const CPlateFormat ireland("GBR_XXX_0000_IRELAND" + segments, true, false, 0);
    const CPlateFormat finnish("FIN_TEST" + segments, true, false, 0);
    const CLprPlateResult plate = Reading("I0I0I", Lefts(5, {}));
    struct Case {
        const CPlateFormat& chain;
        const char* text;
    };
    for (const Case& c : {Case{british, "101O1"}, Case{ireland, "10101"}, Case{finnish, "I0I01"}}) {
        CCountryChains chains;
        bool accepted = false;
        detector->CheckChain(c.chain, plate, 68, chains, -1, accepted, false, 0.0f);
        ASSERT_TRUE(accepted);
        ASSERT_EQ(chains.strict.size(), 1u);
        EXPECT_EQ(GetCandidateText(chains.strict[0]), c.text) << c.chain.GetName();
        EXPECT_EQ(chains.strict[0].explanation, c.chain.GetName() + "\n");
    }
}

// Under IRL the leading '1' at a digit position and the 'I' at a letter position stay, while the
// 'I's at any-symbol positions become '1'.
TEST_F(CountryDetectorTest, IrishChainsKeepAnIOnlyAtLetterPositions) {
    const auto detector = Make();
    const CPlateFormat irish("IRL_TEST!2;;0;0.5;!1;;0;0.5;!0;;0;0.5;!0;;0;0;", true, false, 0);
    const CLprPlateResult plate = Reading("1III", Lefts(4, {}));
    CCountryChains chains;
    bool accepted = false;
    detector->CheckChain(irish, plate, 54, chains, -1, accepted, false, 0.0f);
    ASSERT_EQ(chains.strict.size(), 1u);
    EXPECT_EQ(GetCandidateText(chains.strict[0]), "1I11");
}

TEST_F(CountryDetectorTest, ConfusableSymbolIsSubstitutedWhenTheTextFails) {
    const auto detector = Make(kLocationQstRus, true, true, true, true);
    // Letter, letter, digit, digit; substitutes come from the confusable groups.
    const CPlateFormat chain("TST!1;;0;0.5;!1;;0;0.5;!2;;0;0.5;!2;;0;0;", true, true, 0);
    const CLprPlateResult plate = Reading("ABO1", Lefts(4, {}));
    CCountryChains chains;
    bool accepted = false;
    // The last argument, 0.5, is the substitution penalty counted in the score below; the
    // substituted symbol at index 2 contributes its confidence 0.75.
    detector->CheckChain(chain, plate, 54, chains, -1, accepted, false, 0.5f);
    ASSERT_TRUE(accepted);
    ASSERT_EQ(chains.strict.size(), 1u);
    const CChainCandidate& candidate = chains.strict[0];
    EXPECT_EQ(GetCandidateText(candidate), "AB01");
    EXPECT_EQ(candidate.nonStrictSymbol, -1);  // the full reading
    EXPECT_EQ(candidate.explanation, "TST\nalphabet    : FAIL\n  subst O > 0 at 2  PASS \ncoordinates : PASS\n");
    // Placement (each next symbol 2 past a window of 0..27: 13 / 14 off its middle), the
    // substituted symbol's confidence and the penalty.
    EXPECT_NEAR(candidate.coordinateScore, 3 * (11.0f / 14.0f) + 0.75f + 0.5f, 1e-5f);

    // Without the confusable groups the recogniser's alternatives are asked.
    const CPlateFormat byAlternatives("TST!1;;0;0.5;!1;;0;0.5;!2;;0;0.5;!2;;0;0;", true, false, 0);
    CLprPlateResult withAlternatives = plate;
    withAlternatives.symbols[2].alternatives = {{'O', 0.9f}, {'D', 0.5f}, {'8', 0.4f}};
    CCountryChains alternativeChains;
    // The alternatives are tried in order: 'O' and 'D' are not digits, so '8' at 0.4 is taken.
    detector->CheckChain(byAlternatives, withAlternatives, 54, alternativeChains, -1, accepted, false, 0.0f);
    ASSERT_EQ(alternativeChains.strict.size(), 1u);
    EXPECT_EQ(GetCandidateText(alternativeChains.strict[0]), "AB81");
}

// The chain is letter, digit, digit, letter. In "0O7B" the '0' and 'O' each sit at the other's
// class, so it is accepted as O07B. "8B5B" would need '8' and 'B' exchanged, a pair with neither
// zero nor one, so nothing is accepted.
TEST_F(CountryDetectorTest, PairSearchOnlyTriesPairsWithZeroOrOne) {
    const auto detector = Make();
    const CPlateFormat chain("TST!1;;0;0.5;!2;;0;0.5;!2;;0;0.5;!1;;0;0;", true, true, 0);
    struct Case {
        const char* text;
        const char* accepted;  // null: nothing accepted
    };
    for (const Case& c : {Case{"0O7B", "O07B"}, Case{"8B5B", nullptr}}) {
        const CLprPlateResult plate = Reading(c.text, Lefts(4, {}));
        CCountryChains chains;
        bool accepted = false;
        detector->CheckChain(chain, plate, 54, chains, -1, accepted, false, 0.0f);
        ASSERT_EQ(accepted, c.accepted != nullptr) << c.text;
        if (c.accepted != nullptr) {
            ASSERT_EQ(chains.strict.size(), 1u);
            EXPECT_EQ(GetCandidateText(chains.strict[0]), c.accepted);
        }
    }
}

TEST_F(CountryDetectorTest, MisplacedSymbolsEndInTheRejectedList) {
    const auto detector = Make();
    const CPlateFormat chain("TST!0;;0.5;0.6;!0;;0;0;", true, false, 0);
    CCountryChains chains;
    bool accepted = false;
    // The second symbol starts at 14, far before a window beginning half a plate width past the
    // first symbol's right edge 12. The candidate is therefore stored as rejected with
    // kRejectedCoordinateScore, while accepted is still set.
    detector->CheckChain(chain, Reading("AB", {0, 14}), 26, chains, 4, accepted, true, 0.0f);
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(chains.nonStrict.empty());
    ASSERT_EQ(chains.rejected.size(), 1u);
    EXPECT_EQ(chains.rejected[0].coordinateScore, CChainCandidate::kRejectedCoordinateScore);
    EXPECT_EQ(chains.rejected[0].name, "TST");

    // A chain of another length is not looked at.
    bool untouched = true;
    // Three symbols meet a two-symbol chain, and the call returns without writing accepted.
    detector->CheckChain(chain, Reading("ABC", {0, 14, 28}), 40, chains, -1, untouched, false, 0.0f);
    EXPECT_TRUE(untouched);
}

// With hole and extra search on, 3 to 10 symbols reach the semantics check, which these all-'Z'
// readings fail, while 2 or 11 are cut by length. With both off the range shrinks to 4 to 9. A
// first symbol 15 high against 30 is removed as a prefix before the length check, so 11 pass as
// 10, while 12 still leave 11, which is too long. Without a match, countries becomes "XX".
TEST_F(CountryDetectorTest, LengthGatesAtTheCisLocation) {
    struct Case {
        std::size_t symbols;
        bool flags;
        bool smallFirst;
        const char* explanation;
    };
    const Case cases[] = {
        {2, true, false, "Too short plate"}, {3, true, false, nullptr},           {11, true, false, "Too long plate"},
        {10, true, false, nullptr},          {11, true, true, nullptr},           {3, false, false, "Too short plate"},
        {10, false, false, "Too long plate"}, {12, true, true, "Too long plate"},
    };
    for (const Case& c : cases) {
        sink_.lines.clear();
        const auto detector = Make(kLocationQstRus, true, c.flags, c.flags);
        CLprPlateResult plate = Reading(std::string(c.symbols, 'Z'), Lefts(c.symbols, {}));
        if (c.smallFirst) {
            plate.text[0] = 'W';
            plate.symbols[0].rect.top = 25;
        }
        CCountryChains chains;
        EXPECT_EQ(detector->DetectCountry(plate, chains), kLprNoError);
        EXPECT_EQ(plate.countries, "XX");
        EXPECT_FALSE(chains.found);
        if (c.explanation != nullptr) {
            EXPECT_EQ(chains.explanation, c.explanation) << c.symbols;
        } else {
            EXPECT_EQ(chains.explanation.rfind("Too", 0), std::string::npos) << c.symbols;
            EXPECT_TRUE(sink_.ContainsPart(plate.text + " : semantics check failed !")) << c.symbols;
        }
        EXPECT_EQ(plate.removedPrefix, c.smallFirst ? "W" : "") << c.symbols;
    }
}

// The stray symbol at index 3 makes every chain fail on nine symbols; dropping it yields a RUS_8
// match in the nonStrict list. Its score includes that symbol's confidence, 0.25 × 4 = 1.0. Only
// with semantics on are the plate's text and symbols replaced; otherwise the log says the shorter
// reading is assumed.
TEST_F(CountryDetectorTest, ExtraSymbolSearchFindsTheReadingWithoutItsFourthSymbol) {
    for (const bool semantics : {false, true}) {
        sink_.lines.clear();
        const auto detector = Make(kLocationQstRus, semantics);
        // "A123BC77" (RUS_8) with a stray "5" read between "2" and "3".
        std::vector<int> lefts = Lefts(8, {4, 6});
        // The stray '5' is put at 28 + 13 = 41, one pixel before the '3' at 42, and is made 1
        // pixel wide.
        lefts.insert(lefts.begin() + 3, lefts[2] + 13);
        CLprPlateResult plate = Reading("A1253BC77", lefts);
        plate.symbols[3].rect.right = plate.symbols[3].rect.left + 1;
        CCountryChains chains;
        detector->DetectCountry(plate, chains);

        EXPECT_TRUE(chains.found);
        EXPECT_TRUE(chains.strict.empty());
        ASSERT_FALSE(chains.nonStrict.empty());
        const CChainCandidate& best = chains.nonStrict[0];
        EXPECT_EQ(best.name, "RUS_8");
        EXPECT_EQ(best.nonStrictSymbol, 3);
        EXPECT_EQ(GetCandidateText(best), "A123BC77");
        EXPECT_GE(best.coordinateScore, 1.0f);  // the removed symbol's confidence
        EXPECT_EQ(plate.standard, "RUS_8");
        EXPECT_EQ(plate.countries, "RUS");
        EXPECT_EQ(plate.text, semantics ? "A123BC77" : "A1253BC77");
        EXPECT_EQ(plate.symbols.size(), semantics ? 8u : 9u);
        EXPECT_TRUE(sink_.ContainsPart(std::string("Country detected : RUS at raw [ A1253BC77 ], ") +
                                       (semantics ? "replaced with" : "assuming") + " [ A123BC77 ]"));
    }
}

// 'O' at index 2 fails a digit position, but the next alternative, '0' at 0.89, fits, so RUS_8 is
// found on the full reading. Semantics decides whether the substitution is written back.
TEST_F(CountryDetectorTest, SubstitutedReadingReplacesTheTextOnlyWithCountrySemantics) {
    for (const bool semantics : {false, true}) {
        const auto detector = Make(kLocationQstRus, semantics);
        CLprPlateResult plate = Reading("A1O3BC77", Lefts(8, {4, 6}));
        plate.symbols[2].alternatives = {{'O', 0.9f}, {'0', 0.89f}, {'Q', 0.2f}, {'D', 0.1f}};
        CCountryChains chains;
        detector->DetectCountry(plate, chains);

        ASSERT_FALSE(chains.strict.empty());
        EXPECT_EQ(chains.strict[0].name, "RUS_8");
        EXPECT_EQ(chains.strict[0].nonStrictSymbol, -1);  // found with the full reading
        EXPECT_EQ(plate.countries, "RUS");
        EXPECT_EQ(plate.text, semantics ? "A103BC77" : "A1O3BC77");
        EXPECT_EQ(plate.symbols[2].symbol, semantics ? '0' : 'O');
        // The chosen symbols carry the trimmed alternatives; otherwise they are given back.
        EXPECT_EQ(plate.symbols[2].alternatives.size(), semantics ? 3u : 4u);
    }
}

// Seven 'Z's match no chain, so the extra-symbol search runs, and the logged explanation lists
// empty strict, nonStrict and semantics sections.
TEST_F(CountryDetectorTest, ExplanationListsTheCandidatesWhenNothingWasChosen) {
    const auto detector = Make(kLocationQstRus, true, true, true, true);
    CLprPlateResult plate = Reading("ZZZZZZZ", Lefts(7, {}));
    CCountryChains chains;
    detector->DetectCountry(plate, chains);
    EXPECT_TRUE(sink_.ContainsPart(
        "Country detector explanation : No strict match, Extra symbols search triggered\n\nStrict : \nNonStrict : \n"
        "Semantics : \n"));
}

// The stable sort by descending fontSum gives CYP_A, CYP_C, MLT_A, SWE_A, CYP_B. Grouping then
// pulls every candidate of the first country, CYP, to the front by ascending coordinateScore:
// CYP_B at 0.5 comes before the tied CYP_A and CYP_C. The rest stay in font order.
TEST(ChainRankingTest, FontSumFirstThenPlacementWithinTheCountry) {
    const auto candidate = [](const char* name, float font, float coordinates) {
        CChainCandidate c;
        c.name = name;
        c.fontSum = font;
        c.coordinateScore = coordinates;
        return c;
    };
    std::vector<CChainCandidate> list = {candidate("SWE_A", 3.0f, 0.4f), candidate("CYP_A", 5.0f, 2.0f),
                                         candidate("MLT_A", 4.0f, 0.1f), candidate("CYP_B", 1.0f, 0.5f),
                                         candidate("CYP_C", 5.0f, 2.0f)};
    std::stable_sort(list.begin(), list.end(), CompareByFont);
    GroupByFirstCountry(list);
    std::vector<std::string> names;
    for (const CChainCandidate& c : list) {
        names.push_back(c.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"CYP_B", "CYP_A", "CYP_C", "MLT_A", "SWE_A"}));
}

TEST(ChainRankingTest, CombinedScore) {
    CChainCandidate strong;
    strong.symbols.resize(7);
    strong.fontSum = 3.5f;
    strong.coordinateScore = 1.5f;
    EXPECT_FLOAT_EQ(CombinedChainScore(strong, 1.5f), 0.5f);

    CChainCandidate fontless;
    fontless.symbols.resize(2);
    fontless.fontSum = 0.01f;
    fontless.coordinateScore = 3.0f;
    // 1.98 is 0.99 times the placement ratio 3 / 1.5; with a best of 0, the raw score 3 takes the
    // ratio's place.
    EXPECT_FLOAT_EQ(CombinedChainScore(fontless, 1.5f), 1.98f);
    // A perfect best placement does not divide by zero.
    EXPECT_FLOAT_EQ(CombinedChainScore(fontless, 0.0f), 0.99f * 3.0f);
}

// CNullCountryDetector reports success without touching the plate. Countries stays empty rather
// than the "XX" the Markov detector writes on no match, and standard keeps "NONE".
TEST(NullCountryDetectorTest, PlateKeepsWhatItHas) {
    CNullCountryDetector detector;
    CLprPlateResult plate = Reading("AB1234", Lefts(6, {}));
    CCountryChains chains;
    EXPECT_EQ(detector.DetectCountry(plate, chains), kLprNoError);
    EXPECT_EQ(plate.countries, "");
    EXPECT_EQ(plate.standard, "NONE");
    EXPECT_EQ(plate.text, "AB1234");
}
