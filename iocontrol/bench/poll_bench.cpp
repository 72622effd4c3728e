// Cost of polling one controller: status requests per second and the CPU share of its worker
// thread, against the fake controller on 127.0.0.1. The fake's own CPU is taken out of the
// process total; the benchmark's thread only sleeps meanwhile.

#include <benchmark/benchmark.h>

#include <ctime>
#include <thread>

#include "fakecontroller.h"
#include "ieventssource.h"
#include "relvane.h"

namespace {

using Kesto::iocontrol::test::FakeController;

// Length of the single measured window; rates and CPU share are averages over it.
constexpr auto kWindow = std::chrono::seconds(3);

// Accepts and drops every event, so event handling adds nothing to the worker's measured cost.
class DiscardingSink : public IEventsSource {
public:
    bool PostEvent(CEvent*) override { return true; }
    void Clear() override {}
    void processEvents(bool) override {}
};

// CPU time of every thread in the process together, in nanoseconds.
std::chrono::nanoseconds processCpuTime()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

void BM_PollOneController(benchmark::State& state)
{
    FakeController controller;
    DiscardingSink sink;
    Relvane driver(&sink);
    if (!driver.addDevice("127.0.0.1", controller.port(), nullptr, nullptr, false, nullptr)) {
        state.SkipWithError("fake controller not reachable");
        return;
    }
    // With Iterations(1) this body runs once.
    for (auto _ : state) {
        const size_t requestsBefore = controller.statusRequestCount();
        const auto fakeBefore = controller.answeringCpuTime();
        const auto cpuBefore = processCpuTime();
        const auto started = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(kWindow);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
        // For example, 0.09 s of process CPU with 0.03 s spent answering leaves 0.06 s, which over
        // a 3 s window is 2 percent.
        const auto workerCpu = (processCpuTime() - cpuBefore) - (controller.answeringCpuTime() - fakeBefore);
        const double requests = static_cast<double>(controller.statusRequestCount() - requestsBefore);
        // With manual time, the reported iteration time is this measured wall window.
        state.SetIterationTime(wall.count());
        state.counters["requests_per_s"] = requests / wall.count();
        state.counters["worker_cpu_percent"] =
            100.0 * std::chrono::duration<double>(workerCpu).count() / wall.count();
        state.counters["connections"] = static_cast<double>(controller.acceptedConnections());
        // Zero requests give 0 instead of a division by zero.
        state.counters["cpu_us_per_request"] =
            requests > 0 ? 1e6 * std::chrono::duration<double>(workerCpu).count() / requests : 0.0;
    }
}
// One iteration suffices because each spans the whole window; times are shown in seconds.
BENCHMARK(BM_PollOneController)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
