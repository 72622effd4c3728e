// Drives 1920x1080 frames at 25 fps through the live road with the real recognition library and
// analytics: recognition service -> result queue -> result processing -> history hand-over.
// Prints the push-to-history latency (median, 99th percentile, worst) and the CPU time per frame.
//   frameroad_bench [frames] [picture]

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "channelcontext.h"
#include "clock.h"
#include "lprevent.h"
#include "lprservice.h"
#include "marquellanalytics.h"
#include "resultprocessing.h"
#include "tarncallbackqueue.h"
#include "testrun.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// 25 frames per second; the loop sleeps to deadlines spaced by this, so the default 250 frames
// take about 10 s.
constexpr auto kFrameInterval = std::chrono::milliseconds(40);

// Times each history record against the push time of the frame being processed when it arrives;
// every member is guarded by one mutex because the main loop and the queue callback both touch
// them.
class LatencyReceivers : public IResultReceivers {
public:
    void pushed(uint64_t timestamp)
    {
        std::lock_guard lock(m_mutex);
        m_pushedAt[timestamp] = Clock::now();
    }
    // The frame whose records follow: the history hand-over runs inside its processing.
    void processing(uint64_t timestamp)
    {
        std::lock_guard lock(m_mutex);
        m_current = timestamp;
    }
    void takeHistoryEvent(CLprEvent* event) override
    {
        const auto now = Clock::now();
        {
            std::lock_guard lock(m_mutex);
            // The record is timed against m_current, the frame announced by processing(); a record
            // whose frame has no push time is still counted in m_handed but not timed.
            const auto pushed = m_pushedAt.find(m_current);
            ++m_handed;
            if (pushed != m_pushedAt.end())
                m_latenciesMs.push_back(std::chrono::duration<double, std::milli>(now - pushed->second).count());
            // The first frame that yields a timed record is remembered, and only records of later
            // frames go to the warm list.
            if (pushed != m_pushedAt.end() && m_firstFrame == 0)
                m_firstFrame = m_current;
            if (pushed != m_pushedAt.end() && m_current != m_firstFrame)
                m_warmLatenciesMs.push_back(m_latenciesMs.back());
        }
        CLprEvent::Release(event);
    }
    void takeLiveEvent(CLprEvent* event) override { CLprEvent::Release(event); }
    void publishFreePlaces(int) override {}
    int handed()
    {
        std::lock_guard lock(m_mutex);
        return m_handed;
    }
    std::vector<double> warmLatencies()
    {
        std::lock_guard lock(m_mutex);
        return m_warmLatenciesMs;
    }
    std::vector<double> latencies()
    {
        std::lock_guard lock(m_mutex);
        return m_latenciesMs;
    }

private:
    std::mutex m_mutex;
    // Push time per frame timestamp in milliseconds; a second push with the same timestamp would
    // overwrite the first.
    std::map<uint64_t, Clock::time_point> m_pushedAt;
    std::vector<double> m_latenciesMs;
    int m_handed = 0;
    uint64_t m_current = 0;
    uint64_t m_firstFrame = 0;
    // Without the records of the first frame, which also pays for the library's first use.
    std::vector<double> m_warmLatenciesMs;
};

// User plus system CPU time of the whole process, all threads, in seconds: 1 s 500000 µs user and
// 250000 µs system give 1.75.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Value at index floor(fraction·n), capped at n-1: with 250 values 0.5 picks index 125, 0.99 index
// 247 and 1.0 the maximum at 249. The vector must not be empty.
double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Frame count defaults to 250; a non-number or anything below 1 becomes 1.
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 250;
    const QString pictureFile = argc > 2 ? argv[2] : QStringLiteral(MARQUELL_SOURCE_DIR "/samples/frame_000000.jpg");
    QImage canvas(kWidth, kHeight, QImage::Format_RGB32);
    canvas.fill(Qt::darkGray);
    // Whatever the picture's size, the frame is full HD: it is drawn at 400,300 onto a dark gray
    // canvas.
    QPainter(&canvas).drawImage(400, 300, QImage(pictureFile));
    const std::optional<PreparedPicture> picture = PreparePicture(canvas);
    if (!picture) {
        std::fprintf(stderr, "cannot prepare %s\n", qUtf8Printable(pictureFile));
        return 1;
    }

    LatencyReceivers receivers;
    CMarquellAnalytics analytics(nullptr, nullptr, false);
    CResultProcessing processing(receivers, {}, &analytics, nullptr);
    TarnCallbackQueue queue;
    // Announcing the frame before processing lets the history hand-over inside process() be timed
    // against that frame's push.
    queue.start([&](TarnCallbackStruct& record) {
        if (record.frame)
            receivers.processing(record.frame->timestampMs);
        if (record.events)
            processing.process(*record.events, record.frame.get(), false, true);
    });
    // Recognition results are passed on through the queue, not processed inside this callback.
    CLprService service(1, [&](CEventList* events, LprFrame* frame, int port, bool last) {
        queue.push(std::make_unique<TarnCallbackStruct>(events, frame, port, last));
    }, 0, false);
    const std::vector<Kesto::razovu::CLprZoneSettings> zones{MakeWholeFrameZone(kWidth, kHeight)};

    int taken = 0;
    const double cpuStart = cpuSeconds();
    auto next = Clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        const uint64_t timestamp = GetCurrentTimestampMs();
        receivers.pushed(timestamp);
        // Whatever PushFrame returns is summed and printed as frames taken by recognition.
        taken += service.PushFrame(0, picture->yuv.data(), int(picture->yuv.size()), kWidth, kHeight, 0, &zones,
                                   timestamp, false);
        next += kFrameInterval;
        // Sleeping to absolute deadlines keeps the 40 ms pace even when a push uses part of the
        // interval.
        std::this_thread::sleep_until(next);
    }
    // Let the last results through before the CPU time is read.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // The CPU time includes the one-second drain and is read before the queue is stopped.
    const double cpu = cpuSeconds() - cpuStart;
    queue.stop();

    const std::vector<double> latencies = receivers.latencies();
    std::printf("frames pushed %d, taken by recognition %d, car records handed to the history %d (%zu timed)\n",
                frames, taken, receivers.handed(), latencies.size());
    if (!latencies.empty()) {
        std::printf("push-to-history latency: median %.1f ms, 99th percentile %.1f ms, worst %.1f ms\n",
                    percentile(latencies, 0.5), percentile(latencies, 0.99), percentile(latencies, 1.0));
        const std::vector<double> warm = receivers.warmLatencies();
        // latencies.front() is the earliest timed record, from the first frame; with no later
        // frame timed, the warm figure prints as 0.
        std::printf("first frame %.1f ms; worst of the other frames %.1f ms\n", latencies.front(),
                    warm.empty() ? 0.0 : percentile(warm, 1.0));
    }
    std::printf("CPU per pushed frame: %.2f ms\n", 1000.0 * cpu / frames);
    return 0;
}
