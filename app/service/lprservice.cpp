/*
 * Owns the results stage and one worker per channel, keyed 0 to channelCount-1. PushFrame checks
 * the size first, then waits at most 10 ms for the service lock and routes the frame to its
 * channel's worker. Lock and Unlock let the owner hold that same lock to keep frames out. Teardown
 * stops the workers before the results stage they push into.
 */
#include "lprservice.h"

#include <chrono>
#include <cstring>
#include <string>

#include "core/razovu.h"
#include "log.h"
#include "lprresultspreprocessing.h"
#include "lprthreadparam.h"

using namespace Kesto::razovu;

namespace {

constexpr auto kServiceLockWait = std::chrono::milliseconds(10);

// Adapts CreateLprProcessor to the factory signature; the returned pointer is stored whatever the
// code, and the caller checks both the code and the pointer.
LprResult createLibraryProcessor(int location, CLprLogSink* sink, std::unique_ptr<ILprFrameProcessor>& out)
{
    ILprFrameProcessor* processor = nullptr;
    const LprResult code = CreateLprProcessor(&processor, location, sink, false, nullptr);
    out.reset(processor);
    return code;
}

}  // namespace

void CLprService::LogSink::Log(int level, int module, const char* line)
{
    if (!line)
        return;
    size_t length = std::strlen(line);
    // Lines of two characters or fewer are dropped, and one trailing newline is removed before
    // logging.
    if (length <= 2)
        return;
    if (line[length - 1] == '\n')
        --length;
    const std::string text(line, length);
    ::Log(Kesto::log::kRecognition, "DOD3: %d:%d %s", level, module, text.c_str());
}

CLprService::CLprService(uint32_t channelCount, LprResultCallback callback, int location, bool reportEmpty,
                         ProcessorFactory factory)
    : m_usable(channelCount <= kMaxChannels)
{
    if (!m_usable)
        return;
    if (!factory)
        factory = createLibraryProcessor;
    std::lock_guard lock(m_mutex);
    // Built before the workers because each worker keeps this pointer for pushing its results.
    m_results = std::make_unique<CLprResultsPreProcessing>(std::move(callback), reportEmpty);
    for (uint32_t index = 0; index < channelCount; ++index) {
        const int channel = static_cast<int>(index);
        m_workers.emplace(channel, std::make_unique<LprThreadParam>(channel, location, m_results.get(), factory));
    }
}

CLprService::~CLprService()
{
    // Workers first: each may still push a finished frame into m_results while it is being
    // stopped.
    m_workers.clear();
    m_results.reset();
}

bool CLprService::PushFrame(int channel, const uint8_t* data, int size, int width, int height, int port,
                            const std::vector<CLprZoneSettings>* zones, uint64_t timestampMs, bool testFrame)
{
    if (!m_usable || !data)
        return false;
    const int64_t required = LprFrame::RequiredSize(width, height);
    // Checked before taking the lock, so a frame too small for its size never waits; for 1920x1080
    // at least 3,110,400 bytes are needed, and larger buffers are accepted.
    if (required < 0 || size < required)
        return false;
    // Waits at most 10 ms, so while the owner holds Lock, pushes fail quickly instead of stalling
    // the video.
    std::unique_lock lock(m_mutex, kServiceLockWait);
    if (!lock.owns_lock())
        return false;
    const auto worker = m_workers.find(channel);
    if (worker == m_workers.end())
        return false;
    return worker->second->Offer(data, size, width, height, port, zones, timestampMs, testFrame);
}

void CLprService::Lock()
{
    // An unusable service never locks, so Lock and Unlock must be paired on the same instance to
    // stay balanced.
    if (m_usable)
        m_mutex.lock();
}

void CLprService::Unlock()
{
    if (m_usable)
        m_mutex.unlock();
}
