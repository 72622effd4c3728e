/*
 * Accepts a request only when none was accepted within the last kQuietTime.
 */
#include "clickdebounce.h"

bool CClickDebounce::accept(Clock::time_point now)
{
    if (m_lastAccepted && now - *m_lastAccepted < kQuietTime)
        return false;
    m_lastAccepted = now;
    return true;
}
