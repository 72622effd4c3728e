/*
 * Guards the status text with a mutex because the unit's thread writes it while other threads read
 * it. State and statistics go to callbacks that may be unset, in which case nothing is reported.
 */
#include "ivcu.h"

QString IVCU::statusText() const
{
    std::lock_guard lock(m_statusMutex);
    return m_statusText;
}

void IVCU::setStatusText(const QString& text)
{
    std::lock_guard lock(m_statusMutex);
    m_statusText = text;
}

void IVCU::reportState(int state, void* user) const
{
    if (m_stateCallback)
        m_stateCallback(state, user);
}

void IVCU::reportStatistics(uint64_t lost, uint64_t count, void* user) const
{
    if (m_statisticsCallback)
        m_statisticsCallback(lost, count, user);
}
