#include "eventlist.h"

void CEventList::Append(CEvent* event)
{
    std::lock_guard lock(m_mutex);
    m_events.push_back(event);
}

void CEventList::Clear()
{
    std::lock_guard lock(m_mutex);
    for (CEvent* event : m_events)
        delete event;
    m_events.clear();
}
