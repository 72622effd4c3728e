#pragma once
// The frames of one channel waiting for its decoding thread. Each queued frame holds one
// reference; the capture unit's thread adds, the decoding thread takes.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

class CVideoFrame;

class CVideoBuffer {
public:
    struct Options {
        // A new frame goes to the end; when clear, to the front (only when not ordered).
        bool append = true;
        // When clear, a frame that is already queued is refused.
        bool acceptAlreadyQueued = false;
        // When clear, a frame with the time stamp of a queued frame is refused.
        bool acceptEqualTimeStamps = false;
        // A new frame goes before the first queued frame with a later time stamp.
        bool ordered = true;
    };

    CVideoBuffer();
    explicit CVideoBuffer(Options options);
    // Drops the references of frames still queued.
    ~CVideoBuffer();
    CVideoBuffer(const CVideoBuffer&) = delete;
    CVideoBuffer& operator=(const CVideoBuffer&) = delete;

    // Takes a reference when the frame is queued; false for null or a refused frame.
    bool AddFrame(CVideoFrame* frame);
    // Takes the frame out when queued, then drops one reference in any case.
    void FreeFrame(CVideoFrame* frame);
    // The first frame with its reference (give it back with FreeFrame), or null.
    CVideoFrame* TakeFirst();
    // As TakeFirst, waiting up to timeout for a frame; null also when Wake was called.
    CVideoFrame* WaitTakeFirst(std::chrono::milliseconds timeout);
    // Ends one wait of WaitTakeFirst (or the next one) at once.
    void Wake();
    void Clear();

    int Count() const { return m_count.load(std::memory_order_relaxed); }
    bool IsEmpty() const { return Count() == 0; }
    int IndexOf(const CVideoFrame* frame) const;

private:
    CVideoFrame* takeFirstLocked();
    std::vector<CVideoFrame*>::iterator insertPosition(const CVideoFrame* frame);

    const Options m_options;
    mutable std::mutex m_mutex;
    std::condition_variable m_frameArrived;
    std::vector<CVideoFrame*> m_queue;
    std::atomic<int> m_count{0};
    bool m_wakeRequested = false;
};
