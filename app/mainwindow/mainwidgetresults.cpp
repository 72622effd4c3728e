// Result road of the main window: the recognition service's callback queues results, the callback
// thread processes them one by one.

#include <QDateTime>

#include <ctime>

#include "channelcontext.h"
#include "frontresultsmodel.h"
#include "resultview.h"
#include "log.h"
#include "lprservice.h"
#include "mainwidget.h"
#include "overlayrectangles.h"
#include "testrun.h"
#include "videorenderdata.h"

using Kesto::log::kInfo;
using Kesto::log::kRecognition;

// Called by the recognition service for each result. The events, frame, port and last-result flag
// go into one record that owns them. While no window is registered in g_mainWidget (before the
// constructor ends, or after the destructor clears it), the record is freed here on return.
void lprCallBack(CEventList* events, LprFrame* frame, int playerPortIdx, bool theLastResult)
{
    auto record = std::make_unique<TarnCallbackStruct>(events, frame, playerPortIdx, theLastResult);
    if (CMainWidget* mainWidget = g_mainWidget.load())
        mainWidget->acceptResult(std::move(record));
}

void CMainWidget::acceptResult(std::unique_ptr<TarnCallbackStruct> record)
{
    // Frames without plates are reported for the test run only.
    if (!record->events && !m_testMode.load())
        return;
    // Once the queue no longer accepts records, the record is dropped here, before any logging or
    // drawing.
    if (!m_callbackQueue.isAccepting())
        return;
    Log(kRecognition, "lprCallBack: playerPortIdx %d, results count %d, theLastResult %s, eventList %p passed to process",
        record->playerPortIdx, record->eventCount(), record->theLastResult ? "YES" : "NO",
        static_cast<const void*>(record->events.get()));
    // The rectangles are drawn here, on the thread that called lprCallBack and before queueing, so
    // they do not wait for the callback thread.
    updateOverlayRectangles(record->events.get(), record->playerPortIdx);
    m_callbackQueue.push(std::move(record));
}

void CMainWidget::updateOverlayRectangles(const CEventList* events, int playerPortIdx)
{
    if (m_options.disableAnalytic || m_options.disableRender || !events || events->Count() == 0 ||
        !staticFlagTarnUse.load())
        return;
    const bool zoneColours = m_testMode.load() || tarnTestMode();
    // Rectangles expire keepCarNumberRectangle seconds after now: at time 1000 with the setting 2,
    // the expiry is 1002.
    const int64_t expiry = int64_t(std::time(nullptr)) + int64_t(m_settings.keepCarNumberRectangle);
    const auto rectangles = BuildOverlayRectangles(*events, zoneColours, expiry);
    if (rectangles.empty())
        return;
    // The renderer takes raw pointers, while the rectangles themselves stay owned by the vector
    // above.
    QVector<_VideoRendererRect*> handed;
    for (const auto& rectangle : rectangles)
        handed.append(rectangle.get());
    std::lock_guard lock(m_channelsMutex);
    // The rectangles go to the first channel, whatever the port: one recognition channel is built.
    if (channelIndexOfPlayerPortLocked(playerPortIdx) >= 0 && m_channels.front()->renderData)
        m_channels.front()->renderData->setOverlayRectangles(handed, 0);
}

bool CMainWidget::stopTarn()
{
    // exchange lets only the call that actually closes the gate own the pair. A second stop
    // returns false, so its caller does not reopen what another caller closed.
    if (!staticFlagTarnUse.exchange(false))
        return false;
    if (m_tarn) {
        Log(kInfo, "TARN Stopping ...");
        m_tarn->Lock();
        m_tarnLocked = true;
        Log(kInfo, "TARN Stopped");
    }
    m_callbackQueue.clear();
    return true;
}

void CMainWidget::openTarn()
{
    staticFlagTarnUse.store(m_tarn != nullptr);
    if (m_tarnLocked) {
        m_tarn->Unlock();
        m_tarnLocked = false;
    }
}

// Runs on the callback thread for each queued record, one at a time. In test mode every record,
// with or without events, goes to the test run, and the GUI thread is told through the queued
// signal.
void CMainWidget::tarnDataUpdate(TarnCallbackStruct& record)
{
    if (m_testMode.load()) {
        slotTestTarnReturned(record);
        emit signalTestTarnUpdateFinished();
        return;
    }
    // Only results of the first channel are processed.
    if (!record.events || channelIndexOfPlayerPort(record.playerPortIdx) != 0)
        return;
    m_results->process(*record.events, record.frame.get(), tarnTestMode(), m_tarnRunning.load());
}

void CMainWidget::takeHistoryEvent(CLprEvent* event)
{
    // Each event has one owner: the view takes it, or it is released here.
    if (m_historyView)
        m_historyView->slotProcessLpr(event);
    else
        CLprEvent::Release(event);
}

void CMainWidget::takeLiveEvent(CLprEvent* event)
{
    if (m_liveModel)
        m_liveModel->addLprEvent(event);
    else
        CLprEvent::Release(event);
}

void CMainWidget::publishFreePlaces(int freePlaces)
{
    emit signalSetFreePlacesCount(freePlaces);
}
