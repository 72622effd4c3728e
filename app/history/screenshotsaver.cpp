/*
 * A shared Queue sits between any number of pushing threads and one writer thread. push appends
 * under the mutex and wakes the writer. run either writes a batch when flushDue allows one or
 * sleeps in waitForWork. writeFront drops the lock while the disk works, so pushes never wait on
 * the disk. stop sets the stop flag and waits on m_ended. Once stopped, the writer empties the
 * deque and sets m_finished.
 */
#include "screenshotsaver.h"

#include <QSaveFile>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "log.h"

using namespace Kesto::log;

// What the writer thread uses. The thread holds a share of it, so a thread that outlives its
// CScreenshotSaver (stuck on a hung disk) still finds everything intact.
class CScreenshotSaver::Queue {
public:
    explicit Queue(FileWriter writeFile) : m_writeFile(std::move(writeFile)) {}

    void push(std::unique_ptr<ScreenshotItem> item);
    void run();
    // Refuses items from now on; true when the thread ended within wait.
    bool stopWithin(std::chrono::milliseconds wait);

private:
    using Clock = std::chrono::steady_clock;

    // The caller holds the lock in all of these.
    bool flushDue(Clock::time_point now) const;
    size_t waiting() const;
    void waitForWork(std::unique_lock<std::mutex>& lock);
    void flush(std::unique_lock<std::mutex>& lock);
    // Writes the first item without holding the lock while the disk works.
    void writeFront(std::unique_lock<std::mutex>& lock);
    void logUnwritten(std::chrono::milliseconds wait) const;

    const FileWriter m_writeFile;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_ended;
    bool m_stop = false;
    bool m_finished = false;
    std::deque<std::unique_ptr<ScreenshotItem>> m_items;
    // The path being written; empty between writes.
    QString m_writing;
    std::optional<Clock::time_point> m_lastFlush;
};

void CScreenshotSaver::Queue::push(std::unique_ptr<ScreenshotItem> item)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stop)
            return;
        // waiting() also counts the file being written. With 99 items queued and one on the disk,
        // a new item is dropped.
        if (waiting() >= kMaxWaiting) {
            Log(kError, "ScreenshotSaver: Queue length: %d", static_cast<int>(waiting()));
            return;
        }
        m_items.push_back(std::move(item));
    }
    m_wake.notify_one();
}

// A non-empty m_writing means one item has left the deque but is not yet on disk.
size_t CScreenshotSaver::Queue::waiting() const { return m_items.size() + (m_writing.isEmpty() ? 0 : 1); }

bool CScreenshotSaver::Queue::flushDue(Clock::time_point now) const
{
    // More than kBatchThreshold items means the fifth waiting item starts a batch at once.
    if (m_items.size() > kBatchThreshold)
        return true;
    // The very first item is written at once, since there has been no batch yet. Later, if a batch
    // ended at t=0 and a lone item came at t=200 ms, it is written at t=1000 ms.
    return !m_items.empty() && (!m_lastFlush || now - *m_lastFlush >= kFlushInterval);
}

// A non-empty deque implies m_lastFlush is set: without it, flushDue would have answered true and
// waitForWork would not run.
void CScreenshotSaver::Queue::waitForWork(std::unique_lock<std::mutex>& lock)
{
    // Items only come in while the thread waits: a new one may make a batch.
    auto changed = [this, count = m_items.size()] { return m_stop || m_items.size() != count; };
    if (m_items.empty())
        m_wake.wait(lock, changed);
    else
        m_wake.wait_until(lock, *m_lastFlush + kFlushInterval, changed);
}

void CScreenshotSaver::Queue::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (flushDue(Clock::now()))
            flush(lock);
        else
            waitForWork(lock);
    }
    Log(kTrace, "ScreenshotSaver: Exit from thread.");
    // push refuses items once m_stop is set, so this drain only shrinks the deque and has no time
    // budget.
    while (!m_items.empty())
        writeFront(lock);
    Log(kTrace, "ScreenshotSaver: Thread finished.");
    // This is set under the lock, so the predicate in stopWithin sees it.
    m_finished = true;
    m_ended.notify_all();
}

