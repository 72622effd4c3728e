// Image work done once per frame (full-HD resize to half size) and once per plate (the
// segmenters' darkness map of a 163 x 43 plate picture).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "image/imagetoolbox.h"
#include "image/segmentation.h"

namespace {

// Noise: the cost of these functions does not depend on the picture's content.
std::vector<std::uint8_t> RandomPixels(int width, int height, unsigned seed) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pixel(0, 255);
    for (auto& p : pixels) {
        p = static_cast<std::uint8_t>(pixel(random));
    }
    return pixels;
}

void BM_ResizeFullHdToHalf(benchmark::State& state) {
    constexpr int kWidth = 1920;
    constexpr int kHeight = 1080;
    auto pixels = RandomPixels(kWidth, kHeight, 7);
    const Kesto::razovu::CLprImage frame(pixels.data(), nullptr, kWidth, kHeight, kWidth, 0, 0, false, false, 3,
                                         3);
    for (auto _ : state) {
        auto half = Kesto::razovu::math::ResizeGrayImage(frame, kWidth / 2, kHeight / 2);
        benchmark::DoNotOptimize(half->plane0);
    }
}
BENCHMARK(BM_ResizeFullHdToHalf)->Unit(benchmark::kMillisecond);

void BM_FastBinarizationPlate(benchmark::State& state) {
    constexpr int kWidth = 163;
    constexpr int kHeight = 43;
    constexpr int kRadius = 6;
    const auto plate = RandomPixels(kWidth, kHeight, 163);
    std::vector<float> map(plate.size());
    for (auto _ : state) {
        Kesto::razovu::math::FastBinarization(plate.data(), kWidth, kHeight, kRadius, map.data());
        benchmark::DoNotOptimize(map.data());
    }
}
BENCHMARK(BM_FastBinarizationPlate)->Unit(benchmark::kMicrosecond);

}  // namespace
