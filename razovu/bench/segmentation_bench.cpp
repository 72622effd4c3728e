// The locally normalised darkness map of one plate picture, as the segmenters build it.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "image/segmentation.h"

namespace {

void BM_FastBinarizationPlate(benchmark::State& state) {
    constexpr int kWidth = 163;
    constexpr int kHeight = 43;
    constexpr int kRadius = 6;
    // 163 x 43 = 7009 random gray pixels, with a fixed seed so every run sees the same plate.
    std::vector<std::uint8_t> plate(kWidth * kHeight);
    std::mt19937 random(163);
    std::uniform_int_distribution<int> pixel(0, 255);
    for (auto& p : plate) {
        p = static_cast<std::uint8_t>(pixel(random));
    }
    // The output map has one float per pixel and is allocated once, outside the timed loop, so
    // only FastBinarization is measured.
    std::vector<float> map(plate.size());
    for (auto _ : state) {
        Kesto::razovu::math::FastBinarization(plate.data(), kWidth, kHeight, kRadius, map.data());
        benchmark::DoNotOptimize(map.data());
    }
}
BENCHMARK(BM_FastBinarizationPlate)->Unit(benchmark::kMicrosecond);

}  // namespace
