#pragma once
// A counting semaphore with a maximum count. A release that would pass the maximum is refused and
// reported to the caller (a std::counting_semaphore would be undefined there), and every hand-over
// goes through a plain mutex and condition variable, which thread checkers follow.

#include <chrono>
#include <condition_variable>
#include <mutex>

class CBoundedSemaphore {
public:
    CBoundedSemaphore(int initial, int maximum) : m_count(initial), m_maximum(maximum) {}
    CBoundedSemaphore(const CBoundedSemaphore&) = delete;
    CBoundedSemaphore& operator=(const CBoundedSemaphore&) = delete;

    // False, with the count unchanged, when it already is at the maximum.
    bool release()
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_count >= m_maximum)
                return false;
            ++m_count;
        }
        m_signalled.notify_one();
        return true;
    }

    // False when the count stayed 0 for the whole wait.
    bool tryAcquireFor(std::chrono::milliseconds wait)
    {
        std::unique_lock lock(m_mutex);
        if (!m_signalled.wait_for(lock, wait, [this] { return m_count > 0; }))
            return false;
        --m_count;
        return true;
    }

    int count() const
    {
        std::lock_guard lock(m_mutex);
        return m_count;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_signalled;
    int m_count;
    const int m_maximum;
};
