#pragma once
// Writes screenshot files from a thread of its own, in batches, so that neither the history worker nor
// the GUI ever waits for the disk. Every item still queued when the writer is destroyed is written first.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

struct ScreenshotItem {
    QByteArray data;
    QString path;
};

class CScreenshotSaver {
public:
    // Items beyond this many waiting (queued or in the batch) are dropped: a stuck disk must not eat
    // the memory.
    static constexpr size_t kMaxWaiting = 100;
    // A batch is written once more than this many items wait ...
    static constexpr size_t kBatchThreshold = 4;
    // ... or when one waits and the last batch is this old.
    static constexpr std::chrono::milliseconds kFlushInterval{60000};
    // One batch writes for at most this long before new items are taken in.
    static constexpr std::chrono::milliseconds kFlushBudget{500};

    CScreenshotSaver();
    ~CScreenshotSaver();
    CScreenshotSaver(const CScreenshotSaver&) = delete;
    CScreenshotSaver& operator=(const CScreenshotSaver&) = delete;

    // Any thread. An item without data or path, or one that finds the queue full, is dropped.
    void slotPushScreenShot(std::unique_ptr<ScreenshotItem> item);
    // Writes one file completely or not at all; false (with a log line) on failure.
    static bool saveItem(const ScreenshotItem& item);

private:
    using Clock = std::chrono::steady_clock;
    using Items = std::deque<std::unique_ptr<ScreenshotItem>>;

    void run();
    bool flushDue(Clock::time_point now) const;
    void waitForWork(std::unique_lock<std::mutex>& lock);
    // Moves the queued items into the batch; the caller holds the lock.
    void takeIncoming();
    void flush();
    void writeFront();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    Items m_incoming;
    // Items queued or in the batch, not yet written.
    size_t m_waiting = 0;
    // Writer thread only.
    Items m_pending;
    std::optional<Clock::time_point> m_lastFlush;
    std::thread m_thread;
};
