/*
 * Runs the results thread: workers queue LprResultItem objects through PushResult under m_mutex,
 * and the thread wakes on m_wake, takes the whole queue, and delivers each item outside the lock.
 * Delivery builds the event list and hands it, with the frame, to the callback. The destructor
 * sets m_stop and joins, so no callback runs after destruction.
 */
#include "lprresultspreprocessing.h"

#include <pthread.h>

#include "eventlist.h"
#include "lprresultevents.h"

CLprResultsPreProcessing::CLprResultsPreProcessing(LprResultCallback callback, bool reportEmpty)
    : m_callback(std::move(callback)), m_reportEmpty(reportEmpty)
{
    m_thread = std::thread([this] { run(); });
    // Linux limits thread names to 15 characters; this one fits.
    pthread_setname_np(m_thread.native_handle(), "ResThread01");
}

CLprResultsPreProcessing::~CLprResultsPreProcessing()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void CLprResultsPreProcessing::PushResult(std::unique_ptr<LprResultItem> item)
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(item));
    }
    m_wake.notify_one();
}

void CLprResultsPreProcessing::run()
{
    std::deque<std::unique_ptr<LprResultItem>> work;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop)
                return;  // queued items go with the queue
            // The whole batch is taken under one lock hold; work is always empty here, so the swap
            // leaves m_queue empty for the workers.
            work.swap(m_queue);
        }
        // The callback runs without the stage's lock, so workers never wait for the main window.
        while (!work.empty()) {
            deliver(std::move(work.front()));
            work.pop_front();
        }
    }
}

void CLprResultsPreProcessing::deliver(std::unique_ptr<LprResultItem> item)
{
    if (!m_callback)
        return;
    // A frameless item is a frame without plates: it reaches the callback only when empty frames
    // are reported, as nulls with port 0 and lastResult true.
    if (!item->frame) {
        if (m_reportEmpty)
            m_callback(nullptr, nullptr, 0, true);
        return;
    }
    // Released from the smart pointer because the callback takes ownership of the frame.
    LprFrame* frame = item->frame.release();
    CEventList* events = BuildResultEventList(item->results, frame->port, item->processTimeMs, frame->testFrame);
    m_callback(events, frame, frame->port, item->lastResult);
}
