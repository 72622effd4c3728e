// Frame road of the main window: every decoded picture to recognition and to its video tile, and
// the operations that (re)build the channels.

#include <QCoreApplication>

#include "channelcontext.h"
#include "ctessin.h"
#include "log.h"
#include "lprservice.h"
#include "mainwidget.h"
#include "mediasourcedescriptor.h"
#include "openvideofile.h"
#include "renderer.h"
#include "reportv2.h"
#include "resultview.h"
#include "renderosd.h"
#include "renderscene.h"
#include "rendervideooutput.h"
#include "testrun.h"
#include "videochannelconfiguration.h"
#include "videorenderdata.h"

using Kesto::log::kInfo;

namespace {

constexpr QChar kOptionSeparator(0x05);
// The video-file dialog shows one row, for channel 1.
constexpr int kFirstFileRow = 0;

// The capture options of a file to play: "Cycled" and "StartDelay=<seconds>", 0x05 between them.
QString VideoFileOptions(bool cycled, int startDelaySeconds)
{
    // Cycled with a 5-second delay gives "Cycled", the separator, then "StartDelay=5". Not cycled
    // with a delay of 0 gives an empty text.
    QString options = cycled ? QStringLiteral("Cycled") : QString();
    if (startDelaySeconds != 0) {
        if (!options.isEmpty())
            options += kOptionSeparator;
        options += QStringLiteral("StartDelay=%1").arg(startDelaySeconds);
    }
    return options;
}

}  // namespace

bool videoFrameCallBack(const char* data, unsigned long size, unsigned width, unsigned height, unsigned /*format*/,
                        uint64_t timestampMs, void* user, uint64_t /*reserved*/)
{
    // The user pointer is the render data given to AddChannel. A frame is refused while no main
    // widget is registered or either pointer is null.
    CMainWidget* mainWidget = g_mainWidget.load();
    auto* renderData = static_cast<CVideoRenderData*>(user);
    if (!renderData || !data || !mainWidget)
        return false;
    // The player learns only whether the tile took the frame; whether recognition took it is not
    // returned.
    return mainWidget->handFrame(data, size, int(width), int(height), timestampMs, *renderData).shown;
}

CMainWidget::FrameHandOver CMainWidget::handFrame(const char* data, unsigned long size, int width, int height,
                                                  uint64_t timestampMs, CVideoRenderData& renderData)
{
    FrameHandOver handOver;
    if (!m_options.disableLPR) {
        const bool testing = m_testMode.load();
        // In test mode every frame is pushed under port 0, whatever port delivered it. A frame
        // taken during a video run is also counted for that run.
        const int port = testing ? 0 : renderData.getPlayerPortId();
        handOver.recognised = sendFrameToTarn(port, data, size, width, height, timestampMs);
        if (handOver.recognised && testing) {
            if (const std::shared_ptr<CTestRun> run = currentTestRun(); run && run->kind() == CTestRun::Kind::Video)
                run->noteVideoFrameSent();
        }
    }
    if (!m_options.disableRender)
        handOver.shown = renderData.UpdateData(const_cast<char*>(data), size, width, height);
    return handOver;
}

int CMainWidget::channelIndexOfPlayerPort(int port) const
{
    std::lock_guard lock(m_channelsMutex);
    return channelIndexOfPlayerPortLocked(port);
}

int CMainWidget::channelIndexOfPlayerPortLocked(int port) const
{
    // Linear search that skips null entries and returns the first context on that port, or -1.
    for (size_t index = 0; index < m_channels.size(); ++index) {
        if (m_channels[index] && m_channels[index]->playerPortId == port)
            return int(index);
    }
    return -1;
}

