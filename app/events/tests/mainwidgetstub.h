#pragma once
// Stands in for the main window's direct receiver of posted events: like the real one it runs in
// the event server's thread, reads what it needs and keeps no pointer. It can also hold the server
// thread inside the handler, so a test can fill the queue deterministically.

#include <QObject>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "event.h"

class CMainWidgetStub : public QObject {
    Q_OBJECT

public:
    // The text forms of every event received, in order.
    std::vector<std::string> Received() const
    {
        std::lock_guard lock(m_mutex);
        return m_received;
    }
    size_t ReceivedCount() const
    {
        std::lock_guard lock(m_mutex);
        return m_received.size();
    }
    // The next handler call waits (at most ten seconds) until Release.
    void Hold()
    {
        std::lock_guard lock(m_mutex);
        m_holding = true;
    }
    void Release()
    {
        {
            std::lock_guard lock(m_mutex);
            m_holding = false;
        }
        m_released.notify_all();
    }

public slots:
    void slotEventTinyProcess(CEvent* event)
    {
        std::unique_lock lock(m_mutex);
        m_received.push_back(event->GetValue("Seq").toStdString() + "|" + event->GetClass().toStdString());
        m_released.wait_for(lock, std::chrono::seconds(10), [this] { return !m_holding; });
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_holding = false;
    std::vector<std::string> m_received;
};
