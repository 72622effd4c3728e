/*
 * Implements the bounded hand-off between the results thread and the callback thread. push adds a
 * record under m_mutex and releases the semaphore. run waits on it for at most kWaitInterval,
 * takes one record and calls the processor outside the lock, so results keep queueing meanwhile.
 * Once m_stop is set, takeFirst hands out nothing; the thread deletes what is left and sets
 * m_finished.
 */
#include "tarncallbackqueue.h"

#include <pthread.h>

#include "log.h"

using Kesto::log::kError;
using Kesto::log::kInfo;
using Kesto::log::kRecognition;

namespace {

constexpr uint64_t kEverything = 0xFFFFFFFF80000000ull;

double elapsedMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

TarnCallbackStruct::TarnCallbackStruct(CEventList* eventList, LprFrame* recognisedFrame, int port, bool lastResult)
    : events(eventList), frame(recognisedFrame), playerPortIdx(port), theLastResult(lastResult)
{
}

TarnCallbackStruct::~TarnCallbackStruct()
{
    if (frame)
        Log(kEverything, "TarnCallbackStruct::~TarnCallbackStruct: Deleted cache data: channel: %d, data 0x%p, lenght: %d",
            playerPortIdx, static_cast<const void*>(frame.get()), frame->size);
}

// Port 0 is valid; a negative port, a null buffer, or a zero size or dimension is not.
bool isFrameValid(const LprFrame& frame)
{
    return frame.data && frame.size > 0 && frame.width > 0 && frame.height > 0 && frame.port >= 0;
}

TarnCallbackQueue::~TarnCallbackQueue()
{
    stop();
}

// A second start is refused while a thread is joinable. m_finished is reset before the thread
// exists so stopWithin cannot see a stale true, and a failed thread creation sets the stop flag
// again.
bool TarnCallbackQueue::start(Processor processor)
{
    if (m_thread.joinable())
        return false;
    m_processor = std::move(processor);
    m_stop.store(false);
    {
        std::lock_guard lock(m_endMutex);
        m_finished = false;
    }
    try {
        m_thread = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        m_stop.store(true);
        return false;
    }
    pthread_setname_np(m_thread.native_handle(), "TarnCallbacks");
    return true;
}

void TarnCallbackQueue::stop()
{
    m_stop.store(true);
    if (m_thread.joinable())
        m_thread.join();
}

bool TarnCallbackQueue::stopWithin(std::chrono::milliseconds limit)
{
    m_stop.store(true);
    if (!m_thread.joinable())
        return true;
    std::unique_lock lock(m_endMutex);
    // Waiting on m_finished instead of joining keeps the wait bounded; the join afterwards only
    // collects a thread that has already left run.
    if (!m_ended.wait_for(lock, limit, [this] { return m_finished; }))
        return false;
    lock.unlock();
    m_thread.join();
    return true;
}

bool TarnCallbackQueue::push(std::unique_ptr<TarnCallbackStruct> record)
{
    std::lock_guard lock(m_mutex);
    // At kMaxWaiting records the new one is logged and dropped; its unique_ptr deletes it on
    // return.
    if (int(m_queue.size()) >= kMaxWaiting) {
        Log(kRecognition, "SKIPPED: %d results, queue size %d, %p", record->eventCount(), int(m_queue.size()),
            static_cast<const void*>(record.get()));
        return false;
    }
    m_queue.push_back(std::move(record));
    // A full count only means the thread has wakes to spare; the record is taken at the next one.
    if (!m_semaphore.release())
        Log(kError, "-- ERROR --- ReleaseSemaphore error: %d", m_semaphore.count());
    return true;
}

int TarnCallbackQueue::clear()
{
    std::lock_guard lock(m_mutex);
    const int cleared = int(m_queue.size());
    while (!m_queue.empty()) {
        Log(kInfo, "Results Queue Clearing ...");
        m_queue.pop_front();
        Log(kInfo, "Results Queue Cleared");
    }
    return cleared;
}

int TarnCallbackQueue::size() const
{
    std::lock_guard lock(m_mutex);
    return int(m_queue.size());
}

std::unique_ptr<TarnCallbackStruct> TarnCallbackQueue::takeFirst()
{
    std::lock_guard lock(m_mutex);
    if (m_queue.empty() || m_stop.load())
        return nullptr;
    std::unique_ptr<TarnCallbackStruct> record = std::move(m_queue.front());
    m_queue.pop_front();
    return record;
}

void TarnCallbackQueue::run()
{
    while (!m_stop.load()) {
        // The wait's result is not used: a timeout only leads to another look at the stop flag and
        // the queue.
        m_semaphore.tryAcquireFor(kWaitInterval);
        std::unique_ptr<TarnCallbackStruct> record = takeFirst();
        if (!record)
            continue;
        const int count = record->eventCount();
        const auto started = std::chrono::steady_clock::now();
        m_processor(*record);
        Log(kRecognition, "------------------------ %d results processed: %9.4f ms", count, elapsedMs(started));
    }
    clear();
    std::lock_guard lock(m_endMutex);
    m_finished = true;
    m_ended.notify_all();
}
