// The Recognition29 reader on drawn plates, its symbol-list filters and orderings, and the
// candidate and slant helpers it uses.
#include <gtest/gtest.h>

#include <cstring>

#include "core/lprlocation.h"
#include "read/gapcandidates.h"
#include "read/slantcorrection.h"
#include "read/symbolfilters.h"
#include "read/symbsegmvarek29.h"
#include "tests/recordingsink.h"
#include "tests/symbolglyphs.h"

namespace Kesto::razovu::math::Recognition29 {
namespace {

using test::DrawPlate;
using test::GlyphModels;

// Joins the read characters in list order, so a list read as A, B, 1 compares equal to "AB1".
std::string Text(const std::vector<SegmSymbol>& symbols) {
    std::string text;
    for (const SegmSymbol& s : symbols) {
        text.push_back(s.symbol);
    }
    return text;
}

// Only symbol, rect and confidence are set; every other field keeps SegmSymbol's default, which
// the filter tests rely on.
SegmSymbol Symbol(char c, CLprRect rect, double confidence = 1.0) {
    SegmSymbol s;
    s.symbol = c;
    s.rect = rect;
    s.confidence = confidence;
    return s;
}

// templateConfidences is indexed in the order of test::kAllSymbols, so this gives the slot for a
// symbol's own template.
int TemplateIndex(char symbol) { return static_cast<int>(test::kAllSymbols.find(symbol)); }

class SymbolReaderTest : public ::testing::Test {
protected:
    // Every reader takes its filters and tables from models_.Table() and logs to sink_, so a test
    // can replace a model before calling this and inspect the log afterwards.
    std::unique_ptr<CSymbSegmVarek> MakeReader(int location = 0, bool verticalCorrection = true) {
        auto reader = std::make_unique<CSymbSegmVarek>(location, &sink_, nullptr, nullptr, verticalCorrection,
                                                       models_.Table());
        reader->SetAddSymbol(true);
        return reader;
    }

    // Only the grey plane, its stride and its height are passed; the reader takes the row length
    // from the stride.
    std::vector<SegmSymbol> Read(CSymbSegmVarek& reader, const CLprImage& plate) {
        return reader.ProcPlateImage(plate.plane0, plate.stride0, plate.height);
    }

