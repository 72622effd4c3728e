#pragma once
// An event sink that keeps a copy of every event posted to it, from any thread.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "event.h"
#include "ieventssource.h"

namespace Kesto::iocontrol::test {

class RecordingSink : public IEventsSource {
public:
    bool PostEvent(CEvent* event) override
    {
        {
            std::lock_guard lock(m_lock);
            m_events.emplace_back(*event);
        }
        m_posted.notify_all();
        return true;
    }
    void Clear() override {}
    void processEvents(bool) override {}

    std::vector<CEvent> events() const
    {
        std::lock_guard lock(m_lock);
        return m_events;
    }
    // Waits until the predicate over the events holds; false after the time-out.
    bool waitFor(const std::function<bool(const std::vector<CEvent>&)>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10)) const
    {
        std::unique_lock lock(m_lock);
        return m_posted.wait_for(lock, timeout, [&] { return done(m_events); });
    }

private:
    mutable std::mutex m_lock;
    mutable std::condition_variable m_posted;
    std::vector<CEvent> m_events;
};

}  // namespace Kesto::iocontrol::test
