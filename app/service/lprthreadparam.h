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
    void processFrame(Kesto::razovu::ILprFrameProcessor& processor, LprFramePtr frame,
                      const std::vector<Kesto::razovu::CLprZoneSettings>& zones);
    void refuseFrames();

    const int m_index;
    const int m_location;
    CLprResultsPreProcessing* const m_results;
    const CLprService::ProcessorFactory m_factory;
    // Guards the slot, the zones and the flags below; held only briefly, never while a frame is processed.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    LprFramePtr m_pendingFrame;
    std::vector<Kesto::razovu::CLprZoneSettings> m_zones;
    // A frame is being processed: new frames are dropped until it is done.
    bool m_busy = false;
    bool m_stop = false;
    std::atomic<bool> m_noProcessor{false};
    std::atomic<bool> m_refusalLogged{false};
    std::thread m_thread;
};
