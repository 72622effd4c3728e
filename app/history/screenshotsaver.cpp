#include "screenshotsaver.h"

#include <QSaveFile>
#include <algorithm>
#include <iterator>

#include "log.h"

using namespace Kesto::log;

CScreenshotSaver::CScreenshotSaver() : m_thread(&CScreenshotSaver::run, this) {}

CScreenshotSaver::~CScreenshotSaver()
{
    Log(kTrace, "ScreenshotSaver: terminating ...");
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
    Log(kTrace, "ScreenshotSaver: terminated.");
}

void CScreenshotSaver::slotPushScreenShot(std::unique_ptr<ScreenshotItem> item)
{
    if (!item || item->data.isEmpty() || item->path.isEmpty())
        return;
    {
        std::lock_guard lock(m_mutex);
        if (m_stop)
            return;
        if (m_waiting >= kMaxWaiting) {
            Log(kError, "ScreenshotSaver: Queue length: %d", static_cast<int>(m_waiting));
            return;
        }
        m_incoming.push_back(std::move(item));
        ++m_waiting;
    }
    m_wake.notify_one();
}

bool CScreenshotSaver::flushDue(Clock::time_point now) const
{
    if (m_pending.size() > kBatchThreshold)
        return true;
    return !m_pending.empty() && (!m_lastFlush || now - *m_lastFlush > kFlushInterval);
}

void CScreenshotSaver::waitForWork(std::unique_lock<std::mutex>& lock)
{
    auto woken = [this] { return m_stop || !m_incoming.empty(); };
    if (flushDue(Clock::now()))
        return;
    if (m_pending.empty())
        m_wake.wait(lock, woken);
    else
        m_wake.wait_until(lock, *m_lastFlush + kFlushInterval + std::chrono::milliseconds(1), woken);
}

void CScreenshotSaver::run()
{
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            waitForWork(lock);
            if (m_stop)
                break;
            takeIncoming();
        }
        if (flushDue(Clock::now()))
            flush();
    }
    Log(kTrace, "ScreenshotSaver: Exit from thread.");
    {
        std::lock_guard lock(m_mutex);
        takeIncoming();
    }
    while (!m_pending.empty())
        writeFront();
    Log(kTrace, "ScreenshotSaver: Thread finished.");
}

void CScreenshotSaver::takeIncoming()
{
    std::move(m_incoming.begin(), m_incoming.end(), std::back_inserter(m_pending));
    m_incoming.clear();
}

void CScreenshotSaver::flush()
{
    const Clock::time_point start = Clock::now();
    while (!m_pending.empty() && Clock::now() - start < kFlushBudget)
        writeFront();
    m_lastFlush = Clock::now();
}

void CScreenshotSaver::writeFront()
{
    saveItem(*m_pending.front());
    m_pending.pop_front();
    std::lock_guard lock(m_mutex);
    --m_waiting;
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
    if (file.write(item.data) != item.data.size() || !file.commit()) {
        Log(kError, "ScreenshotSaver: Can not save file: size mismatch: %s, error: %d:%s", qUtf8Printable(item.path),
            static_cast<int>(file.error()), qUtf8Printable(file.errorString()));
        file.cancelWriting();
        return false;
    }
    Log(kTrace, "ScreenshotSaver: Saved file %s", qUtf8Printable(item.path));
    return true;
}
