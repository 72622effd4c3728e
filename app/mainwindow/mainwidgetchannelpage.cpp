// The channel settings page as the frame road sees it: its enabled zones, its recognition test box
// and its video source; and the restart of the first channel after the page was saved.

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "channelchange.h"
#include "channelcontext.h"
#include "ctessin.h"
#include "ichzoneusage.h"
#include "log.h"
#include "mediasourcedescriptor.h"
#include "mainwidget.h"
#include "settora.h"
#include "ui_mainwidget.h"
#include "videochannelconfiguration.h"
#include "videorenderdata.h"

using Kesto::log::kInfo;

void CMainWidget::createChannelPage()
{
    // The page is built for channel 1 on the shared configuration, zone usage and player. Its
    // edits, its save and its zone changes come back through the three signals below.
    m_channelPage = new CVideoChannelConfiguration(m_configuration, 1, m_zoneUsage.get(), m_player.get());
    connect(m_channelPage, &CVideoChannelConfiguration::signalWasChanged, this, &CMainWidget::slotSettingsWasEdited);
    connect(m_channelPage, &CVideoChannelConfiguration::signalSaveVideoConfig, this, &CMainWidget::slotChannelNeedSave);
    connect(m_channelPage, &CVideoChannelConfiguration::signalZoneStateChanged, this,
            &CMainWidget::slotZoneStateChanged);
    m_ui->VideoChannel1Layout->addWidget(m_channelPage);
    m_ui->tabVideoChannel1->setLayout(m_ui->VideoChannel1Layout);
    // Frame threads read the test box through this copy; the box itself belongs to the GUI thread.
    if (auto* testBox = m_channelPage->findChild<QCheckBox*>("cbTARNtest")) {
        // The copy starts from the box's present state, so it is right before the first toggle
        // arrives.
        m_tarnTestMode.store(testBox->isChecked());
        connect(testBox, &QCheckBox::toggled, this, [this](bool on) { m_tarnTestMode.store(on); });
    }
    Log(kInfo, "VideoChannelConfiguration1 created");
}

void CMainWidget::fetchPageZones(CChannelContext& context)
{
    // Without a page the context's pageZones are left as they were.
    if (m_channelPage)
        m_channelPage->getEnabledZones(context.pageZones);
}

bool CMainWidget::tarnTestMode() const
{
    return m_tarnTestMode.load();
}

void CMainWidget::openPageSource()
{
    // The offline test plays its own input; the page's source waits for the run's end.
    if (!m_channelPage || m_testMode.load())
        return;
    CChannelContext* context = firstContext();
    CMediaSourceDescriptor* descriptor = m_channelPage->getMediaSourceDescriptor();
    // An empty address counts as no source; the context then keeps whatever port it had.
    if (!context || !descriptor || descriptor->address.isEmpty() || !m_player)
        return;
    // The port from AddChannel is recorded in the context and its render data. The history view,
    // the report page and the page's preview are then pointed at this source.
    setPlayerPort(*context, m_player->AddChannel(descriptor, videoFrameCallBack, context->renderData));
    shareMediaSource(descriptor);
    m_channelPage->setRenderData(context->renderData);
}

void CMainWidget::slotChannelNeedSave(int channel)
{
    Log(kInfo, "Settings channel %d changed. Begin ...", channel);
    m_ui->btSave->setEnabled(false);
    // Lets the disabled Save button repaint before recognition is stopped.
    QCoreApplication::processEvents();
    // Whatever path follows, openTarn at the end closes this bracket.
    stopTarn();
    CChannelContext* context = nullptr;
    {
        std::lock_guard lock(m_channelsMutex);
        // Only channel 1 has a context. Any other number saves nothing and just reopens
        // recognition. Marking the zones changed and clearing them under the lock makes the frame
        // thread rebuild them from the page on its next frame.
        if (channel == 1 && !m_channels.empty()) {
            context = m_channels.front().get();
            context->zonesChanged = true;
            context->recognitionZones.clear();
        }
    }
    if (context && m_channelPage) {
        saveChannelSource(channel);
        if (m_player)
            restartFirstChannel(*context, channel);
        context->renderData->setPlayerPortId(context->playerPortId);
        m_channelPage->setRenderData(context->renderData);
    }
    m_ui->btSave->setEnabled(true);
    // The label shows whether change bits remain after saveChannelSource cleared this channel's
    // source bit.
    m_ui->labelSettingsWereChanged->setVisible(m_changeMask != 0);
    openTarn();
    Log(kInfo, "Settings channel %d changed. End ...", channel);
}

void CMainWidget::saveChannelSource(int channel)
{
    Log(kInfo, "Settings channel %d changed. Start saving ...", channel);
    // StartUpdate and FinishUpdate wrap the page's writes so they land as one update.
    m_configuration->StartUpdate();
    m_channelPage->saveChannelSettings(m_configuration);
    m_configuration->FinishUpdate();
    Log(kInfo, "Settings channel %d changed. Saved ...", channel);
    // The source is saved and reopened: the next Save need not rebuild the channel for it.
    m_changeMask &= ~ChannelChangeCode(channel, ChannelChange::Source);
}

void CMainWidget::restartFirstChannel(CChannelContext& context, int channel)
{
    // -1 means no player channel is open for this context.
    if (context.playerPortId != -1) {
        Log(kInfo, "Settings channel %d changed. Player stopping ...", channel);
        m_player->RemoveChannel(context.playerPortId);
        {
            std::lock_guard lock(m_channelsMutex);
            // Reset under the mutex because sendFrameToTarn looks ports up under it. Frames still
            // arriving from the old port then find no channel and are not pushed.
            context.playerPortId = -1;
        }
        // Clears the tile so it no longer shows the last frame of the removed channel.
        context.renderData->UpdateData(nullptr, 0, 0, 0);
        Log(kInfo, "Settings channel %d changed. Player stopped ...", channel);
    }
    Log(kInfo, "Settings channel %d changed. Player starting ...", channel);
    openPageSource();
    // openPageSource may open nothing (test mode, no source or empty address), so "started" is
    // logged only when a port was set.
    if (context.playerPortId != -1)
        Log(kInfo, "Settings channel %d changed. Player started ...", channel);
}
