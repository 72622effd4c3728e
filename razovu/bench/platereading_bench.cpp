// Reading one prepared 163 x 43 plate of 8 symbols with each recogniser, slant correction on,
// with 36 symbol filters of trained-model size (58 to 473 features each).
#include <benchmark/benchmark.h>

#include "core/lprlocation.h"
#include "read/vdrecognition19.h"
#include "read/vdrecognition29.h"
#include "tests/symbolglyphs.h"

namespace {

using namespace Kesto::razovu;

constexpr int kFewestFeatures = 58;
constexpr int kMostFeatures = 473;

// Spreads the filter sizes evenly over the trained range; the extra features never vote, so
// every one of them is evaluated on every candidate.
int ExtraFeatures(int symbolIndex) {
    const int target = kFewestFeatures + symbolIndex * (kMostFeatures - kFewestFeatures) / (math::kTemplateCount - 1);
    return target - static_cast<int>(test::GlyphFeatures(test::kAllSymbols[static_cast<std::size_t>(symbolIndex)]).size());
}

template <typename Recognizer, typename... Settings>
void ReadPlate(benchmark::State& state, Settings... settings) {
    const test::GlyphModels models(ExtraFeatures);
    CLprLogSink quiet(0);
    Recognizer recognizer(kLocationQstEu, &quiet, nullptr, nullptr, settings..., models.Table());
    CLprPlateResult plate;
    plate.plateImage = test::DrawPlate("AB123CDE");
    for (auto _ : state) {
        if (recognizer.RecognizePlate(plate) != kLprNoError || plate.text != "AB123CDE") {
            state.SkipWithError("plate not read");
            break;
        }
        benchmark::DoNotOptimize(plate.symbols.data());
    }
}

void BM_Recognition29(benchmark::State& state) { ReadPlate<math::CVDRecognition29>(state, math::CVDRecognition29Settings()); }
void BM_Recognition19(benchmark::State& state) { ReadPlate<math::CVDRecognition19>(state, true); }

BENCHMARK(BM_Recognition29)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recognition19)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
