/*
 * Collects events posted from any thread into a bounded queue and hands them out from its own
 * thread. PostEvent stamps the event, copies it under m_queueMutex and notifies m_wake. run loops:
 * it keeps the listener open, sleeps in the server's poll until woken or timed out, then drains
 * the queue. Each drained event that is not executable is signalled and, when clients exist,
 * broadcast, with one flush per drained run. The destructor ends the loop through m_stop and the
 * same wake.
 */
#include "eventssource.h"

#include "clock.h"
#include "eventframe.h"
#include "log.h"

namespace {

// The longest the server thread sleeps: also the retry interval of a listening socket that failed.
constexpr std::chrono::milliseconds kRoundTimeout{250};

const QString kTimeStampKey = QStringLiteral("EventOriginationTimeStampMs");
const QString kAppKey = QStringLiteral("App");
const QString kAppName = QStringLiteral("Marquell");

// Such events are commands for this program, not news for its clients.
bool isExecutable(const CEvent& event)
{
    return event.GetValue(QStringLiteral("EventProcessing")).compare(QLatin1String("Executable"), Qt::CaseInsensitive) ==
           0;
}

}  // namespace

CEventsSource::CEventsSource(bool useServer, unsigned port, bool registerAtOnce, QObject* parent)
    : QThread(parent),
      m_useServer(useServer),
      m_server(port, registerAtOnce,
               [this](uint32_t address, uint16_t clientPort, bool added) { emit clientOp(address, clientPort, added); })
{
    // The thread starts only after every member, m_server included, is built, so run never sees a
    // half-made object.
    start();
}

CEventsSource::~CEventsSource()
{
    m_stop.store(true);
    // Without this notify the thread would finish its current poll first, up to kRoundTimeout
    // later.
    m_wake.Notify();
    wait();
}

bool CEventsSource::PostEvent(CEvent* event)
{
    if (!event || event->Count() == 0)
        return false;
    {
        std::lock_guard lock(m_queueMutex);
        if (!m_accepting.load())
            return false;
        // A full queue refuses the event at once but wakes the thread so it drains.
        if (m_queue.size() >= static_cast<size_t>(kMaxEventQueue)) {
            m_wake.Notify();
            return false;
        }
        // The stamps are written into the caller's event itself, before the copy is queued.
        event->SetValue(kTimeStampKey, QString::number(GetCurrentTimestampMs()));
        if (!event->KeyExists(kAppKey))
            event->SetValue(kAppKey, kAppName);
        m_queue.push_back(std::make_unique<CEvent>(*event));
    }
    // Notified after the lock is released, so the woken thread does not block on it at once.
    m_wake.Notify();
    return true;
}

int CEventsSource::GetClientsCount() { return m_server.ClientsCount(); }

void CEventsSource::processEvents(bool enable) { m_accepting.store(enable); }

void CEventsSource::ClearQueue()
{
    std::lock_guard lock(m_queueMutex);
    m_queue.clear();
}

void CEventsSource::slotEventPosted(const QString& text)
{
    CEvent event;
    event.FromString(text);
    PostEvent(&event);
}

void CEventsSource::run()
{
    while (!m_stop.load()) {
        if (m_useServer)
            m_server.EnsureListening();
        // The wake descriptor is drained after the poll, so a notify that arrives during delivery
        // still ends the next poll early.
        m_server.WaitAndService(m_wake.Fd(), kRoundTimeout);
        m_wake.Drain();
        DeliverQueuedEvents();
    }
    m_server.CloseAll();
}

std::unique_ptr<CEvent> CEventsSource::TakeNextEvent()
{
    // The lock is held only while popping, so posting threads are not blocked while an event is
    // delivered.
    std::lock_guard lock(m_queueMutex);
    if (m_queue.empty())
        return nullptr;
    std::unique_ptr<CEvent> event = std::move(m_queue.front());
    m_queue.pop_front();
    return event;
}

void CEventsSource::DeliverQueuedEvents()
{
    while (!m_stop.load()) {
        const std::unique_ptr<CEvent> event = TakeNextEvent();
        if (!event)
            break;
        // Executable events leave the queue without a signal or a frame.
        if (!isExecutable(*event))
            Deliver(*event);
    }
    // One flush per drained run sends the small frames that Broadcast only queued.
    m_server.Flush();
}

void CEventsSource::Deliver(CEvent& event)
{
    emit onEventPosted(&event);
    // With no clients the frame is not built at all.
    if (m_server.ClientsCount() == 0)
        return;
    const QByteArray frame = BuildEventFrame(event);
    if (!frame.isEmpty())
        m_server.Broadcast(frame);
}
