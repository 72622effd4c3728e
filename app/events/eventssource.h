#pragma once
// The system's event sink: queues a copy of every posted event, hands each one to the main window
// (onEventPosted, in the server thread) and, when the TCP server is on, streams it to up to four
// clients. One server thread does all of it; posting is safe from any thread.

#include <QString>
#include <QThread>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

#include "event.h"
#include "eventstreamserver.h"
#include "ieventssource.h"
#include "wakeevent.h"

class CEventsSource : public QThread, public IEventsSource {
    Q_OBJECT

public:
    static constexpr int kMaxEventQueue = 1024;

    // registerAtOnce false makes every new connection send a request packet first.
    CEventsSource(bool useServer, unsigned port, bool registerAtOnce, QObject* parent = nullptr);
    // Stops and joins the server thread; events still queued are neither signalled nor sent.
    ~CEventsSource() override;

    // Stamps the caller's event ("EventOriginationTimeStampMs", and "App" when absent) and queues a
    // copy; false for a null or empty event, while accepting is off, or with the queue full.
    bool PostEvent(CEvent* event) override;
    int GetClientsCount() override;
    void Clear() override {}
    // Switches accepting of posted events on or off.
    void processEvents(bool enable) override;
    void ClearQueue();

public slots:
    void slotEventPosted(const QString& text);

signals:
    // Emitted in the server thread; receivers must not keep the pointer.
    void onEventPosted(CEvent* event);
    // address and port in network byte order.
    void clientOp(ulong address, unsigned short port, bool added);

protected:
    void run() override;

private:
    std::unique_ptr<CEvent> TakeNextEvent();
    void DeliverQueuedEvents();
    void Deliver(CEvent& event);

    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_accepting{true};
    std::mutex m_queueMutex;
    std::deque<std::unique_ptr<CEvent>> m_queue;
    CWakeEvent m_wake;
    const bool m_useServer;
    CEventStreamServer m_server;
};
