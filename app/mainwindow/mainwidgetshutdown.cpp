// Shutdown of the main window: every worker stops in a fixed order, each step logged, before the
// objects they use go.

#include <QApplication>

#include "barrierconfiguration.h"
#include "channelcontext.h"
#include "ctessin.h"
#include "eventssource.h"
#include "frontresultsmodel.h"
#include "globalconfiguration.h"
#include "ichzoneusage.h"
#include "log.h"
#include "lprservice.h"
#include "mainformlanguage.h"
#include "mainwidget.h"
#include "openvideofile.h"
#include "marquellanalytics.h"
#include "renderer.h"
#include "testrun.h"
#include "ui_mainwidget.h"
#include "usageblocks.h"
#include "videochannelconfiguration.h"

using Kesto::log::kAll;
using Kesto::log::kTrace;

namespace {

// The first wait for the callback thread: three of its wait intervals.
constexpr auto kCallbackThreadWait = 3 * TarnCallbackQueue::kWaitInterval;

}  // namespace

// Stops the producers first (test run, video data, player, recognition), then the callback thread
// that consumes their results. Only after that go the result processing, analytics and event sink
// that the thread uses. Each step is bracketed by log lines.
CMainWidget::~CMainWidget()
{
    // Closing the gate first makes updateOverlayRectangles return at once for any result still
    // arriving.
    staticFlagTarnUse.store(false);
    // From here on every level is logged, so each step below is recorded whatever level was
    // configured.
    Kesto::log::SetLogLevel(kAll);
    Log(kTrace, "Destructor start ...");
    interruptTestRun();
    stopVideoData();
    stopPlayer();
    stopRecognition();
    stopCallbackThread();
    Log(kTrace, "Destructor Storage cleaning ...");
    Log(kTrace, "Destructor Storage cleaned.");
    Log(kTrace, "Destructor Analitics stoping ...");
    m_results.reset();
    m_analytics.reset();
    Log(kTrace, "Destructor Analitics stopped.");
    Log(kTrace, "Destructor EventSource stoping ...");
    m_eventSink.reset();
    Log(kTrace, "Destructor EventSource stopped.");
    // From here on lprCallBack finds no window and drops each record itself.
    g_mainWidget.store(nullptr);
    Log(kTrace, "Destructor VideoOutputs cleaning ...");
    removeVideoOutputs();
    Log(kTrace, "Destructor VideoOutputs cleaned.");
    takeOutRenderer();
    Log(kTrace, "Destructor Database deleting ...");
    m_database = nullptr;
    Log(kTrace, "Destructor Database deleted.");
    Log(kTrace, "Destructor GUI deleting ...");
    // data() gives the raw pointer, and deleting a null pointer does nothing.
    delete m_videoFileDialog.data();
    m_ui.reset();
    Log(kTrace, "Destructor GUI deleted.");
    Log(kTrace, "Destructor Barrier deleting ...");
    Log(kTrace, "Destructor Barrier deleted.");
    Log(kTrace, "Destructor CMPL deleting ...");
    m_barrierLink = nullptr;
    Log(kTrace, "Destructor CMPL deleted.");
    Log(kTrace, "Destructor TINY deleting ...");
    m_ioController = nullptr;
    Log(kTrace, "Destructor TINY deleted.");
    Log(kTrace, "Destructor Barrier configuration cleaning ...");
    // The pages are reset one by one, in order, and then the emptied slots are cleared.
    for (auto& page : m_barrierPages)
        page.reset();
    m_barrierPages.clear();
    Log(kTrace, "Destructor Barrier configuration cleaned.");
    Log(kTrace, "Destructor Translator removing ...");
    m_language.reset();
    Log(kTrace, "Destructor Translator removed.");
    deleteUsageTables();
    Log(kTrace, "Destructor Configuration deleting ...");
    // The global store is released before the member pointer to it is cleared.
    ReleaseGlobalConfiguration();
    m_configuration = nullptr;
    Log(kTrace, "Destructor Configuration deleted.");
    Log(kTrace, "Destructor end.");
}

void CMainWidget::stopVideoData()
{
    Log(kTrace, "Destructor VideoData stopping ...");
    if (m_channelPage)
        m_channelPage->setRenderData(nullptr);
    Log(kTrace, "Destructor VideoData stopped.");
}

void CMainWidget::stopPlayer()
{
    // The signal is disconnected before the channels are removed, so the removal sends no state
    // changes into the window being destroyed.
    if (m_player)
        disconnect(m_player.get(), &CTessin::signalChannelStateChanged, this, &CMainWidget::slotChannelStateChanged);
    Log(kTrace, "Destructor Player stoping ...");
    if (m_player) {
        m_player->RemoveAllChannels();
        m_player.reset();
    }
    Log(kTrace, "Destructor Player stopped.");
}

void CMainWidget::stopRecognition()
{
    Log(kTrace, "Destructor Tarn stoping ...");
    if (m_tarn) {
        // stopTarn locks the service and empties the queue; its return value is not needed here.
        stopTarn();
        m_tarnRunning.store(false);
        // The service's destructor joins its threads; its lock goes with it.
        m_tarn.reset();
        // Reset because the lock went with the service, so openTarn must not try to unlock it.
        m_tarnLocked = false;
    }
    Log(kTrace, "Destructor Tarn stopped.");
}

void CMainWidget::stopCallbackThread()
{
    Log(kTrace, "Destructor Stoping ProcessTarnResults thread ...");
    // The queue, the result processing and the analytics are in use while the thread runs, so
    // nothing of them goes before it has ended.
    if (!m_callbackQueue.stopWithin(kCallbackThreadWait)) {
        Log(kTrace, "Destructor Stoping ProcessTarnResults thread error !!!");
        while (!m_callbackQueue.stopWithin(TarnCallbackQueue::kWaitInterval))
            Log(kTrace, "Destructor Stoping ProcessTarnResults thread: still waiting ...");
    }
    Log(kTrace, "Destructor Stoping ProcessTarnResults stopped.");
}

void CMainWidget::takeOutRenderer()
{
    Log(kTrace, "Destructor Renderer removing ...");
    // The renderer is hidden, taken out of the layout and detached from the window before it is
    // deleted.
    if (m_renderer) {
        m_renderer->hide();
        if (m_ui)
            m_ui->renderLayout->removeWidget(m_renderer);
        m_renderer->setParent(nullptr);
        // Out of the window nobody holds the renderer any more.
        delete m_renderer.data();
    }
    Log(kTrace, "Destructor Renderer removed.");
}

void CMainWidget::deleteUsageTables()
{
    Log(kTrace, "Destructor IChZoneUsage removing ...");
    m_zoneUsage.reset();
    Log(kTrace, "Destructor IChZoneUsage removed ...");
    Log(kTrace, "Destructor IRelayUsage removing ...");
    m_relayUsage.reset();
    Log(kTrace, "Destructor IRelayUsage removed ...");
    Log(kTrace, "Destructor IDInputUsage removing ...");
    m_inputUsage.reset();
    Log(kTrace, "Destructor IDInputUsage removed ...");
}
