#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/lprlocation.h"
#include "country/simplesemantics.h"
#include "recordingsink.h"

using namespace Kesto::razovu;
using namespace Kesto::razovu::math;
using Kesto::razovu::test::RecordingSink;

namespace {

constexpr const char* kLoadLine = "Kesto::razovu::math::CSimpleSemantics::LoadModelCommonFromStorage - Read  ";

// A reading of `text`; a blank in `layout` widens the step before the next symbol into a gap.
// Letters are sure letters and digits sure digits unless told otherwise.
CLprPlateResult Reading(const std::string& text, const std::string& layout) {
    CLprPlateResult plate;
    plate.text = text;
    plate.rawText = text;
    int left = 0;
    std::size_t k = 0;
    for (const char c : layout) {
        if (c == ' ') {
            left += 10;
            continue;
        }
        CLprSymbol symbol;
        symbol.symbol = text[k++];
        symbol.rect = CLprRect(left, 0, left + 10, 20);
        const bool digit = symbol.symbol >= '0' && symbol.symbol <= '9';
        symbol.confidence = 0.9f;
        symbol.secondSymbol = digit ? 'B' : symbol.symbol;
        symbol.secondConfidence = digit ? 0.1f : 0.9f;
        symbol.thirdSymbol = digit ? symbol.symbol : '8';
        symbol.thirdConfidence = digit ? 0.9f : 0.1f;
        plate.symbols.push_back(symbol);
        left += 12;
    }
    return plate;
}

}  // namespace

TEST(SimpleSemanticsTest, ModelTableFollowsTheLocation) {
    for (const auto& [location, count] : {std::pair{0, "096"}, {1, "008"}, {2, "236"}, {5, "236"}, {7, "236"}}) {
        RecordingSink sink;
        const CSimpleSemantics semantics(location, &sink);
        EXPECT_TRUE(sink.ContainsPart(kLoadLine + std::string(count) + " models")) << location;
        EXPECT_EQ(sink.origins.back().module, kModuleSemantics);
    }
}

TEST(SimpleSemanticsTest, ModelTextsBecomeBoundedRecords) {
    const SemanticsModel german = MakeSemanticsModel("DE_lll_ll_nnn");
    EXPECT_STREQ(german.country, "DE");
    EXPECT_STREQ(german.pattern, "lll_ll_nnn");
    EXPECT_EQ(german.length, 10);
    EXPECT_EQ(german.symbols, 8);
    const SemanticsModel russian = MakeSemanticsModel("RUS_lnnnllnn");
    EXPECT_STREQ(russian.country, "RUS");
    EXPECT_EQ(russian.length, 8);
    EXPECT_EQ(russian.symbols, 8);
    // Fields too small for the text keep what fits and stay terminated.
    const SemanticsModel oversized = MakeSemanticsModel("ABCDE_lllllllllllllll_nnnnnnnnnnnnnn");
    EXPECT_STREQ(oversized.country, "ABC");
    EXPECT_EQ(std::strlen(oversized.pattern), SemanticsModel::kPatternSize - 1);
    EXPECT_EQ(oversized.length, 19);
    EXPECT_EQ(oversized.symbols, 18);
}

TEST(SimpleSemanticsTest, GapsWeighAgainstTheModel) {
    const SemanticsModel gapless = MakeSemanticsModel("XX_llnn");
    const SemanticsModel gapped = MakeSemanticsModel("XX_ll_nn");
    // A gap the model lacks costs 0.07 and the symbols after it still line up.
    EXPECT_FLOAT_EQ(ScoreModel("ll_nn", {1, 1, 1, 1, 1}, gapless), 4.0f - 0.07f);
    EXPECT_FLOAT_EQ(ScoreModel("llnn", {1, 1, 1, 1}, gapped), 4.0f - 0.07f);
    // A shared gap gains 0.07; the model then stays on its gap for the next comparison.
    EXPECT_FLOAT_EQ(ScoreModel("ll_nn", {1, 1, 1, 0.75f, 1}, gapped), 2.0f + 0.07f + 0.25f + 1.0f);
    EXPECT_EQ(ScoreModel("lll", {1, 1, 1}, gapped), -1.0f);
}

TEST(SimpleSemanticsTest, BestModelAndUnknownReadings) {
    RecordingSink sink;
    CSimpleSemantics semantics(0, &sink);
    CLprPlateResult polish = Reading("ABC12345", "ABC 12345");
    EXPECT_GE(semantics.SimpleSemantec(polish), 0);
    EXPECT_EQ(semantics.ApproximateTextByModel(polish), kLprNoError);
    EXPECT_TRUE(sink.ContainsPart("best index for <lll_nnnnn> is "));

    for (const std::string text : {"A", "ABCDEFGHIJKLM"}) {
        CLprPlateResult plate = Reading(text, text);
        EXPECT_EQ(semantics.SimpleSemantec(plate), -1);
        EXPECT_EQ(semantics.ApproximateTextByModel(plate), kLprNoError);
        EXPECT_TRUE(sink.ContainsPart("CSimpleSemantics::ApproximateTextByModel - Unknown model -01 for <" + text + ">"));
    }
}

TEST(SimpleSemanticsTest, AtMostOneSymbolIsReplaced) {
    RecordingSink sink;
    CSimpleSemantics semantics(kLocationQstRus, &sink);
    // Evenly spaced, so "RUS_lnnnllnn" fits best; `misread` positions are letters that the
    // recogniser nearly read as the digit of "A123BC77".
    const auto misread = [](const std::string& text, std::initializer_list<std::size_t> positions) {
        CLprPlateResult plate = Reading(text, text);
        for (const std::size_t i : positions) {
            plate.symbols[i].thirdSymbol = plate.text[i] == 'O' ? '0' : "A123BC77"[i];
            plate.symbols[i].thirdConfidence = 0.85f;
        }
        return plate;
    };
    struct Case {
        CLprPlateResult plate;
        const char* text;
    };
    Case cases[] = {
        {misread("A12BBC77", {3}), "A123BC77"},
        {misread("AI2BBC77", {1, 3}), "AI2BBC77"},  // two changes: none is made
        {misread("AO2BBC77", {1, 3}), "A023BC77"},  // "O" to "0" is made and does not count
    };
    for (Case& c : cases) {
        EXPECT_EQ(semantics.ApproximateTextByModel(c.plate), kLprNoError);
        EXPECT_EQ(c.plate.text, c.text);
        EXPECT_TRUE(sink.ContainsPart("standart <lnnnllnn>, country <RUS>"));
    }
    EXPECT_EQ(cases[0].plate.symbols[3].confidence, 0.85f);
}
