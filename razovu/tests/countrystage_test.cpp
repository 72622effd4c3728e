#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/lprlocation.h"
#include "core/lprprivatefactory.h"
#include "core/lprsyncframeprocessor.h"
#include "country/markovcountrydetector.h"
#include "country/nullcountrydetector.h"
#include "country/simplesemantics.h"
#include "detect/fakedetector.h"
#include "recordingsink.h"
#include "tempfolder.h"
#include "testengines.h"
#include "testfonts.h"

using namespace Kesto::razovu;
using Kesto::razovu::service::CLprPrivateFactory;
using Kesto::razovu::test::RecordingSink;

namespace {

// Reads the plate as `text`, painted in `country`'s test glyphs at evenly spaced boxes with a
// wider gap before `gapBefore`.
class PaintingRecognizer : public ILprRecognizer {
public:
    PaintingRecognizer(std::string text, std::string country, std::size_t gapBefore)
        : text_(std::move(text)), country_(std::move(country)), gapBefore_(gapBefore) {}

    LprResult RecognizePlate(CLprPlateResult& plate) override {
        std::vector<CLprRect> boxes;
        int left = 10;
        for (std::size_t i = 0; i < text_.size(); ++i) {
            left += i == 0 ? 0 : (i == gapBefore_ ? 22 : 14);
            boxes.emplace_back(left, 5, left + test::kGlyphWidth, 5 + test::kGlyphHeight);
        }
        plate.plateImage = test::PaintPlate(plate.cutRect.Width(), plate.cutRect.Height(), text_, boxes,
                                            test::CountryStyle(country_));
        plate.text = text_;
        plate.rawText = text_;
        plate.symbols.clear();
        for (std::size_t i = 0; i < text_.size(); ++i) {
            CLprSymbol symbol;
            symbol.symbol = text_[i];
            symbol.confidence = 0.9f;
            symbol.rect = boxes[i];
            plate.symbols.push_back(symbol);
        }
        return kLprNoError;
    }

private:
    std::string text_;
    std::string country_;
    std::size_t gapBefore_;
};

}  // namespace

TEST(CountryStageTest, FactoryMakesTheCountryEnginesTheSettingsAskFor) {
    const test::TempFolder folder("razovu_country_factory");
    const std::string directory = folder.Directory();
    RecordingSink sink;
    struct Case {
        const char* conf;
        bool semantics;
        bool training;
    };
    for (const Case& c : {Case{"", false, false}, Case{"DoSemantics 1\nCountryDetector.IsTrainingEnabled 1\n", true, true}}) {
        std::ofstream(folder.Path() / "global.conf") << c.conf;
        CLprPrivateFactory factory(&sink, &directory);
        factory.SetLocation(kLocationQstRus);
        const auto semantics = factory.CreateSemantics();
        EXPECT_EQ(dynamic_cast<math::CSimpleSemantics*>(semantics.get()) != nullptr, c.semantics);
        const auto country = factory.CreateCountryDetector();
        EXPECT_EQ(dynamic_cast<CNullCountryDetector*>(country.get()) != nullptr, c.training);
        EXPECT_EQ(dynamic_cast<math::CMarkovCountryDetector*>(country.get()) != nullptr, !c.training);
    }
    EXPECT_TRUE(sink.ContainsPart("CSimpleSemantics::LoadModelCommonFromStorage - Read  008 models"));
}

TEST(CountryStageTest, ProcessFrameNamesThePlateFormatCountryAndFontWeight) {
    // "ABC 123" fits the three-letter, three-digit formats of several countries; the glyphs
    // are those of the Swedish test font, so its font sum decides.
    const test::FontFiles fonts = test::FontFiles::AllCountries();
    RecordingSink sink;
    CLprEngines engines;
    engines.autoRoi = std::make_unique<test::WholeZoneAutoRoi>();
    engines.detector = std::make_unique<CFakeDetector>(&sink);
    engines.preparator = std::make_unique<test::ScriptedPreparator>();
    engines.recognizer = std::make_unique<PaintingRecognizer>("ABC123", "SWE", 3);
    engines.countryDetector = std::make_unique<math::CMarkovCountryDetector>(&sink, kLocationQstEu, true, false, true,
                                                                             true, fonts.Entries());
    CLprSyncFrameProcessor processor(&sink, nullptr, std::move(engines), kLocationQstEu, CLprFrameSwitches());

    CLprZoneSettings zone;
    zone.zoneId = 1;
    zone.enabled = true;
    zone.roi = CLprPolygon(CLprRect(0, 0, 639, 479));
    zone.minPlateWidth = 130;
    zone.maxPlateWidth = 500;
    const std::vector<CLprZoneSettings> zones = {zone};
    const auto frame = CLprImage::CreateGray(640, 480);
    CLprResultList results;
    ASSERT_EQ(processor.ProcessFrame(&results, false, &zones, 1000, frame.get()), kLprNoError);

    ASSERT_EQ(results.size(), 1u);
    const CLprPlateResult& plate = results.front();
    EXPECT_EQ(plate.text, "ABC123");
    EXPECT_EQ(plate.standard, "SWE_XXX_000");
    EXPECT_EQ(plate.countries, "SWE");
    EXPECT_GT(plate.fontWeight, 0.6f);
    EXPECT_TRUE(sink.ContainsPart("Strict check chains for ABC123"));
    EXPECT_TRUE(sink.ContainsPart("Chain #1 "));  // other countries' formats were accepted too
    processor.ReleaseResults(&results);
}
