#include "realtimepacer.h"

void CRealTimePacer::Restart(int64_t frameIntervalMs)
{
    m_frameIntervalMs = frameIntervalMs > 0 ? frameIntervalMs : kDefaultFrameIntervalMs;
    m_startNowMs = -1;
    m_startStreamMs = 0;
}

int64_t CRealTimePacer::DelayFor(int64_t streamMs, int64_t nowMs)
{
    if (streamMs < 0)
        return 0;
    const int64_t due = m_startNowMs + (streamMs - m_startStreamMs);
    const bool jumped = streamMs < m_startStreamMs || due > nowMs + kMaxLeadFrames * m_frameIntervalMs;
    if (m_startNowMs < 0 || jumped || due < nowMs - kMaxLagMs) {
        m_startNowMs = nowMs;
        m_startStreamMs = streamMs;
        return 0;
    }
    return due > nowMs ? due - nowMs : 0;
}
