/*
 * Checks CFontDetector, whose constructor loads one glyph set per country code from font file
 * entries and logs each outcome. GetFontWeight then scores each chain candidate's symbols against
 * the glyphs of the font its name selects, logs a confidence per symbol and updates the
 * candidate's fontSum. Scene paints a plate with one country's glyphs into the fixed boxes from
 * SymbolBoxes, and builds candidates that read the same text in the same boxes, so only the
 * candidate name differs between them. Most results are read back from the RecordingSink through
 * LinesWith.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/lprplateresult.h"
#include "country/fontdetector.h"
#include "country/fontfilestorage.h"
#include "recordingsink.h"
#include "testfonts.h"

using namespace Kesto::razovu;
using namespace Kesto::razovu::math;
using Kesto::razovu::test::FontBlob;
using Kesto::razovu::test::FontFiles;
using Kesto::razovu::test::RecordingSink;

namespace {

// Prefix of every log line written by GetFontWeight; the tests join it with the message text to
// count lines from that method alone.
constexpr const char* kFontWeightName = "Kesto::razovu::math::CFontDetector::GetFontWeight";

// One symbol box per character, 12 x 21 and 2 pixels apart, starting at x = 4, y = 5.
std::vector<CLprRect> SymbolBoxes(std::size_t count) {
    std::vector<CLprRect> boxes;
    for (std::size_t i = 0; i < count; ++i) {
        // For count 4 the last box spans x 46..58 and y 5..26, inside the 120 x 32 plate that
        // Scene paints.
        const int left = 4 + static_cast<int>(i) * 14;
        boxes.emplace_back(left, 5, left + test::kFontGlyphWidth, 5 + test::kFontGlyphHeight);
    }
    return boxes;
}

// A plate painted in `code`'s test style and a candidate of `chain` reading `text` on it.
struct Scene {
    CLprPlateResult plate;
    std::vector<CChainCandidate> candidates;

    // Every candidate gets the same symbols in the same boxes, so scores differ only by the font
    // its name selects; the VAT test shows that the code before the underscore picks the font.
    Scene(const std::string& text, const std::vector<std::string>& chains, const std::string& paintedAs) {
        const std::vector<CLprRect> boxes = SymbolBoxes(text.size());
        // The plate is 120 x 32 pixels; the memset in UniformSymbolScoresZero relies on this size
        // to cover plane0.
        plate.plateImage = test::PaintPlate(120, 32, text, boxes, test::CountryStyle(paintedAs));
        for (const std::string& chain : chains) {
            CChainCandidate candidate;
            candidate.name = chain;
            for (std::size_t i = 0; i < text.size(); ++i) {
                CLprSymbol symbol;
                symbol.symbol = text[i];
                symbol.rect = boxes[i];
                candidate.symbols.push_back(symbol);
            }
            candidates.push_back(candidate);
        }
    }
};

// Returns every sink line that contains part, in logging order, so tests can count or index
// messages of one kind.
std::vector<std::string> LinesWith(const RecordingSink& sink, const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& line : sink.lines) {
        if (line.find(part) != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

}  // namespace

TEST(FontDetectorTest, EveryFontLoadsAndIsLoggedInByteOrderOfTheCodes) {
    const FontFiles files = FontFiles::AllCountries();
    RecordingSink sink;
    CFontDetector detector(&sink, files.Entries());

    const char* const expected[] = {"ALB", "AUT", "AZE", "BEL", "BGR", "BIH", "BLR", "CHE", "CYP", "CZE", "DEU", "DNK",
                                    "ESP", "EST", "FIN", "FRA", "GBR", "GEO", "GRC", "HRV", "HUN", "IRL", "ISL", "ISR",
                                    "ITA", "KAZ", "LTU", "LUX", "LVA", "MDA", "MKD", "MLT", "NLD", "NOR", "POL", "PRT",
                                    "ROU", "RUS", "SRB", "SVK", "SVN", "SWE", "TKM", "TUR", "UKR", "UZB"};
    // The expected codes stand in ascending byte order, so the constructor must log fonts sorted
    // by code.
    const std::vector<std::string> lines = LinesWith(sink, " - Font ");
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], std::string("SEMANTICS   - Kesto::razovu::math::CFontDetector::CFontDetector - Font ") + expected[i] +
                                " loaded\n");
        // origins is indexed with the same i as the filtered lines, so this holds only while the
        // font messages are the first lines the constructor logs.
        EXPECT_EQ(sink.origins[i].module, kModuleSemantics);
        EXPECT_EQ(sink.origins[i].level, kLevelDetail);
    }
    // BIH and UZB share the DEU glyphs.
    const GlyphSet* bih = detector.FindFont("BIH");
    ASSERT_NE(bih, nullptr);
    EXPECT_EQ(bih->planes, detector.FindFont("DEU")->planes);
    EXPECT_EQ(FontFileNames().size(), kFontFileCount);
}

TEST(FontDetectorTest, FontsThatDoNotFitTheirAlphabetAreNotLoaded) {
    FontFiles files;
    files.Add("font_NLD.tmf", FontBlob("BDFGHJKLMOPRSTVWXYZ012345678"));  // one glyph short of the alphabet
    std::vector<std::uint8_t> shortBlob = FontBlob("ABCEGHKMOPTXY0123456789");
    // Dropping the last byte leaves a blob with the whole BGR alphabet that ends one byte early,
    // and it must also be refused.
    shortBlob.resize(shortBlob.size() - 1);
    files.Add("font_BGR.tmf", shortBlob);
    files.Add("font_GRC.tmf", std::vector<std::uint8_t>(11, 0));  // header cut
    files.Add("font_ISR.tmf", FontBlob("0123456789"));
    // A second ISR entry under a lower-case name; ISR is still expected to load and be found.
    files.Add("font_isr.tmf", FontBlob("0123456789"));
    RecordingSink sink;
    CFontDetector detector(&sink, files.Entries());

    EXPECT_TRUE(sink.ContainsPart("Font ISR loaded"));
    // CZE has no file in this set, yet a "not loaded" line is still expected for it.
    for (const char* code : {"NLD", "BGR", "GRC", "CZE"}) {
        EXPECT_TRUE(sink.ContainsPart(std::string("Font ") + code + " not loaded")) << code;
        EXPECT_EQ(detector.FindFont(code), nullptr) << code;
    }
    const GlyphSet* isr = detector.FindFont("ISR");
    ASSERT_NE(isr, nullptr);
    // The ISR blob holds only digits, so the letter planes stay empty while a digit plane gets a
    // full glyph of 12 x 21 = 252 values.
    EXPECT_TRUE(isr->planes[0].empty());  // "A"
    EXPECT_EQ(isr->planes[26].size(), 252u);  // "0"
}

TEST(FontDetectorTest, SymbolConfidenceFollowsTheCharacterAndTheFont) {
    // Without a BEL font the symbols are still compared at the fixed glyph size.
    const FontFiles files = FontFiles::AllCountries("BEL");
    RecordingSink sink;
    CFontDetector detector(&sink, files.Entries());

    // The plate is painted with NLD glyphs, and the same reading is scored once as an NLD
    // candidate and once as a DEU candidate.
    Scene scene("BQ_1", {"NLD_TEST", "DEU_TEST"}, "NLD");
    detector.GetFontWeight(scene.plate, scene.candidates);
    const auto confidence = [&](const char* candidate, int i) {
        const std::vector<std::string> lines = LinesWith(sink, std::string(candidate) + " BQ_1 - symbol " + std::to_string(i));
        EXPECT_EQ(lines.size(), 1u);
        // Takes the number after the last "= " of the one matching line; when there is none it
        // returns 0, after the size check has already failed.
        return lines.empty() ? 0.0f : std::stof(lines[0].substr(lines[0].rfind("= ") + 2));
    };
    // The crop takes one background column and row more than the glyph, so even the painted
    // glyph itself does not correlate fully.
    EXPECT_GT(confidence("NLD_TEST", 0), 0.7f);   // painted in the NLD glyph of "B"
    EXPECT_LT(confidence("DEU_TEST", 0), 0.4f);   // another font's "B"
    EXPECT_EQ(confidence("NLD_TEST", 1), 0.0f);   // the NLD font has no "Q"
    EXPECT_EQ(confidence("NLD_TEST", 2), -1.0f);  // "_" is no character at all
    EXPECT_GT(scene.candidates[0].fontSum, scene.candidates[1].fontSum);
    // The log also reports how many candidates one call received.
    EXPECT_TRUE(sink.ContainsPart("{FontDetectorCandidates=2}"));
}

TEST(FontDetectorTest, UniformSymbolScoresZero) {
    const FontFiles files = FontFiles::AllCountries();
    RecordingSink sink;
    CFontDetector detector(&sink, files.Entries());
    Scene scene("A", {"POL_TEST"}, "POL");
    // Overwrites every plate pixel with one grey value, so the symbol crop has no contrast and its
    // score comes out exactly 0, like MeanProduct against the flat plane below.
    std::memset(scene.plate.plateImage->plane0, 90, 120 * 32);
    detector.GetFontWeight(scene.plate, scene.candidates);
    EXPECT_EQ(scene.candidates[0].fontSum, 0.0f);
}

TEST(FontDetectorTest, CountriesWithoutAFontAndEmptyInputLeaveTheSumsAlone) {
    const FontFiles files = FontFiles::AllCountries();
    RecordingSink sink;
    CFontDetector detector(&sink, files.Entries());

    Scene scene("CV12", {"VAT_A", "VAT_B", "VAT_C"}, "VAT");
    detector.GetFontWeight(scene.plate, scene.candidates);
    // One "not found" line per candidate: the lookup is made for each of the three, not once per
    // call.
    EXPECT_EQ(LinesWith(sink, std::string(kFontWeightName) + " - Font VAT not found").size(), 3u);
    for (const CChainCandidate& candidate : scene.candidates) {
        EXPECT_EQ(candidate.fontSum, 0.0f);
    }

    std::vector<CChainCandidate> none;
    // An empty candidate list, and then a plate without an image, each count as no input data,
    // which gives the two lines checked below.
    detector.GetFontWeight(scene.plate, none);
    scene.plate.plateImage.reset();
    detector.GetFontWeight(scene.plate, scene.candidates);
    EXPECT_EQ(LinesWith(sink, std::string(kFontWeightName) + " - no input data").size(), 2u);
}

TEST(FontDetectorTest, ShearedReadingsAreComparedOnTheShearedPicture) {
    const FontFiles files = FontFiles::AllCountries();
    RecordingSink sink;
    CFontDetector detector(&sink, files.Entries());
    Scene scene("AB", {"POL_TEST"}, "POL");
    // Copied before scoring, so the sheared run starts from the same untouched candidates.
    std::vector<CChainCandidate> sheared = scene.candidates;
    detector.GetFontWeight(scene.plate, scene.candidates);
    EXPECT_GT(scene.candidates[0].fontSum, 1.4f);

    // The glyphs were painted upright, so the recogniser's sheared picture no longer fits them.
    scene.plate.segmentationFlag = true;
    // With segmentationFlag set, segmentationValue 20 has the upright painting compared on a
    // sheared picture, and its total must drop by more than 0.5.
    scene.plate.segmentationValue = 20;
    detector.GetFontWeight(scene.plate, sheared);
    EXPECT_LT(sheared[0].fontSum, scene.candidates[0].fontSum - 0.5f);
}

TEST(FontDetectorTest, SymbolBoxesGrowByAMarginInsideThePicture) {
    struct Case {
        CLprRect rect;
        CLprRect expected;
    };
    // ExpandSymbolRect gets width 100 and height 200, which bound the results; the margin shrinks
    // with the box, from 2 before and 3 after for the first case down to 0 before and 1 after for
    // the last.
    const Case cases[] = {
        {CLprRect(34, 58, 68, 116), CLprRect(32, 56, 71, 119)},  // margins 2 and 2, right and bottom exclusive
        {CLprRect(1, 1, 35, 59), CLprRect(0, 0, 38, 62)},        // clipped at the top left
        {CLprRect(80, 40, 99, 60), CLprRect(79, 40, 100, 61)},   // ends at the picture's width
        {CLprRect(10, 10, 26, 38), CLprRect(10, 10, 27, 39)},    // too small for a margin
    };
    for (const Case& c : cases) {
        const CLprRect got = ExpandSymbolRect(c.rect, 100, 200);
        EXPECT_EQ(got.left, c.expected.left);
        EXPECT_EQ(got.top, c.expected.top);
        EXPECT_EQ(got.right, c.expected.right);
        EXPECT_EQ(got.bottom, c.expected.bottom);
    }
}

TEST(FontDetectorTest, NormalisedPlanesCorrelate) {
    const std::uint8_t ramp[] = {0, 50, 100, 150, 200, 250};
    const std::uint8_t inverse[] = {250, 200, 150, 100, 50, 0};
    const std::uint8_t flat[] = {7, 7, 7, 7, 7, 7};
    float a[6];
    float b[6];
    float c[6];
    // MeanProduct of the normalised planes acts as a correlation: 1 for the ramp with itself, -1
    // with the mirrored ramp and exactly 0 against the flat plane.
    NormalizeToFloat(a, ramp, 6);
    NormalizeToFloat(b, inverse, 6);
    NormalizeToFloat(c, flat, 6);
    EXPECT_NEAR(MeanProduct(a, a, 6), 1.0f, 1e-5f);
    EXPECT_NEAR(MeanProduct(a, b, 6), -1.0f, 1e-5f);
    EXPECT_EQ(MeanProduct(a, c, 6), 0.0f);
}
