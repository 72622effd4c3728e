// Resizing a full-HD grey frame to half size by area averaging.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "image/imagetoolbox.h"

namespace {

// The seed is fixed at 7, so every run resizes the same pixels.
void BM_ResizeFullHdToHalf(benchmark::State& state) {
    constexpr int kWidth = 1920;
    constexpr int kHeight = 1080;
    // One byte per pixel, with no padding between rows, which matches the stride of kWidth given
    // to the image below.
    std::vector<std::uint8_t> pixels(kWidth * kHeight);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pixel(0, 255);
    for (auto& p : pixels) {
        p = static_cast<std::uint8_t>(pixel(random));
    }
    const Kesto::razovu::CLprImage frame(pixels.data(), nullptr, kWidth, kHeight, kWidth, 0, 0, false, false,
                                         3, 3);
    for (auto _ : state) {
        auto half = Kesto::razovu::math::ResizeGrayImage(frame, kWidth / 2, kHeight / 2);
        // DoNotOptimize on the result's plane keeps the resize from being removed as unused.
        benchmark::DoNotOptimize(half->plane0);
    }
}
BENCHMARK(BM_ResizeFullHdToHalf)->Unit(benchmark::kMillisecond);

}  // namespace
