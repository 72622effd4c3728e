// What one full-HD frame costs on the result road: I420 to RGB (every frame with a result), RGB to JPEG
// at the history's quality 50, I420 to RGBA and back (the channel preview), and the plate crop as BMP.
#include <benchmark/benchmark.h>

#include <vector>

#include "imageconvert.h"

namespace {

// Full-HD frame size; the crop size is the plate picture's.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kHistoryJpegQuality = 50;
constexpr int kCropWidth = 240;
constexpr int kCropHeight = 60;

std::vector<uint8_t> SyntheticI420()
{
    // Every byte starts at 128; the loop then overwrites only the luma plane, the first width x
    // height bytes.
    std::vector<uint8_t> frame(I420BufferSize(kWidth, kHeight), 128);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            frame[static_cast<size_t>(y) * kWidth + x] = static_cast<uint8_t>((x * 7 + y * 13) & 0xff);
    return frame;
}

std::vector<uint8_t> SyntheticRgb(int width, int height)
{
    const std::vector<uint8_t> i420 = SyntheticI420();
    std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
    ConvertI420ToRgb(i420.data(), i420.size(), kWidth, kHeight, rgb.data());
    // A smaller size keeps only the first width x height x 3 bytes of the full-frame RGB, e.g. 240
    // x 60 keeps 43200.
    rgb.resize(static_cast<size_t>(width) * height * 3);
    return rgb;
}

void BM_I420ToRgb(benchmark::State& state)
{
    const std::vector<uint8_t> i420 = SyntheticI420();
    // The output buffer is allocated once and reused by every iteration.
    std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(ConvertI420ToRgb(i420.data(), i420.size(), kWidth, kHeight, rgb.data()));
}
BENCHMARK(BM_I420ToRgb)->Unit(benchmark::kMillisecond);

void BM_I420ToRgbaAndBack(benchmark::State& state)
{
    std::vector<uint8_t> i420 = SyntheticI420();
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ConvertI420ToRgba(i420.data(), i420.size(), kWidth, kHeight, rgba.data()));
        // Converting back writes into the input frame, so each iteration starts from the previous
        // round trip's result.
        benchmark::DoNotOptimize(ConvertRgbaToI420(rgba.data(), kWidth, kHeight, i420.data(), i420.size()));
    }
}
BENCHMARK(BM_I420ToRgbaAndBack)->Unit(benchmark::kMillisecond);

void BM_RgbToJpeg(benchmark::State& state)
{
    const std::vector<uint8_t> rgb = SyntheticRgb(kWidth, kHeight);
    std::vector<uint8_t> jpeg;
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeRgbToJpeg(rgb.data(), kWidth, kHeight, kHistoryJpegQuality, jpeg));
    // Records the size of the last JPEG encoded.
    state.counters["bytes"] = static_cast<double>(jpeg.size());
}
BENCHMARK(BM_RgbToJpeg)->Unit(benchmark::kMillisecond);

void BM_PlateCropToBmp(benchmark::State& state)
{
    const std::vector<uint8_t> rgb = SyntheticRgb(kCropWidth, kCropHeight);
    std::vector<uint8_t> bmp;
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeRgbToBmp(rgb.data(), kCropWidth, kCropHeight, bmp));
}
// Microseconds, since a 240 x 60 crop encodes far faster than a full frame.
BENCHMARK(BM_PlateCropToBmp)->Unit(benchmark::kMicrosecond);

}  // namespace
