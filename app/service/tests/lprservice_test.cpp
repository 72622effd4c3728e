/*
 * Tests CLprService end to end through its public PushFrame and callback. A factory makes
 * FakeProcessor objects that share one Control; a closed gate holds frames in ProcessFrame so that
 * tests can fill a worker and watch frames being refused. Recorder is the result callback: it
 * records each delivery, frees the event list and frame it is handed, and lets a test wait for a
 * count. The tests cover dropped and refused frames, processor failure, test and empty frames,
 * shutdown with work pending, the log sink, and one run with the library's own engines.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "eventlist.h"
#include "log.h"
#include "lprframe.h"
#include "lprservice.h"

using namespace Kesto::razovu;
using namespace std::chrono_literals;

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
// 64 × 48 × 3 / 2 = 4608 bytes: one and a half bytes per pixel, the size PushFrame accepts for
// these dimensions (one byte less is refused below).
const std::vector<uint8_t> kFrame(kWidth * kHeight * 3 / 2, 128);

// A processor that reports `plates` plates per frame and, while the gate is closed, holds each frame.
class FakeProcessor : public ILprFrameProcessor {
public:
    // Shared by the test and every processor under its mutex: gateOpen holds ProcessFrame,
    // processed counts finished frames, and plates sets how many results each frame gives.
    struct Control {
        std::mutex mutex;
        std::condition_variable changed;
        bool gateOpen = true;
        int processed = 0;
        int plates = 1;
    };
    explicit FakeProcessor(Control& control) : control_(control) {}

    LprResult ProcessFrame(CLprResultList* results, bool, const std::vector<CLprZoneSettings>* zones, uint64_t stamp,
                           const CLprImage* picture) override
    {
        std::unique_lock lock(control_.mutex);
        // Blocks the worker thread until the test opens the gate; the count is raised and
        // announced only after that.
        control_.changed.wait(lock, [this] { return control_.gateOpen; });
        ++control_.processed;
        control_.changed.notify_all();
        for (int i = 0; i < control_.plates; ++i) {
            CLprPlateResult plate;
            plate.text = "PLATE" + std::to_string(i);
            plate.frameTimestampMs = stamp;
            // Each result takes the first zone given, or a default zone when none are passed.
            plate.zone = zones && !zones->empty() ? zones->front() : CLprZoneSettings{};
            plate.cutRect = CLprRect(0, 0, picture->GetWidth() - 1, 9);
            results->push_back(plate);
        }
        return 0;
    }
    // Results are only cleared here, so the list is reused with nothing left behind.
    void ReleaseResults(CLprResultList* results) override { results->clear(); }

private:
    Control& control_;
};

struct Delivery {
    int events = 0;
    QString firstText;
    QString testMode;
    bool hadFrame = false;
    int port = 0;
};

class Recorder {
public:
    LprResultCallback callback()
    {
        // The callback owns what it receives: it deletes the event list and releases the frame,
        // whether or not either is null. Only the first event's Text and TestMode are recorded.
        return [this](CEventList* events, LprFrame* frame, int port, bool) {
            Delivery delivery;
            delivery.port = port;
            delivery.hadFrame = frame != nullptr;
            if (events) {
                delivery.events = events->Count();
                delivery.firstText = (*events)[0]->GetValue("Text");
                delivery.testMode = (*events)[0]->GetValue("TestMode");
            }
            delete events;
            LprFrame::Release(frame);
            std::lock_guard lock(mutex_);
            deliveries_.push_back(delivery);
            changed_.notify_all();
        };
    }
    std::vector<Delivery> waitFor(size_t count)
    {
        std::unique_lock lock(mutex_);
        // Waits at most 5 s and returns whatever has arrived, so a missing delivery shows up as a
        // failed size check rather than a hung test.
        changed_.wait_for(lock, 5s, [&] { return deliveries_.size() >= count; });
        return deliveries_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Delivery> deliveries_;
};

CLprService::ProcessorFactory fakeFactory(FakeProcessor::Control& control)
{
    // The factory always succeeds, and every processor it makes shares the same Control.
    return [&control](int, CLprLogSink*, std::unique_ptr<ILprFrameProcessor>& out) {
        out = std::make_unique<FakeProcessor>(control);
        return LprResult{0};
    };
}

bool push(CLprService& service, int channel = 0, bool test = false, int port = 7)
{
    // One default zone, passed by address; the vector lives only for the call. Timestamp 1234 and
    // port 7 are fixed defaults.
    const std::vector<CLprZoneSettings> zones(1);
    return service.PushFrame(channel, kFrame.data(), static_cast<int>(kFrame.size()), kWidth, kHeight, port, &zones,
                             1234, test);
}

void waitProcessed(FakeProcessor::Control& control, int count)
{
    std::unique_lock lock(control.mutex);
    // Bounded like waitFor; callers rely on the later checks to notice a timeout.
    control.changed.wait_for(lock, 5s, [&] { return control.processed >= count; });
}

}  // namespace

TEST(LprService, BusyWorkerDropsFramesAndEachResultArrivesOnceWithItsFrame)
{
    FakeProcessor::Control control;
    // With the gate closed, the first frame stays with the worker, so the slot cannot empty.
    control.gateOpen = false;
    Recorder recorder;
    CLprService service(1, recorder.callback(), 0, false, fakeFactory(control));

    ASSERT_TRUE(push(service));
    // Each worker holds one frame at a time: while the first is waiting or being processed, more
    // frames are refused, not queued.
    EXPECT_FALSE(push(service)) << "the slot holds a frame or the worker processes it";
    EXPECT_FALSE(push(service));
    {
        std::lock_guard lock(control.mutex);
        control.gateOpen = true;
        // The held frame reads plates only after the gate opens, so it reports two plates.
        control.plates = 2;
    }
    control.changed.notify_all();
    const auto deliveries = recorder.waitFor(1);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].events, 2);
    EXPECT_TRUE(deliveries[0].hadFrame);
    EXPECT_EQ(deliveries[0].port, 7);
    EXPECT_EQ(deliveries[0].firstText, "PLATE0");

    // Frames pushed as fast as possible: never more than one waits, every accepted one is reported.
    int accepted = 0;
    // Pushing as fast as possible mixes accepted and refused frames. Every accepted frame must be
    // processed and reported exactly once, hence the total of 1 + accepted.
    for (int i = 0; i < 200; ++i)
        accepted += push(service) ? 1 : 0;
    waitProcessed(control, 1 + accepted);
    EXPECT_EQ(recorder.waitFor(1 + accepted).size(), static_cast<size_t>(1 + accepted));
}

TEST(LprService, RefusedFrames)
{
    FakeProcessor::Control control;
    Recorder recorder;
    // A service asked for five channels accepts no frame.
    CLprService tooMany(5, recorder.callback(), 0, false, fakeFactory(control));
    EXPECT_FALSE(push(tooMany));

    CLprService service(1, recorder.callback(), 0, false, fakeFactory(control));
    // Channel 1 does not exist in a one-channel service.
    EXPECT_FALSE(push(service, 1)) << "no such channel";
    const std::vector<CLprZoneSettings> zones(1);
    EXPECT_FALSE(service.PushFrame(0, kFrame.data(), static_cast<int>(kFrame.size()) - 1, kWidth, kHeight, 0, &zones,
                                   0, false))
        << "size does not fit";
    // A zero width and a null data pointer are refused as well.
    EXPECT_FALSE(service.PushFrame(0, kFrame.data(), static_cast<int>(kFrame.size()), 0, kHeight, 0, &zones, 0, false));
    EXPECT_FALSE(service.PushFrame(0, nullptr, 100, kWidth, kHeight, 0, &zones, 0, false));

    // While the service is locked, frames are refused; after Unlock they are accepted again.
    service.Lock();
    EXPECT_FALSE(push(service)) << "the owner keeps frames out";
    service.Unlock();
    EXPECT_TRUE(push(service));
}

TEST(LprService, FailedProcessorRefusesFrames)
{
    Recorder recorder;
    // The factory reports kLprBadMemoryAllocation and makes no processor. Pushes are tried for up
    // to about 0.5 s until one is refused, and they stay refused after that.
    CLprService service(1, recorder.callback(), 0, false,
                        [](int, CLprLogSink*, std::unique_ptr<ILprFrameProcessor>&) { return kLprBadMemoryAllocation; });
    bool refused = false;
    for (int attempt = 0; attempt < 100 && !refused; ++attempt) {
        refused = !push(service);
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(refused);
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(push(service));
}

TEST(LprService, TestFramesAndEmptyFrames)
{
    FakeProcessor::Control control;
    Recorder recorder;
    // A test frame comes back as one event marked TestMode "1" with no plate text.
    CLprService service(1, recorder.callback(), 0, true, fakeFactory(control));
    ASSERT_TRUE(push(service, 0, true));
    auto deliveries = recorder.waitFor(1);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].testMode, "1");
    EXPECT_EQ(deliveries[0].firstText, QString());

    {
        std::lock_guard lock(control.mutex);
        control.plates = 0;
    }
    // A frame with no plates is still reported, but with no events counted, no frame and port 0.
    ASSERT_TRUE(push(service));
    deliveries = recorder.waitFor(2);
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[1].events, 0);
    EXPECT_FALSE(deliveries[1].hadFrame);
    EXPECT_EQ(deliveries[1].port, 0);
}

TEST(LprService, ShutdownWithFramesPendingFreesThem)
{
    FakeProcessor::Control control;
    control.gateOpen = false;
    Recorder recorder;
    auto service = std::make_unique<CLprService>(2, recorder.callback(), 0, false, fakeFactory(control));
    // Each of the two channels holds one frame behind the closed gate.
    ASSERT_TRUE(push(*service, 0));
    ASSERT_TRUE(push(*service, 1));
    waitProcessed(control, 0);
    // The gate opens 50 ms after destruction starts, so that a worker stuck in ProcessFrame can
    // return and its thread can be joined.
    std::thread opener([&] {
        std::this_thread::sleep_for(50ms);
        std::lock_guard lock(control.mutex);
        control.gateOpen = true;
        control.changed.notify_all();
    });
    service.reset();  // ASan reports any frame or result left behind
    opener.join();
}

TEST(LprService, LibraryLinesReachTheProcessLog)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("service.log");
    // Log output is pointed at a temporary file, then set back to empty before the file is read.
    ASSERT_TRUE(Kesto::log::SetLogFile(path.toStdString()));
    CLprService::LogSink sink;
    // Of the three calls only the first reaches the file, with its trailing line break removed,
    // after a "2:0" prefix taken from the first two arguments.
    sink.Log(2, 0, "Kesto::razovu::CLprFactory: location 0\n");
    sink.Log(1, 4, "a\n");
    sink.Log(1, 4, nullptr);
    Kesto::log::SetLogFile("");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith("DOD3: 2:0 Kesto::razovu::CLprFactory: location 0")) << lines[0].toStdString();
}

TEST(LprService, RunsTheLibraryFakeEnginesEndToEnd)
{
    // Location 7 is passed to the service, which is given no factory here, so it builds the
    // library's own processor.
    constexpr int kLocationFake = 7;
    constexpr int width = 640;
    constexpr int height = 480;
    const std::vector<uint8_t> frame(width * height * 3 / 2, 100);
    CLprZoneSettings zone;
    zone.zoneId = 0;
    zone.enabled = true;
    // A single enabled zone covers the whole 640 × 480 frame.
    zone.roi = CLprPolygon(CLprRect(0, 0, width - 1, height - 1));
    const std::vector<CLprZoneSettings> zones{zone};

    Recorder recorder;
    CLprService service(1, recorder.callback(), kLocationFake, true);
    bool pushed = false;
    // PushFrame is refused until the worker has its processor, so it is retried every 10 ms, up to
    // 100 times.
    for (int attempt = 0; attempt < 100 && !pushed; ++attempt) {
        pushed = service.PushFrame(0, frame.data(), static_cast<int>(frame.size()), width, height, 3, &zones, 99, false);
        if (!pushed)
            std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(pushed);
    const auto deliveries = recorder.waitFor(1);
    // The library's processor was made and ran the frame (reported even without plates).
    ASSERT_EQ(deliveries.size(), 1u);
}