    GlyphModels models_;
    test::RecordingSink sink_;
};

TEST_F(SymbolReaderTest, DrawnPlatesAreReadInOrderWithFullConfidence) {
    auto reader = MakeReader();
    ASSERT_TRUE(reader->ModelsLoaded());
    // Together the five texts cover all 26 letters and all 10 digits, so every template is read
    // once from an exact glyph.
    for (const char* text : {"AB123CDE", "K7M4X2PL", "IT1JQ0O8", "FGHNRSUV", "WYZ56789"}) {
        SCOPED_TRACE(text);
        const auto plate = DrawPlate(text);
        const auto symbols = Read(*reader, *plate);
        EXPECT_EQ(Text(symbols), text);
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            // An exact glyph scores the top of its confidence table: confidence 1.
            EXPECT_DOUBLE_EQ(symbols[i].confidence, 1.0);
            EXPECT_DOUBLE_EQ(symbols[i].templateConfidences[static_cast<std::size_t>(TemplateIndex(text[i]))], 1.0);
            // '!' is the value records start with at location 0, so no runner-up was stored; the
            // third choice likewise keeps kNoConfidence.
            EXPECT_EQ(symbols[i].secondSymbol, '!');
            EXPECT_EQ(symbols[i].thirdConfidence, kNoConfidence);
            if (i > 0) {
                // Neighbouring rects may overlap by one pixel but must still advance from left to
                // right.
                EXPECT_GT(symbols[i].rect.left, symbols[i - 1].rect.right - 2);
            }
        }
        // On a straight plate the first run is kept and no slant is reported.
        EXPECT_FALSE(reader->ChosenRects().empty());
        EXPECT_EQ(reader->SlantFound(), 0);
        EXPECT_FALSE(reader->SecondRunChosen());
    }
}

TEST_F(SymbolReaderTest, RawScoresAreCalibratedAgainstTheTableTop) {
    // 'A' with a table top twice its exact score reads 0.75; 'Z' whose stage threshold swallows
    // every vote scores exactly 0, which gives 0.5 and does not count as read.
    models_.Replace("Afilter_eu.rcff2810.confidence", test::ConfidenceBlob(2 * test::kExactScore));
    const auto zFeatures = test::GlyphFeatures('Z');
    // The threshold equals the feature count times kFeatureWeight, so even a candidate that wins
    // every vote cannot rise above it.
    models_.Replace("Zfilter_eu.rcf", test::RcfBlob(zFeatures, static_cast<double>(zFeatures.size()) * test::kFeatureWeight));
    auto reader = MakeReader();

    const auto plate = DrawPlate("AZ");
    SegmSymbol record;
    double raw = 0.0;
    ASSERT_EQ(reader->ReadCandidate(CLprRect(5, 10, 21, 32), plate->plane0, plate->width, plate->height, record, raw),
              CSymbSegmVarek::CandidateRead::kRead);
    EXPECT_EQ(record.symbol, 'A');
    EXPECT_DOUBLE_EQ(record.confidence, 0.75);
    ASSERT_EQ(reader->ReadCandidate(CLprRect(24, 10, 40, 32), plate->plane0, plate->width, plate->height, record, raw),
              CSymbSegmVarek::CandidateRead::kRead);
    EXPECT_DOUBLE_EQ(record.templateConfidences[static_cast<std::size_t>(TemplateIndex('Z'))], 0.5);
    // No template climbs above 0.5, so the whole row, not just Z, sits at or below the level that
    // counts as unread.
    for (const double confidence : record.templateConfidences) {
        EXPECT_LE(confidence, 0.5);
    }
    // raw returns the winning template's uncalibrated score, here exactly 0.
    EXPECT_EQ(raw, 0.0);
    // The full run drops Z and keeps only the A.
    EXPECT_EQ(Text(Read(*reader, *plate)), "A");
}

TEST_F(SymbolReaderTest, CandidatesTooLowOrFlatAreNotRead) {
    auto reader = MakeReader();
    const auto plate = DrawPlate("");
    SegmSymbol record;
    double raw = 0.0;
    // A rect only 10 rows high is skipped before any filter runs.
    EXPECT_EQ(reader->ReadCandidate(CLprRect(5, 10, 21, 20), plate->plane0, 163, 43, record, raw),
              CSymbSegmVarek::CandidateRead::kSkipped);
    // A rect of zero width is skipped as well.
    EXPECT_EQ(reader->ReadCandidate(CLprRect(5, 10, 5, 32), plate->plane0, 163, 43, record, raw),
              CSymbSegmVarek::CandidateRead::kSkipped);
    // A full-size rect on blank plate has no contrast, so it is reported flat rather than skipped.
    EXPECT_EQ(reader->ReadCandidate(CLprRect(5, 10, 21, 32), plate->plane0, 163, 43, record, raw),
              CSymbSegmVarek::CandidateRead::kFlat);
}

TEST_F(SymbolReaderTest, BlankPlateGivesNoSymbols) {
    auto reader = MakeReader();
    const auto plate = DrawPlate("");
    EXPECT_TRUE(Read(*reader, *plate).empty());
    EXPECT_TRUE(reader->ChosenRects().empty());
    // Every candidate counter stays at zero on a blank plate.
    EXPECT_TRUE(sink_.ContainsPart("{CandidateAll=0} {CandidateGood=0} {SymbolsGood=0}, {OutCandidates=0}"));
    // The mean of an empty run is 0, not 0 / 0.
    EXPECT_TRUE(sink_.ContainsPart(" VD_29 rec - Final - <> = 0.00"));
}

TEST_F(SymbolReaderTest, TwoGlyphsJoinedIntoOneBlobAreSplitAndBothRead) {
    auto reader = MakeReader();
    auto plate = DrawPlate("AB    CD");
    // The third glyph slot, the first of the four blanks in "AB    CD"; P and 4 are then drawn one
    // pixel apart instead of at the usual spacing of 4.
    const int x = 6 + 2 * (test::kGlyphWidth + 4);
    test::DrawGlyph(*plate, 'P', x, 11);
    test::DrawGlyph(*plate, '4', x + test::kGlyphWidth + 1, 11);
    // A bar through the one-pixel gap makes the two glyphs a single blob about two symbols wide
    // that no filter accepts.
    for (int y = 20; y < 23; ++y) {
        plate->plane0[y * plate->stride0 + x + test::kGlyphWidth] = test::kInkGrey;
    }
    EXPECT_EQ(Text(Read(*reader, *plate)), "ABP4CD");
    // The log shows two bad candidates, both counted under ReaD; the test's final text shows P and
    // 4 were still read.
    EXPECT_TRUE(sink_.ContainsPart("{CandidateBadAll=2} {CandidateBadReaD=2}"));
}

TEST_F(SymbolReaderTest, PlatesFarRightInWidePicturesKeepTheirOrder) {
    auto reader = MakeReader();
    // Left edges in the thousands must not disturb the left-to-right order of the result.
    const auto plate = DrawPlate("AB123CDE", 2300, 43, 2040);
    EXPECT_EQ(Text(Read(*reader, *plate)), "AB123CDE");
}

TEST_F(SymbolReaderTest, SlantedPlateIsReadOnTheShearedRun) {
    const auto straight = DrawPlate("AB123CDE");
    auto slanted = CLprImage::CreateGray(straight->width, straight->height);
    // The shear uses angle 12; the corrected reader below must search up to 20 to reach it.
    ShearImage(slanted->plane0, straight->plane0, straight->width, straight->height, 12);

    auto corrected = MakeReader();
    corrected->SetMaxSlant(20);
    EXPECT_EQ(Text(Read(*corrected, *slanted)), "AB123CDE");
    // The slant found has the opposite sign to the shear that made it.
    EXPECT_LT(corrected->SlantFound(), -8);
    EXPECT_TRUE(corrected->SecondRunChosen());

    // With vertical correction off there is no slant search and no second run, so the sheared
    // glyphs are misread.
    auto plain = MakeReader(0, false);
    EXPECT_NE(Text(Read(*plain, *slanted)), "AB123CDE");
    EXPECT_EQ(plain->SlantFound(), 0);
    EXPECT_FALSE(plain->SecondRunChosen());
}

TEST_F(SymbolReaderTest, LocationOneReadsTheSecondSymbolSetWithoutTheFirst) {
    // These models lack Afilter_eu.rcf, yet the kLocationQstRus reader still loads all 36
    // templates from the second set.
    GlyphModels sngOnly(nullptr, "Afilter_eu.rcf");
    CSymbSegmVarek reader(kLocationQstRus, &sink_, nullptr, nullptr, true, sngOnly.Table());
    EXPECT_TRUE(reader.ModelsLoaded());
    EXPECT_TRUE(sink_.ContainsPart("Symbol cascades were read, 036 templates = ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
    // Locations other than 0 and 2 start records with the byte 0.
    const auto symbols = reader.ProcPlateImage(DrawPlate("AB123")->plane0, 163, 43);
    ASSERT_FALSE(symbols.empty());
    EXPECT_EQ(symbols[0].secondSymbol, '\0');
}

TEST_F(SymbolReaderTest, MissingOrUnusableModelsLeaveTheReaderUnloaded) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> blob;
        const char* line;
        int loaded;
    };
    // Loading stops at the first bad model: a corrupt C filter leaves A and B, 2 templates; a D
    // table whose top is 0 leaves A, B and C, 3 templates.
    const std::vector<Case> cases = {
        {"Cfilter_eu.rcf", {1, 2, 3}, "error reading symbol Cfilter_eu.rcf", 2},
        {"Dfilter_eu.rcff2810.confidence", test::ConfidenceBlob(0.0),
         "error reading symbol Dfilter_eu.rcff2810.confidence confidence", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlyphModels models;
        models.Replace(c.name, c.blob);
        test::RecordingSink sink;
        CSymbSegmVarek reader(0, &sink, nullptr, nullptr, true, models.Table());
        EXPECT_FALSE(reader.ModelsLoaded());
        EXPECT_EQ(reader.TemplateCount(), c.loaded);
        EXPECT_TRUE(sink.ContainsPart(c.line));
        // An unloaded reader returns no symbols for any plate and logs why.
        EXPECT_TRUE(reader.ProcPlateImage(DrawPlate("AB")->plane0, 163, 43).empty());
        EXPECT_TRUE(sink.ContainsPart("VD_29 rec - Can not recognize - no symbols read"));
    }
}

TEST(SymbolFilters, NarrowSymbolsAndRatios) {
    std::vector<SegmSymbol> narrow = {Symbol('I', {0, 0, 3, 30}), Symbol('T', {10, 0, 13, 30}),
                                      Symbol('1', {20, 0, 23, 30}), Symbol('T', {30, 0, 35, 30})};
    EXPECT_EQ(RemoveNarrowSymbols(narrow), 3);
    EXPECT_EQ(Text(narrow), "I1T");

    std::vector<SegmSymbol> ratios = {Symbol('I', {0, 0, 5, 30}), Symbol('H', {10, 0, 15, 30}),
                                      Symbol('H', {20, 0, 40, 30}), Symbol('I', {50, 0, 80, 30}),
                                      Symbol('W', {90, 0, 134, 30})};
    EXPECT_EQ(RemoveSymbFalseWHratio(ratios), 2);
    EXPECT_EQ(ratios[0].rect.left, 0);
    EXPECT_EQ(ratios[1].rect.left, 20);
}

TEST(SymbolFilters, MidContrastKeepsEquallyContrastedSymbols) {
    const auto plate = DrawPlate("ABC D");
    std::vector<SegmSymbol> list;
    for (int i = 0; i < 5; ++i) {
        list.push_back(Symbol('A', CLprRect(5 + 19 * i, 10, 21 + 19 * i, 32)));
    }
    list[1].symbol = 'I';
    // The fourth position is blank plate: no contrast.
    EXPECT_EQ(RemoveSymbSoFarFromMidContrast4(plate->plane0, plate->width, plate->height, list), 4);
    EXPECT_EQ(list[3].rect.left, 5 + 19 * 4);
}

TEST(SymbolFilters, LineFitDropsSymbolsOffTheRow) {
    std::vector<SegmSymbol> list;
    for (int i = 0; i < 7; ++i) {
        // Each rect sits one pixel lower than the last, on a straight line; the fourth, with left
        // 70, is pushed 8 more pixels off it.
        list.push_back(Symbol('A', CLprRect(10 + 20 * i, 10 + i, 26 + 20 * i, 32 + i)));
    }
    list[3].rect.Shift(0, 8);
    EXPECT_EQ(RemoveSymbSoFarGeometricLines(list), 6);
    for (const SegmSymbol& s : list) {
        EXPECT_NE(s.rect.left, 70);
    }
}

TEST(SymbolFilters, OverlapsAndHeights) {
    std::vector<SegmSymbol> overlapping = {Symbol('A', {0, 0, 16, 22}, 0.7), Symbol('B', {2, 0, 18, 22}, 0.9),
                                           Symbol('C', {20, 0, 36, 22}, 0.6), Symbol('D', {21, 0, 36, 22}, 0.6)};
    // B beats A on confidence, 0.9 against 0.7; C and D tie at 0.6 and the earlier C is kept.
    EXPECT_EQ(RemoveOverlappingSymbols(overlapping), 2);
    EXPECT_EQ(Text(overlapping), "BC");

    std::vector<SegmSymbol> heights = {Symbol('A', {0, 0, 16, 22}), Symbol('B', {20, 0, 36, 40}),
                                       Symbol('C', {40, 0, 56, 23}), Symbol('D', {60, 0, 76, 21})};
    // Heights 22, 40, 23 and 21: with tolerance 0.16, only the 40-high B falls outside the group.
    EXPECT_EQ(KeepConsistentHeights(heights, 0.16), 3);
    EXPECT_EQ(Text(heights), "ACD");
}

TEST(SymbolFilters, OrderingsAreStableWhateverTheLeftEdge) {
    // A and B share left 2024 and are ordered by top, 0 before 1; the lefts from 5 to 3000 sort
    // numerically.
    std::vector<SegmSymbol> list = {Symbol('C', {3000, 0, 3016, 22}), Symbol('A', {2024, 0, 2040, 22}),
                                    Symbol('B', {2024, 1, 2040, 23}), Symbol('Z', {5, 0, 20, 22})};
    SortSymbolsByLeft(list);
    EXPECT_EQ(Text(list), "ZABC");

    // The two rects at left 1024 keep top order in the same way.
    std::vector<CLprRect> rects = {{1500, 0, 1510, 20}, {1024, 0, 1030, 20}, {1024, 5, 1030, 25}, {3, 0, 9, 20}};
    SortRectsByLeft(rects);
    EXPECT_EQ(rects[0].left, 3);
    EXPECT_EQ(rects[1].top, 0);
    EXPECT_EQ(rects[2].top, 5);
    EXPECT_EQ(rects[3].left, 1500);
}

TEST(SymbolFilters, TwoRowPlatesAreOrderedRowByRow) {
    // Tops near 0 form the first row and tops near 30 the second; each row reads by left edge, A
    // 2, B 20, then C 5, D 30.
    const std::vector<SegmSymbol> square = {Symbol('D', {30, 30, 45, 52}), Symbol('B', {20, 2, 35, 24}),
                                            Symbol('C', {5, 31, 20, 53}), Symbol('A', {2, 0, 17, 22})};
    std::vector<SegmSymbol> rows = square;
    SortSymbolsIntoRows(rows);
    EXPECT_EQ(Text(rows), "ABCD");
    std::vector<SegmSymbol> reading = square;
    SortSymbolsReadingOrder(reading);
    EXPECT_EQ(Text(reading), "ABCD");
}

TEST(RunScores, FewerThanThreeSymbolsScoreZero) {
    const std::vector<SegmSymbol> two = {Symbol('A', {}, 0.9), Symbol('B', {}, 0.9)};
    const std::vector<SegmSymbol> three = {Symbol('A', {}, 0.9), Symbol('B', {}, 0.6), Symbol('C', {}, 0.9)};
    // Runs of fewer than three symbols score 0 by both measures.
    EXPECT_EQ(CSymbSegmVarek::RunScoreSum(two), 0.0);
    EXPECT_EQ(CSymbSegmVarek::RunScoreMean(two), 0.0);
    // 0.9 + 0.6 + 0.9 = 2.4, and 2.4 / 3 = 0.8.
    EXPECT_DOUBLE_EQ(CSymbSegmVarek::RunScoreSum(three), 2.4);
    EXPECT_DOUBLE_EQ(CSymbSegmVarek::RunScoreMean(three), 0.8);
}

TEST(GapCandidates, FragmentsInAGapAreJoinedIntoOneSymbol) {
    const std::vector<CLprRect> symbols = {{0, 10, 16, 32}, {20, 10, 36, 32}, {60, 10, 76, 32}};
    // Upper and lower halves of a symbol between the second and the third.
    const std::vector<CLprRect> fragments = {{40, 10, 55, 20}, {40, 21, 55, 32}, {100, 0, 101, 1}};
    // With only the first two symbols, whose spacing leaves no gap, nothing is added.
    EXPECT_TRUE(AddSegment4(std::span(symbols).first(2), fragments, 16, kRectBlockSize).empty());
    const auto joined = AddSegment4(symbols, fragments, 16, kRectBlockSize);
    // The two halves join into one rect, the union of both: 40,10 to 55,32.
    EXPECT_NE(std::find(joined.begin(), joined.end(), CLprRect(40, 10, 55, 32)), joined.end());
    // With a last argument of 1, the result holds a single rect.
    EXPECT_EQ(AddSegment4(symbols, fragments, 16, 1).size(), 1u);
}

TEST(GapCandidates, WideGapsAreCutAtTheirDarkStripe) {
    constexpr int kW = 120;
    constexpr int kH = 30;
    // The light background of 200 has a dark stripe of 40 in columns 50 to 63 and rows 4 to 25,
    // inside the gap between the second and third symbols.
    std::vector<std::uint8_t> grey(kW * kH, 200);
    for (int y = 4; y < 26; ++y) {
        for (int x = 50; x < 64; ++x) {
            grey[static_cast<std::size_t>(y * kW + x)] = 40;
        }
    }
    const std::vector<CLprRect> symbols = {{2, 4, 18, 26}, {22, 4, 38, 26}, {80, 4, 96, 26}};
    const std::vector<CLprRect> candidates = {{40, 2, 75, 28}};
    const auto stripes = CutBedSegment(grey.data(), kW, kH, symbols, candidates, 16);
    ASSERT_EQ(stripes.size(), 1u);
    // The cut encloses the stripe's columns, and its rows 4 to 26 match the symbols'.
    EXPECT_EQ(stripes[0], CLprRect(49, 4, 65, 26));
    // Without the third symbol there is no gap to cut, so the result is empty.
    EXPECT_TRUE(CutBedSegment(grey.data(), kW, kH, std::span(symbols).first(2), candidates, 16).empty());
}

TEST(SlantCorrection, ShearAndLocalContrast) {
    constexpr int kW = 6;
    constexpr int kH = 3;
    std::vector<std::uint8_t> source(kW * kH);
    for (std::size_t i = 0; i < source.size(); ++i) {
        // The pixels run 0, 10, … 170 in reading order, so each value shows where it came from.
        source[i] = static_cast<std::uint8_t>(10 * i);
    }
    std::vector<std::uint8_t> sheared(source.size());
    // Angle 0 moves every row one pixel left and leaves the last column uncovered.
    ShearImage(sheared.data(), source.data(), kW, kH, 0);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x + 1 < kW; ++x) {
            EXPECT_EQ(sheared[static_cast<std::size_t>(y * kW + x)], source[static_cast<std::size_t>(y * kW + x + 1)]);
        }
        // Uncovered pixels are filled with white, 255.
        EXPECT_EQ(sheared[static_cast<std::size_t>(y * kW + kW - 1)], 255);
    }

    std::vector<std::uint8_t> uniform(9 * 9, 77);
    LocalContrast(uniform.data(), 9, 9);
    // A uniform area maps to the middle value 128 at every pixel.
    EXPECT_EQ(std::count(uniform.begin(), uniform.end(), 128), 81);
    std::vector<std::uint8_t> dot(9 * 9, 100);
    dot[4 * 9 + 4] = 50;
    LocalContrast(dot.data(), 9, 9);
    // The darker dot falls below 128, and its lighter neighbour rises above it.
    EXPECT_LT(dot[4 * 9 + 4], 128);
    EXPECT_GT(dot[4 * 9 + 3], 128);
}

}  // namespace
}  // namespace Kesto::razovu::math::Recognition29
