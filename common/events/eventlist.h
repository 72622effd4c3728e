#pragma once
// The events of one recognised frame; the list owns them.

#include <mutex>
#include <vector>

#include "event.h"

class CEventList {
public:
    CEventList() = default;
    ~CEventList() { Clear(); }
    CEventList(const CEventList&) = delete;
    CEventList& operator=(const CEventList&) = delete;

    // Takes ownership of the event.
    void Append(CEvent* event);
    void Clear();
    // Readers use Count and element access once the producer has stopped appending.
    int Count() const { return static_cast<int>(m_events.size()); }
    CEvent* operator[](int index) const { return m_events[static_cast<size_t>(index)]; }

private:
    std::mutex m_mutex;
    std::vector<CEvent*> m_events;
};
