#include "wakeevent.h"

#include <sys/eventfd.h>

#include <cerrno>
#include <cstdint>

#include "log.h"

CWakeEvent::CWakeEvent() : m_fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    // Without it the sleeper still wakes at the end of every round, only later.
    if (!m_fd.IsOpen())
        Log(Kesto::log::kError, "EventsSource: Unable to create the wake event! errno: %d", errno);
}

void CWakeEvent::Notify()
{
    const uint64_t one = 1;
    // A full counter (never reached in practice) still leaves the descriptor readable.
    [[maybe_unused]] const ssize_t written = ::write(m_fd.Get(), &one, sizeof one);
}

void CWakeEvent::Drain()
{
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(m_fd.Get(), &count, sizeof count);
}