void CScreenshotSaver::Queue::flush(std::unique_lock<std::mutex>& lock)
{
    const Clock::time_point start = Clock::now();
    // The budget is checked only before each file, so one slow write can carry a batch past 500
    // ms. Items pushed while the lock is released may join the running batch.
    while (!m_items.empty() && Clock::now() - start < kFlushBudget)
        writeFront(lock);
    // The interval is counted from the end of the batch, not its start.
    m_lastFlush = Clock::now();
}

void CScreenshotSaver::Queue::writeFront(std::unique_lock<std::mutex>& lock)
{
    // The item leaves the deque before the unlock, so pushers can append meanwhile. m_writing
    // keeps it counted in waiting() and named in logUnwritten.
    const std::unique_ptr<ScreenshotItem> item = std::move(m_items.front());
    m_items.pop_front();
    m_writing = item->path;
    lock.unlock();
    // The writer's result is not looked at here; saveItem logs its own failures.
    m_writeFile(*item);
    lock.lock();
    m_writing.clear();
}

bool CScreenshotSaver::Queue::stopWithin(std::chrono::milliseconds wait)
{
    std::unique_lock lock(m_mutex);
    m_stop = true;
    m_wake.notify_all();
    if (m_ended.wait_for(lock, wait, [this] { return m_finished; }))
        return true;
    logUnwritten(wait);
    return false;
}

void CScreenshotSaver::Queue::logUnwritten(std::chrono::milliseconds wait) const
{
    Log(kError, "ScreenshotSaver: the disk did not answer within %d ms, %d files are not written:",
        static_cast<int>(wait.count()), static_cast<int>(waiting()));
    if (!m_writing.isEmpty())
        Log(kError, "ScreenshotSaver: not written: %s", qUtf8Printable(m_writing));
    for (const auto& item : m_items)
        Log(kError, "ScreenshotSaver: not written: %s", qUtf8Printable(item->path));
}

CScreenshotSaver::CScreenshotSaver(FileWriter writeFile)
    : m_queue(std::make_shared<Queue>(std::move(writeFile))), m_thread([queue = m_queue] { queue->run(); })
{
}

CScreenshotSaver::~CScreenshotSaver()
{
    // After stop has joined or detached the thread, it is no longer joinable, so the destructor
    // never stops twice.
    if (m_thread.joinable())
        stop(kStopWait);
}

void CScreenshotSaver::slotPushScreenShot(std::unique_ptr<ScreenshotItem> item)
{
    if (!item || item->data.isEmpty() || item->path.isEmpty())
        return;
    m_queue->push(std::move(item));
}

bool CScreenshotSaver::stop(std::chrono::milliseconds wait)
{
    Log(kTrace, "ScreenshotSaver: terminating ...");
    const bool ended = m_queue->stopWithin(wait);
    if (ended)
        m_thread.join();
    else
        m_thread.detach();
    Log(kTrace, "ScreenshotSaver: terminated.");
    return ended;
}

bool CScreenshotSaver::saveItem(const ScreenshotItem& item)
{
    if (item.data.isEmpty() || item.path.isEmpty())
        return false;
    // A file is replaced only once it is complete: a reader never sees half a picture.
    QSaveFile file(item.path);
    if (!file.open(QIODevice::WriteOnly)) {
        Log(kError, "ScreenshotSaver: Can not save file %s, error: %d:%s", qUtf8Printable(item.path),
            static_cast<int>(file.error()), qUtf8Printable(file.errorString()));
        return false;
    }
    // A short write or a failed commit discards the temporary file, and a file already at the path
    // stays as it was.
    if (file.write(item.data) != item.data.size() || !file.commit()) {
        Log(kError, "ScreenshotSaver: Can not save file: size mismatch: %s, error: %d:%s", qUtf8Printable(item.path),
            static_cast<int>(file.error()), qUtf8Printable(file.errorString()));
        file.cancelWriting();
        return false;
    }
    Log(kTrace, "ScreenshotSaver: Saved file %s", qUtf8Printable(item.path));
    return true;
}