bool CMainWidget::sendFrameToTarn(int port, const char* data, unsigned long size, int width, int height,
                                  uint64_t timestampMs)
{
    // With the gate closed, the service stopped or a degenerate frame, nothing reaches the
    // service.
    if (!staticFlagTarnUse.load() || !m_tarnRunning.load() || !data || size == 0 || width <= 0 || height <= 0)
        return false;
    const auto* pixels = reinterpret_cast<const uint8_t*>(data);
    if (m_testMode.load()) {
        // Every test picture is read whole, whatever the channel page says.
        const std::vector<Kesto::razovu::CLprZoneSettings> zones{MakeWholeFrameZone(width, height)};
        // The test path takes no channel mutex and looks up no context, so it works even when
        // channel 1 has none.
        return m_tarn->PushFrame(0, pixels, int(size), width, height, port, &zones, timestampMs, false);
    }
    // The mutex stays held through PushFrame. removeVideoOutputs swaps the list out under the same
    // mutex, so the context and its zones cannot be destroyed while the service reads them.
    std::lock_guard lock(m_channelsMutex);
    const int index = channelIndexOfPlayerPortLocked(port);
    if (index < 0)
        return false;
    CChannelContext& context = *m_channels[size_t(index)];
    // Zones are rebuilt lazily, only when the context reports them stale for this frame size. They
    // are then rescaled from the page's zones.
    if (context.zonesNeedRebuild(width, height)) {
        fetchPageZones(context);
        context.scaleZonesToFrame(index, width, height);
    }
    return m_tarn->PushFrame(0, pixels, int(size), width, height, port, &context.recognitionZones, timestampMs,
                             tarnTestMode());
}

void CMainWidget::createVideoOutputs(bool /*atStart*/)
{
    Log(kInfo, "createVideoOutputs: -- start");
    // Inside a caller's bracket (a save) the caller reopens recognition when it is done.
    const bool ownsBracket = stopTarn();
    if (m_renderer && m_player) {
        const QRect rect = m_renderer->sceneRect().toRect();
        removeVideoOutputs();
        // The old channels are gone, so the location index starts again at 0.
        m_settings.lprLocation = 0;
        Log(kInfo, "VideoOutPut: %d: ...", 1);
        CChannelContext& context = firstContextWithTile(rect);
        Log(kInfo, "VideoOutPut: %d: No video OSD ...", 1);
        // The no-video message starts hidden on the new tile.
        auto* noVideo = new CRenderOSD(QRectF(0, 0, rect.width(), rect.height()), Qt::red, FontSize20, FontIndex0,
                                       OSDTypeNoVideo, QColor(), false);
        noVideo->hidden = true;
        noVideo->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        noVideo->truncated = false;
        noVideo->setText(tr("Videostream isn't connected"));
        context.videoOutput->addOSDmessage(noVideo);
        context.videoOutput->setNovideoText(true, tr("Videostream\nisn't\nconnected"));
        Log(kInfo, "VideoOutPut: %d: No video OSD.", 1);
        Log(kInfo, "VideoOutPut: %d: .", 1);
        // In test mode this opens nothing; channel 1 then waits for the run to end.
        openPageSource();
    }
    // Lays the tiles out again for the current window size.
    resizeEvent(nullptr);
    if (ownsBracket)
        openTarn();
    Log(kInfo, "createVideoOutputs: -- end");
}

CChannelContext& CMainWidget::firstContextWithTile(const QRect& rect)
{
    CChannelContext* context = nullptr;
    {
        std::lock_guard lock(m_channelsMutex);
        // A context is created only when the list is empty; an existing one keeps its tile and
        // render data.
        if (m_channels.empty())
            m_channels.push_back(std::make_unique<CChannelContext>());
        context = m_channels.front().get();
    }
    if (!context->videoOutput) {
        context->videoOutput = m_renderer->getScene()->createVideoOutput();
        context->videoOutput->setRect(rect);
    }
    if (!context->renderData) {
        context->renderData = new CVideoRenderData;
        context->renderData->keepAspect = true;
        context->videoOutput->setRenderData(context->renderData);
    }
    return *context;
}

void CMainWidget::removeVideoOutputs()
{
    // A running test run is ended first, since its pictures go to channel 1.
    interruptTestRun();
    if (m_player)
        m_player->RemoveAllChannels();
    // Both callers in this file have already closed the gate, so for them this call does nothing.
    // Reopening is left to the caller.
    stopTarn();
    // The preview must not show render data that goes with its context.
    if (m_channelPage)
        m_channelPage->setRenderData(nullptr);
    std::vector<std::unique_ptr<CChannelContext>> removed;
    {
        std::lock_guard lock(m_channelsMutex);
        // Swapping under the lock empties the list for the frame threads at once. The contexts are
        // destroyed afterwards, outside the lock.
        removed.swap(m_channels);
    }
    while (!removed.empty()) {
        if (m_renderer && removed.back()->videoOutput)
            m_renderer->getScene()->closeItem(removed.back()->videoOutput);
        removed.pop_back();
    }
    if (m_channelPage)
        shareMediaSource(nullptr);
    if (m_renderer)
        m_renderer->getScene()->removeOSDmessages();
}

