#pragma once
// The bounded queue between the recognition service's results thread and the main window's
// callback thread: the results thread only queues; the callback thread takes one record at a
// time and runs the result processing on it.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "boundedsemaphore.h"
#include "eventlist.h"
#include "lprframe.h"

// One queued result: the events of one frame and the frame, both owned by the record, so every
// path that drops a record frees them exactly once.
struct TarnCallbackStruct {
    TarnCallbackStruct(CEventList* eventList, LprFrame* recognisedFrame, int port, bool lastResult);
    ~TarnCallbackStruct();
    TarnCallbackStruct(const TarnCallbackStruct&) = delete;
    TarnCallbackStruct& operator=(const TarnCallbackStruct&) = delete;

    int eventCount() const { return events ? events->Count() : 0; }

    std::unique_ptr<CEventList> events;
    LprFramePtr frame;
    int playerPortIdx;
    bool theLastResult;
    // When the result reached the main window.
    std::chrono::steady_clock::time_point arrivedAt = std::chrono::steady_clock::now();
};

// True when the frame has pixels, a size, a positive width and height and a player port.
bool isFrameValid(const LprFrame& frame);

class TarnCallbackQueue {
public:
    static constexpr int kMaxWaiting = 100;
    // The callback thread looks at its stop flag at least this often; the owner's stop waits for
    // it, with one processing in progress, and not for longer.
    static constexpr std::chrono::milliseconds kWaitInterval{100};

    using Processor = std::function<void(TarnCallbackStruct& record)>;

    TarnCallbackQueue() = default;
    // Stops the thread.
    ~TarnCallbackQueue();
    TarnCallbackQueue(const TarnCallbackQueue&) = delete;
    TarnCallbackQueue& operator=(const TarnCallbackQueue&) = delete;

    // Starts the callback thread that hands every queued record to the processor.
    bool start(Processor processor);
    // Sets the stop flag and joins the thread, which deletes what is still queued.
    void stop();
    // Sets the stop flag and waits at most limit for the thread to end; true (and the thread
    // joined) when it ended or never ran. A false answer leaves the thread running: call again.
    bool stopWithin(std::chrono::milliseconds limit);
    // False before start and from stop on: results are then deleted instead of queued.
    bool isAccepting() const { return !m_stop.load(); }

    // Queues the record, or deletes it when kMaxWaiting records wait; false when it was dropped.
    bool push(std::unique_ptr<TarnCallbackStruct> record);
    // Deletes every waiting record (a rebuild of the channels); returns how many.
    int clear();
    int size() const;

private:
    void run();
    std::unique_ptr<TarnCallbackStruct> takeFirst();

    mutable std::mutex m_mutex;
    std::deque<std::unique_ptr<TarnCallbackStruct>> m_queue;
    std::atomic<bool> m_stop{true};
    // Set by the thread as its last step.
    std::mutex m_endMutex;
    std::condition_variable m_ended;
    bool m_finished = false;
    CBoundedSemaphore m_semaphore{0, kMaxWaiting};
    Processor m_processor;
    std::thread m_thread;
};
