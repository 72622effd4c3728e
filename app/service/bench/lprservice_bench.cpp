// Full-HD frames pushed at 50 fps into one worker running the real library: frames processed per
// second, the dropped share, and the latency from push to result callback.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "eventlist.h"
#include "lprframe.h"
#include "lprservice.h"

using namespace Kesto::razovu;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr auto kFramePeriod = std::chrono::milliseconds(20);

std::vector<uint8_t> syntheticFrame()
{
    // 1920 x 1080 x 3 / 2 = 3,110,400 bytes, exactly RequiredSize for Full HD. The chroma stays at
    // 128, and only the luma plane gets the diagonal gradient.
    std::vector<uint8_t> frame(kWidth * kHeight * 3 / 2, 128);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            frame[static_cast<size_t>(y) * kWidth + x] = static_cast<uint8_t>((x * 7 + y * 13) & 0xff);
    return frame;
}

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // The index is share x count, capped at the last element, so 250 values give index 125 for the
    // median and 247 for 0.99. The vector is a copy, so sorting leaves the caller's unchanged.
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

void BM_PushFullHdAt50Fps(benchmark::State& state)
{
    const std::vector<uint8_t> frame = syntheticFrame();
    CLprZoneSettings zone;
    zone.zoneId = 0;
    zone.enabled = true;
    zone.roi = CLprPolygon(CLprRect(0, 0, kWidth - 1, kHeight - 1));
    const std::vector<CLprZoneSettings> zones{zone};

    std::mutex mutex;
    std::vector<double> latenciesMs;
    // Runs on the results thread and takes ownership, so it frees events and frame even when they
    // are null.
    auto callback = [&](CEventList* events, LprFrame* done, int, bool) {
        // The frame's time stamp carries its push time on the steady clock.
        const auto now = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch());
        if (done) {
            std::lock_guard lock(mutex);
            // The pushed stamp is a steady-clock microsecond count, so the difference divided by
            // 1000 is milliseconds.
            latenciesMs.push_back(static_cast<double>(now.count() - static_cast<int64_t>(done->timestampMs)) / 1000.0);
        }
        delete events;
        LprFrame::Release(done);
    };

    int pushed = 0;
    int accepted = 0;
    const int frames = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Built once per iteration, so its destructor stops the worker and results threads before
        // the counters are read.
        CLprService service(1, callback, 0, true);
        auto next = Clock::now();
        for (int i = 0; i < frames; ++i) {
            const auto stamp = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch());
            // False when the worker is still busy or its slot is full, which is what the dropped
            // share measures.
            accepted += service.PushFrame(0, frame.data(), static_cast<int>(frame.size()), kWidth, kHeight, 0, &zones,
                                          static_cast<uint64_t>(stamp.count()), false)
                            ? 1
                            : 0;
            ++pushed;
            next += kFramePeriod;
            // An absolute schedule keeps pushes on the 20 ms grid: a slow push shortens the next
            // sleep instead of shifting every later frame.
            std::this_thread::sleep_until(next);
        }
    }
    // Nominal duration, not measured: 250 frames x 0.020 s = 5 s per iteration.
    const double seconds = static_cast<double>(frames) * 0.020 * static_cast<double>(state.iterations());
    std::lock_guard lock(mutex);
    state.counters["processed_per_s"] = static_cast<double>(accepted) / seconds;
    state.counters["dropped_share"] = 1.0 - static_cast<double>(accepted) / pushed;
    // Only frames in which plates were found come back with a frame, so only they give a latency;
    // with none, both percentiles are 0.
    state.counters["latency_median_ms"] = percentile(latenciesMs, 0.5);
    state.counters["latency_p99_ms"] = percentile(latenciesMs, 0.99);
}

}  // namespace

BENCHMARK(BM_PushFullHdAt50Fps)->Arg(250)->Iterations(1)->Unit(benchmark::kMillisecond);
