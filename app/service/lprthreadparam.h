#pragma once
// One recognition worker: its thread, its frame processor and its one-frame slot.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "core/lprzonesettings.h"
#include "lprframe.h"
#include "lprservice.h"

class CLprResultsPreProcessing;

class LprThreadParam {
public:
    LprThreadParam(int index, int location, CLprResultsPreProcessing* results, CLprService::ProcessorFactory factory);
    // Stops and joins the thread; a frame still waiting in the slot is freed.
    ~LprThreadParam();
    LprThreadParam(const LprThreadParam&) = delete;
    LprThreadParam& operator=(const LprThreadParam&) = delete;

    // Puts a copy of the frame into the empty slot. False when the slot is full, the worker is busy
    // for longer than the wait, or the worker has no processor.
    bool Offer(const uint8_t* data, int size, int width, int height, int port,
               const std::vector<Kesto::razovu::CLprZoneSettings>* zones, uint64_t timestampMs, bool testFrame);

private:
    void run();
    void processFrame(Kesto::razovu::ILprFrameProcessor& processor, LprFramePtr frame);
    void refuseFrames();

    const int m_index;
    const int m_location;
    CLprResultsPreProcessing* const m_results;
    const CLprService::ProcessorFactory m_factory;
    // Held while a frame is taken out of the slot and processed.
    std::timed_mutex m_mutex;
    std::condition_variable_any m_wake;
    LprFramePtr m_pendingFrame;
    std::vector<Kesto::razovu::CLprZoneSettings> m_zones;
    bool m_stop = false;
    std::atomic<bool> m_noProcessor{false};
    std::atomic<bool> m_refusalLogged{false};
    std::thread m_thread;
};
