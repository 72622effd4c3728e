#include <gtest/gtest.h>

#include <set>

#include "core/lprlocation.h"
#include "synth/platetext.h"

namespace Kesto::tools {
namespace {

// Every format of both country sets yields texts that its own checks accept, laid out in the
// rows its gaps describe.
TEST(PlateTextGenerator, EveryFormatYieldsTextsItsChecksAccept)
{
    const CPlateTextGenerator generator(razovu::kLocationLprEu);
    CSeededRandom random(42);
    std::vector<const razovu::CPlateFormat*> refused;
    for (const auto& format : generator.Formats()) {
        for (int sample = 0; sample < 5; ++sample) {
            const std::optional<SPlateText> plate = generator.GenerateFor(*format, random);
            if (!plate) {
                refused.push_back(format.get());
                break;
            }
            ASSERT_EQ(plate->text.size(), format->GetSegments().size()) << format->GetName();
            EXPECT_TRUE(razovu::CheckAlphabet(*format, plate->text)) << format->GetName() << " " << plate->text;
            EXPECT_TRUE(format->CheckSemantics(plate->text)) << format->GetName() << " " << plate->text;
            EXPECT_EQ(plate->rows, IsTwoRowFormat(*format) ? 2 : 1) << format->GetName();
            EXPECT_EQ(plate->country, CountryOfFormat(format->GetName()));
            for (char symbol : plate->text)
                EXPECT_TRUE(razovu::AlphabetFull.find(symbol) != std::string_view::npos) << plate->text;
        }
    }
    // The Spanish check wants at least seven symbols and the first digit within the first four
    // positions, so these layouts accept no text at all; every other format must yield texts.
    const std::set<std::string> impossible = {"ESP_X_0000_X", "ESP_X_X__0000_SQRT", "ESP_XX_XX__0000_SQRT"};
    std::set<std::string> refusedNames;
    for (const razovu::CPlateFormat* format : refused)
        refusedNames.insert(format->GetName());
    EXPECT_EQ(refusedNames, impossible);
}

TEST(PlateTextGenerator, SameSeedSameTextsAndBothRowKindsAppear)
{
    const CPlateTextGenerator generator(razovu::kLocationQstEu);
    CSeededRandom first(7);
    CSeededRandom second(7);
    std::set<int> rows;
    std::set<std::string> countries;
    for (int i = 0; i < 200; ++i) {
        const SPlateText a = generator.Generate(first, 0.3);
        const SPlateText b = generator.Generate(second, 0.3);
        ASSERT_EQ(a.text, b.text);
        ASSERT_EQ(a.formatName, b.formatName);
        rows.insert(a.rows);
        countries.insert(a.country);
    }
    EXPECT_EQ(rows, (std::set<int>{1, 2}));
    // The European location draws only European countries, and many of them.
    EXPECT_EQ(countries.count("UKR"), 0u);
    EXPECT_GT(countries.size(), 20u);
}

}  // namespace
}  // namespace Kesto::tools
