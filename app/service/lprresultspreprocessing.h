#pragma once
// The results stage: one thread that turns the workers' plate results into event lists and hands
// them, with their frames, to the result callback.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "core/lprplateresult.h"
#include "lprframe.h"
#include "lprresultcallback.h"

// One frame's outcome; without a frame it reports a frame that had no plates.
struct LprResultItem {
    LprFramePtr frame;
    Kesto::razovu::CLprResultList results;
    int processTimeMs = 0;
    bool lastResult = true;
};

class CLprResultsPreProcessing {
public:
    CLprResultsPreProcessing(LprResultCallback callback, bool reportEmpty);
    // Stops the thread; items not yet handed on are freed with their frames.
    ~CLprResultsPreProcessing();
    CLprResultsPreProcessing(const CLprResultsPreProcessing&) = delete;
    CLprResultsPreProcessing& operator=(const CLprResultsPreProcessing&) = delete;

    void PushResult(std::unique_ptr<LprResultItem> item);
    bool ReportsEmpty() const { return m_reportEmpty; }

private:
    void run();
    void deliver(std::unique_ptr<LprResultItem> item);

    const LprResultCallback m_callback;
    const bool m_reportEmpty;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::unique_ptr<LprResultItem>> m_queue;
    bool m_stop = false;
    std::thread m_thread;
};
