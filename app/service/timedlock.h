#pragma once
// A lock whose waiters give up after a time. Built on a plain mutex and a condition variable so that
// thread checkers see every hand-over (timed pthread locks are invisible to some of them).

#include <chrono>
#include <condition_variable>
#include <mutex>

class CTimedLock {
public:
    void lock()
    {
        std::unique_lock guard(m_mutex);
        m_released.wait(guard, [this] { return !m_held; });
        m_held = true;
    }
    bool try_lock_for(std::chrono::milliseconds wait)
    {
        std::unique_lock guard(m_mutex);
        if (!m_released.wait_for(guard, wait, [this] { return !m_held; }))
            return false;
        m_held = true;
        return true;
    }
    void unlock()
    {
        {
            std::lock_guard guard(m_mutex);
            m_held = false;
        }
        m_released.notify_one();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_held = false;
};
