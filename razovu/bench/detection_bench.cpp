// Region of interest and detection on a full-HD frame with two plates, one zone over the frame,
// the settings of an absent "global.conf" (the defaults). The label shows the per-stage split the
// library logs for the last frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/lprprivatefactory.h"
#include "core/lprsyncframeprocessor.h"
#include "detect/vdfilterdetector.h"
#include "tests/syntheticplates.h"
#include "tests/testcascades.h"

namespace {

using namespace Kesto::razovu;

// Keeps the timing lines of the region finder and the detector.
class TimingSink : public CLprLogSink {
public:
    TimingSink() : CLprLogSink(kLevelDetail) {}
    // Keeps the last line that holds each key and drops the line's final character. Each later
    // line overwrites the one before, so after the run the strings hold the last frame's lines.
    void Log(int, int, const char* line) override {
        const std::string text(line);
        for (const char* key : {"{IntegralImage=", "{VDFilter="}) {
            if (text.find(key) != std::string::npos) {
                (std::string(key) == "{VDFilter=" ? detector : finder) = text.substr(0, text.size() - 1);
            }
        }
    }
    std::string finder;
    std::string detector;
};

test::SyntheticFrame FullHdFrame() {
    test::SyntheticFrame frame(1920, 1080, 21);
    frame.Draw({600, 700, 200, 43, 0.03});
    frame.Draw({1400, 400, 260, 56, -0.05});
    return frame;
}

// A factory over a folder without "global.conf": every setting at its default.
std::unique_ptr<service::CLprPrivateFactory> DefaultFactory(CLprLogSink* sink) {
    // Being static, the string outlives this function, and the factory is handed its address.
    static const std::string kNoFolder = "/nonexistent-marquell-bench/";
    auto factory = std::make_unique<service::CLprPrivateFactory>(sink, &kNoFolder);
    factory->SetLocation(kLocationQstEu);
    return factory;
}

// Gives the tail of the line from the key onward, or an empty string when the key is absent. For
// example, "x {ImageResize=3}" split at "{ImageResize=" gives "{ImageResize=3}".
std::string Split(const std::string& line, const char* from) {
    const size_t at = line.find(from);
    return at == std::string::npos ? std::string() : line.substr(at);
}

void BM_RegionOfInterestFullHd(benchmark::State& state) {
    const test::SyntheticFrame frame = FullHdFrame();
    TimingSink sink;
    const auto autoRoi = DefaultFactory(&sink)->CreateAutoRoi();
    const CLprZoneSettings zone = test::WholeFrameZone(frame.Image());
    size_t candidates = 0;
    for (auto _ : state) {
        std::vector<CLprRect> regions;
        std::vector<CLprRoiCandidate> found;
        uint64_t ms = 0;
        autoRoi->ScanImage(zone, frame.Image(), regions, found, ms);
        // Only the count from the last iteration is reported as the counter.
        candidates = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["candidates"] = static_cast<double>(candidates);
    state.SetLabel(Split(sink.finder, "{ImageResize="));
}
BENCHMARK(BM_RegionOfInterestFullHd)->Unit(benchmark::kMillisecond);

void BM_DetectionPathFullHd(benchmark::State& state) {
    const test::SyntheticFrame frame = FullHdFrame();
    TimingSink sink;
    const auto factory = DefaultFactory(&sink);
    const test::TestCascades cascades;
    const auto table = cascades.Table();
    CLprEngines engines;
    engines.autoRoi = factory->CreateAutoRoi();
    // The detector is built from the test cascade table, not by the factory.
    engines.detector = std::make_unique<math::CVDFilterDetector>(&sink, nullptr, false, table);
    // The processor takes the engines by move, so the engines object must not be used after this
    // line.
    CLprSyncFrameProcessor processor(&sink, nullptr, std::move(engines), factory->GetLocation(),
                                     CLprFrameSwitches::FromSettings(factory->GetSettings()));
    const std::vector<CLprZoneSettings> zones = {test::WholeFrameZone(frame.Image())};
    size_t plates = 0;
    for (auto _ : state) {
        CLprResultList results;
        processor.ProcessFrame(&results, true, &zones, 0, &frame.Image());
        // The plates counter reports the result count of the last frame.
        plates = results.size();
    }
    state.counters["plates"] = static_cast<double>(plates);
    // The detector key here has no "=", so the label part starts at "{VDFilter" itself.
    state.SetLabel(Split(sink.finder, "{ImageResize=") + " | " + Split(sink.detector, "{VDFilter"));
}
BENCHMARK(BM_DetectionPathFullHd)->Unit(benchmark::kMillisecond);

}  // namespace
