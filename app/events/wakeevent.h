#pragma once
// Wakes a thread sleeping in poll(): any number of notifications before the sleeper drains them
// count as one, and a notification after the drain is never lost.

#include "filedescriptor.h"

class CWakeEvent {
public:
    CWakeEvent();
    // Safe from any thread.
    void Notify();
    void Drain();
    int Fd() const { return m_fd.Get(); }

private:
    CFileDescriptor m_fd;
};
