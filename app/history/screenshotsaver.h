#pragma once
// Writes screenshot files from a thread of its own, so that neither the history worker nor the GUI
// ever waits for the disk. A burst is written in batches; a lone file waits at most about a second,
// so a power cut loses no more than that. Every item still queued when the writer stops is written
// first, as long as the disk answers within the stop's wait.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

struct ScreenshotItem {
    QByteArray data;
    QString path;
};

class CScreenshotSaver {
public:
    // Writes one file; false on failure. Tests put a disk of their own here.
    using FileWriter = std::function<bool(const ScreenshotItem&)>;

    // Items beyond this many waiting (queued, in the batch or being written) are dropped: a stuck
    // disk must not eat the memory.
    static constexpr size_t kMaxWaiting = 100;
    // A batch is written once more than this many items wait ...
    static constexpr size_t kBatchThreshold = 4;
    // ... or when one waits and the last batch is this old.
    static constexpr std::chrono::milliseconds kFlushInterval{1000};
    // One batch writes for at most this long before new items are taken in.
    static constexpr std::chrono::milliseconds kFlushBudget{500};
    // How long the destructor gives the writer to write what still waits.
    static constexpr std::chrono::milliseconds kStopWait{5000};

    explicit CScreenshotSaver(FileWriter writeFile = &CScreenshotSaver::saveItem);
    // stop(kStopWait), unless stopped before.
    ~CScreenshotSaver();
    CScreenshotSaver(const CScreenshotSaver&) = delete;
    CScreenshotSaver& operator=(const CScreenshotSaver&) = delete;

    // Any thread. An item without data or path, one that finds the queue full, or one that comes
    // after stop, is dropped.
    void slotPushScreenShot(std::unique_ptr<ScreenshotItem> item);
    // Any thread; once. Refuses new items and waits up to `wait` for the thread to write what waits
    // and end. A thread still busy then (a hung disk) is left to end on its own: it shares what it
    // uses, so nothing it touches is freed under it. The files it has not written by then are logged.
    // True when the thread ended in time.
    bool stop(std::chrono::milliseconds wait);
    // Writes one file completely or not at all; false (with a log line) on failure.
    static bool saveItem(const ScreenshotItem& item);

private:
    class Queue;

    std::shared_ptr<Queue> m_queue;
    std::thread m_thread;
};