void CMainWidget::shareMediaSource(const CMediaSourceDescriptor* descriptor)
{
    if (m_historyView)
        m_historyView->setMediaSource(0, descriptor);
    if (m_reportPage)
        m_reportPage->setMediaSource(0, descriptor);
}

CChannelContext* CMainWidget::firstContext() const
{
    std::lock_guard lock(m_channelsMutex);
    return m_channels.empty() ? nullptr : m_channels.front().get();
}

void CMainWidget::setPlayerPort(CChannelContext& context, int port)
{
    {
        std::lock_guard lock(m_channelsMutex);
        // Written under the mutex because frame threads read playerPortId under it. The render
        // data gets the port after the lock is released.
        context.playerPortId = port;
    }
    context.renderData->setPlayerPortId(port);
}

int CMainWidget::playFileOnFirstChannel(const QString& file, const QString& options)
{
    CChannelContext* context = firstContext();
    if (!context || !m_player)
        return -1;
    // An existing descriptor is reused, and every field that matters here is overwritten.
    if (!context->mediaSource)
        context->mediaSource = std::make_unique<CMediaSourceDescriptor>();
    CMediaSourceDescriptor& source = *context->mediaSource;
    source.vcuType = CMediaSourceDescriptor::kVcuTypeFile;
    source.channelIndex = 0;
    source.address = file;
    source.vcuOptions = options;
    // The port is returned as the player gives it. The caller treats a negative port as no
    // channel.
    const int port = m_player->AddChannel(&source, videoFrameCallBack, context->renderData);
    setPlayerPort(*context, port);
    return port;
}

const CMediaSourceDescriptor* CMainWidget::firstMediaSource() const
{
    std::lock_guard lock(m_channelsMutex);
    return m_channels.empty() ? nullptr : m_channels.front()->mediaSource.get();
}

void CMainWidget::setVideoFileDialog(COpenVideoFile* dialog)
{
    // The previous dialog's accept signal is cut off, so only the dialog handed over last can
    // start playback.
    if (m_videoFileDialog)
        disconnect(m_videoFileDialog, nullptr, this, nullptr);
    m_videoFileDialog = dialog;
    if (dialog)
        connect(dialog, &COpenVideoFile::signalAccept, this, &CMainWidget::slotOpenFilesToPlay);
}

void CMainWidget::slotOpenFilesToPlay()
{
    if (!m_videoFileDialog)
        return;
    bool cycled = false;
    int startDelay = 0;
    const QString file = m_videoFileDialog->getFileParameters(kFirstFileRow, &cycled, &startDelay);
    // Logs and resets the frame counters, so the new file's counts start from zero.
    Statistic();
    m_videoFileDialog->setEnabled(false);
    QCoreApplication::processEvents();
    // From here on the bracket has no way out but its end: the gate is reopened and the lock released.
    stopTarn();
    removeVideoOutputs();
    if (m_renderer) {
        // A fresh context: no player port yet.
        CChannelContext& context = firstContextWithTile(m_renderer->sceneRect().toRect());
        // With no file, or no port from the player, channel 1 keeps an empty tile, and the history
        // and report keep no source.
        if (!file.isEmpty() && playFileOnFirstChannel(file, VideoFileOptions(cycled, startDelay)) >= 0) {
            shareMediaSource(context.mediaSource.get());
            if (m_channelPage)
                m_channelPage->setRenderData(context.renderData);
        }
        resizeEvent(nullptr);
    }
    // The QPointer is checked again because the dialog may have closed and deleted itself during
    // processEvents.
    if (m_videoFileDialog)
        m_videoFileDialog->close();
    openTarn();
}
