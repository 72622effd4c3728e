// Cost of the country stage for one plate: every chain of the European location checked,
// the accepted ones scored against their fonts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/lprlocation.h"
#include "country/markovcountrydetector.h"
#include "../tests/testfonts.h"

namespace {

using namespace Kesto::razovu;

// "ABC 123", evenly spaced with a gap after the letters, painted in the Swedish test glyphs.
CLprPlateResult SwedishPlate() {
    const std::string text = "ABC123";
    std::vector<CLprRect> boxes;
    int left = 10;
    for (std::size_t i = 0; i < text.size(); ++i) {
        left += i == 0 ? 0 : (i == 3 ? 22 : 14);
        boxes.emplace_back(left, 5, left + test::kFontGlyphWidth, 5 + test::kFontGlyphHeight);
    }
    CLprPlateResult plate;
    plate.plateImage = test::PaintPlate(185, 37, text, boxes, test::CountryStyle("SWE"));
    plate.text = text;
    plate.rawText = text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        CLprSymbol symbol;
        symbol.symbol = text[i];
        symbol.confidence = 0.9f;
        symbol.rect = boxes[i];
        plate.symbols.push_back(symbol);
    }
    return plate;
}

void BM_DetectCountry(benchmark::State& state) {
    const test::FontFiles fonts = test::FontFiles::AllCountries();
    CLprLogSink sink;
    sink.SetEnabled(false);
    math::CMarkovCountryDetector detector(&sink, kLocationQstEu, true, false, true, true, fonts.Entries());
    const CLprPlateResult reading = SwedishPlate();
    for (auto _ : state) {
        CLprPlateResult plate = reading;
        CCountryChains chains;
        detector.DetectCountry(plate, chains);
        benchmark::DoNotOptimize(plate.fontWeight);
    }
}
BENCHMARK(BM_DetectCountry)->Unit(benchmark::kMicrosecond);

}  // namespace
