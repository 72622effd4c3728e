// Cost of scoring one window with the largest plate cascade stage (1079 features on 48 x 18).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "core/rcffilter.h"

namespace {

using Kesto::razovu::CRcfFilter;

// Width of the window and of each integral row; kWindow * kRows is the 864-cell picture that
// RandomIntegral builds.
constexpr int kWindow = 48;
constexpr int kRows = 18;
constexpr int kFeatures = 1079;

// A stage of random features inside the 48 x 18 window; the numbers only have to be plausible.
std::vector<std::uint8_t> RandomStage(std::mt19937& random) {
    std::vector<std::uint8_t> blob;
    // Appends the raw bytes of any value at the blob's end, so the order of the put calls is the
    // byte layout LoadFromBlob reads.
    const auto put = [&blob](const auto value) {
        const std::size_t offset = blob.size();
        blob.resize(offset + sizeof value);
        std::memcpy(blob.data() + offset, &value, sizeof value);
    };
    // Writes left and top, then right in left+1..min(48, left+maxWidth) and bottom in
    // top+1..min(18, top+maxHeight), so each rectangle is non-empty and inside the window; for
    // example, left 40 with maxWidth 16 caps right at 48.
    const auto rect = [&](int maxWidth, int maxHeight) {
        const int left = std::uniform_int_distribution<int>(0, kWindow - 2)(random);
        const int top = std::uniform_int_distribution<int>(0, kRows - 2)(random);
        put(left);
        put(top);
        put(std::uniform_int_distribution<int>(left + 1, std::min(kWindow, left + maxWidth))(random));
        put(std::uniform_int_distribution<int>(top + 1, std::min(kRows, top + maxHeight))(random));
    };
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    // Header fields come in this order: kind tag, feature count, window width and a zero double;
    // each feature then adds two rectangles and three doubles.
    put(CRcfFilter::kRcfKind);
    put(kFeatures);
    put(kWindow);
    put(0.0);
    for (int i = 0; i < kFeatures; ++i) {
        rect(16, 8);
        rect(24, 12);
        put(unit(random) * 0.2);
        put(unit(random) < 0.0 ? -1.0 : 1.0);
        put(unit(random));
    }
    return blob;
}

// Inclusive integral of a random 48 x 18 picture and its zero cell.
std::vector<std::int32_t> RandomIntegral(std::mt19937& random) {
    std::vector<std::int32_t> cells(kWindow * kRows + 1, 0);
    std::uniform_int_distribution<int> pixel(0, 255);
    for (int y = 0; y < kRows; ++y) {
        std::int32_t row = 0;
        for (int x = 0; x < kWindow; ++x) {
            row += pixel(random);
            // The running row sum plus the cell above gives cell (x, y) the sum of every pixel at
            // or left of x and at or above y; the largest total, 255 * 864 = 220320, fits in
            // int32.
            cells[y * kWindow + x] = row + (y > 0 ? cells[(y - 1) * kWindow + x] : 0);
        }
    }
    return cells;
}

void BM_GetWeightLargestStage(benchmark::State& state) {
    // A fixed seed makes every run score the same stage against the same picture.
    std::mt19937 random(1079);
    CRcfFilter filter;
    if (!filter.LoadFromBlob(RandomStage(random)) ||
        !filter.SetWindowSize(kWindow, kWindow, kWindow * kRows)) {
        // Marks the run as failed instead of timing a filter that did not load.
        state.SkipWithError("stage did not load");
        return;
    }
    const auto integral = RandomIntegral(random);
    for (auto _ : state) {
        // Keeps the weight alive so the scoring call is not optimised out of the loop.
        benchmark::DoNotOptimize(filter.GetWeight(integral.data()));
    }
    // Time per feature, printed with its unit.
    state.counters["per_feature"] = benchmark::Counter(
        kFeatures, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GetWeightLargestStage);

}  // namespace
