/*
 * One recognition worker with a one-frame slot. Its thread makes its own frame processor through
 * the factory, then loops: it waits for a frame, takes the frame and its zones under m_mutex,
 * processes them outside the lock, and pushes the outcome to the results stage. Offer fills the
 * slot only while the thread is idle and the slot is empty, so surplus frames are dropped rather
 * than queued. If the processor cannot be made, the thread ends and every later Offer is refused,
 * with a single log line.
 */
#include "lprthreadparam.h"

#include <pthread.h>

#include <chrono>
#include <cstdio>

#include "core/lprimage.h"
#include "log.h"
#include "lprresultspreprocessing.h"

using namespace Kesto::razovu;

LprThreadParam::LprThreadParam(int index, int location, CLprResultsPreProcessing* results,
                               CLprService::ProcessorFactory factory)
    : m_index(index), m_location(location), m_results(results), m_factory(std::move(factory))
{
    Log(Kesto::log::kLifeCycle, "DOD3: LprThreadParam( %d )", index);
    m_thread = std::thread([this] { run(); });
    char name[16];
    // Index 3 gives "Th0002_03", which fits both the buffer and the 15-character thread name
    // limit.
    std::snprintf(name, sizeof name, "Th0002_%02d", index);
    pthread_setname_np(m_thread.native_handle(), name);
    Log(Kesto::log::kLifeCycle, "DOD3: LprThreadParam( %d ).", index);
}

LprThreadParam::~LprThreadParam()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
    Log(Kesto::log::kLifeCycle, "DOD3: ~LprThreadParam %d.", m_index);
}

bool LprThreadParam::Offer(const uint8_t* data, int size, int width, int height, int port,
                           const std::vector<CLprZoneSettings>* zones, uint64_t timestampMs, bool testFrame)
{
    std::unique_lock lock(m_mutex);
    // Both checks matter: m_busy covers a frame being processed, and m_pendingFrame covers one
    // offered but not yet picked up.
    if (m_busy || m_pendingFrame)
        return false;
    if (m_noProcessor.load()) {
        // exchange returns the previous flag, so only the first refused frame is logged.
        if (!m_refusalLogged.exchange(true))
            Log(Kesto::log::kError, "LprThread: channel %d has no frame processor, its frames are refused", m_index);
        return false;
    }
    m_pendingFrame.reset(LprFrame::Create(data, size, width, height, timestampMs, port, testFrame));
    if (!m_pendingFrame)
        return false;
    // The zones are copied under the lock, so the caller's vector may change after Offer returns;
    // null means no zones.
    m_zones = zones ? *zones : std::vector<CLprZoneSettings>{};
    // Unlocking before notifying lets the woken thread take the mutex without blocking on it.
    lock.unlock();
    m_wake.notify_one();
    return true;
}

void LprThreadParam::run()
{
    CLprService::LogSink sink;
    std::unique_ptr<ILprFrameProcessor> processor;
    const LprResult code = m_factory(m_location, &sink, processor);
    if (code != 0 || !processor) {
        Log(Kesto::log::kError, "LprThread: Processor lpr error: %d:%s", static_cast<int>(code), GetLprErrorText(code));
        refuseFrames();
        return;
    }
    std::vector<CLprZoneSettings> zones;
    for (;;) {
        LprFramePtr frame;
        {
            std::unique_lock lock(m_mutex);
            // Cleared only here, after the previous frame has been fully processed and pushed, so
            // Offer accepts again just as the thread starts waiting.
            m_busy = false;
            m_wake.wait(lock, [this] { return m_stop || m_pendingFrame; });
            if (m_stop)
                return;
            // Busy until the frame is done: frames that arrive meanwhile are dropped.
            m_busy = true;
            frame = std::move(m_pendingFrame);
            // Swapping hands over the offered zones without a copy; the old contents left in
            // m_zones are overwritten by the next Offer.
            zones.swap(m_zones);
        }
        processFrame(*processor, std::move(frame), zones);
    }
}

void LprThreadParam::refuseFrames()
{
    std::lock_guard lock(m_mutex);
    m_noProcessor.store(true);
    m_pendingFrame.reset();
}

void LprThreadParam::processFrame(ILprFrameProcessor& processor, LprFramePtr frame,
                                  const std::vector<CLprZoneSettings>& zones)
{
    const int width = frame->width;
    const int height = frame->height;
    uint8_t* luma = frame->data.get();
    // The U and V planes start right after width x height luma bytes (2,073,600 for Full HD), with
    // row strides of width and width / 2.
    CLprImage picture(luma, luma + int64_t{width} * height, width, height, width, width / 2, 0, false, false,
                      CLprImage::kYuv420Format, CLprImage::kLibraryFormat);

    const auto start = std::chrono::steady_clock::now();
    CLprResultList results;
    const LprResult code = processor.ProcessFrame(&results, frame->testFrame, &zones, frame->timestampMs, &picture);
    auto item = std::make_unique<LprResultItem>();
    // Results are reported whatever the code: plates a failing stage left unread are reported too.
    item->results.splice(item->results.end(), results);
    processor.ReleaseResults(&results);
    const double elapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    if (code != 0)
        Log(Kesto::log::kRecognition, "DOD3: ERROR %d", static_cast<int>(code));
    Log(Kesto::log::kRecognition, "DOD3: %d x %d %9.4f ms, %d, %p, %d", width, height, elapsedMs, frame->port,
        reinterpret_cast<void*>(pthread_self()), static_cast<int>(item->results.size()));

    // Truncated to whole milliseconds, so 37.8 ms is reported as 37.
    item->processTimeMs = static_cast<int>(elapsedMs);
    // The frame is attached only when plates were found. Otherwise the item is sent frameless when
    // empty frames are reported, or dropped; the frame is then freed by LprFramePtr when this
    // function returns.
    if (!item->results.empty())
        item->frame = std::move(frame);
    else if (!m_results->ReportsEmpty())
        return;
    m_results->PushResult(std::move(item));
}
