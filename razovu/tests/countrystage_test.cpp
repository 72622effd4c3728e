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
#include "read/vdrecognition29.h"
#include "recordingsink.h"
#include "symbolglyphs.h"
#include "tempfolder.h"
#include "testengines.h"
#include "testfonts.h"

using namespace Kesto::razovu;
using Kesto::razovu::service::CLprPrivateFactory;
using Kesto::razovu::test::RecordingSink;

namespace {

// Cuts nothing from the frame: the plate picture is `text` drawn in the reader test glyphs.
class DrawingPreparator : public ILprPreparator {
public:
    explicit DrawingPreparator(std::string text) : text_(std::move(text)) {}

    LprResult PreparePlate(CLprPlateResult& plate, const CLprImage&) override {
        plate.cutRect = plate.plateRect;
        plate.plateImage = test::DrawPlate(text_);
        return kLprNoError;
    }

private:
    std::string text_;
};

// A font of the reader test glyphs: each glyph's ink box with a pixel of plate around it,
// resampled to the font's glyph size.
std::vector<std::uint8_t> DrawnFontBlob(std::string_view alphabet) {
    std::vector<std::uint8_t> blob = test::FontBlob("");
    const std::int32_t count = static_cast<std::int32_t>(alphabet.size());
    std::memcpy(blob.data(), &count, sizeof(count));
    for (const char symbol : alphabet) {
        const int width = test::InkWidth(symbol) + 2;
        const int height = test::kGlyphHeight + 2;
        auto picture = CLprImage::CreateGray(width, height);
        std::memset(picture->plane0, test::kPlateGrey, static_cast<std::size_t>(width) * height);
        test::DrawGlyph(*picture, symbol, 1, 1);
        std::vector<std::uint8_t> glyph(test::kFontGlyphWidth * test::kFontGlyphHeight);
        math::ResizeGrayBuffer(glyph.data(), test::kFontGlyphWidth, test::kFontGlyphHeight, picture->plane0, width,
                               height);
        blob.insert(blob.end(), glyph.begin(), glyph.end());
    }
    return blob;
}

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

TEST(CountryStageTest, DrawnPlateIsReadAndNamedEndToEnd) {
    // "ABC 123" fits the three-letter, three-digit formats of several countries. The Swedish
    // font holds the reader's own glyphs and every other country unrelated ones, so the font
    // sums decide.
    test::FontFiles fonts = test::FontFiles::AllCountries("SWE");
    for (const math::CountryFont& font : math::CountryFontTable()) {
        if (std::string(font.code) == "SWE") {
            fonts.Add(font.file, DrawnFontBlob(font.alphabet));
        }
    }
    const test::GlyphModels models;
    RecordingSink sink;
    CLprEngines engines;
    engines.autoRoi = std::make_unique<test::WholeZoneAutoRoi>();
    engines.detector = std::make_unique<CFakeDetector>(&sink);
    engines.preparator = std::make_unique<DrawingPreparator>("ABC 123");
    engines.recognizer = std::make_unique<math::CVDRecognition29>(kLocationQstEu, &sink, nullptr, nullptr,
                                                                  math::CVDRecognition29Settings(), models.Table());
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
    EXPECT_GT(plate.fontWeight, 0.5f);
    EXPECT_TRUE(sink.ContainsPart("Strict check chains for ABC123"));
    EXPECT_TRUE(sink.ContainsPart("Chain #1 "));  // other countries' formats were accepted too
    processor.ReleaseResults(&results);
}
