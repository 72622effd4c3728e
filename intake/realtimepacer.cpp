/*
 * Maps stream time onto the clock through one anchor pair, set at the first frame and reset on any
 * jump or excess lag.
 */
#include "realtimepacer.h"

#include <algorithm>

void CRealTimePacer::Restart(int64_t frameIntervalMs)
{
    m_frameIntervalMs = frameIntervalMs > 0 ? frameIntervalMs : kDefaultFrameIntervalMs;
    m_startNowMs = -1;
    m_startStreamMs = 0;
    m_lastStreamMs = -1;
    m_lastDueMs = -1;
}

int64_t CRealTimePacer::DelayFor(int64_t streamMs, int64_t nowMs)
{
    if (streamMs < 0)
        streamMs = m_lastStreamMs < 0 ? 0 : m_lastStreamMs + m_frameIntervalMs;
    m_lastStreamMs = streamMs;
    // With an interval of 40, a first frame at stream 1000 and now 5000 anchors the clock and
    // returns 0. The next, 1040 at now 5010, is due 5040, a delay of 30. A frame at 1400 would be
    // due 5400, beyond 5010+160, so it re-anchors.
    const int64_t due = m_startNowMs + (streamMs - m_startStreamMs);
    const bool jumped = streamMs < m_startStreamMs || due > nowMs + kMaxLeadFrames * m_frameIntervalMs;
    if (m_startNowMs < 0 || jumped || due < nowMs - kMaxLagMs) {
        m_startNowMs = nowMs;
        m_startStreamMs = streamMs;
        m_lastDueMs = nowMs;
        return 0;
    }
    m_lastDueMs = std::max(due, nowMs);
    return m_lastDueMs - nowMs;
}

int64_t CRealTimePacer::DelayUntilPassEnd(int64_t nowMs) const
{
    if (m_lastDueMs < 0)
        return 0;
    return std::max<int64_t>(0, m_lastDueMs + m_frameIntervalMs - nowMs);
}
