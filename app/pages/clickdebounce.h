#pragma once
// Ignores a repeated request for a while after one was taken ("Connect", "Reset all zones"). Every
// accepted request starts a new quiet time, so a double click after a late click is also caught.

#include <chrono>
#include <optional>

class CClickDebounce {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kQuietTime{5000};

    // True when the request is taken (and starts a new quiet time).
    bool accept(Clock::time_point now = Clock::now());
    // Starts a quiet time without a request (after a failed look-up, for example).
    void restart(Clock::time_point now = Clock::now()) { m_lastAccepted = now; }
    // The next request is taken whenever it comes.
    void clear() { m_lastAccepted.reset(); }

private:
    std::optional<Clock::time_point> m_lastAccepted;
};
