// Saving the settings of every page: one update transaction of the store while the window is
// disabled, recognition is paused and the event server refuses events.

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "channelcontext.h"
#include "eventssource.h"
#include "log.h"
#include "mainwidget.h"
#include "marquellanalytics.h"
#include "resultview.h"
#include "settora.h"
#include "ui_mainwidget.h"
#include "videochannelconfiguration.h"

using Kesto::log::kInfo;

namespace {

// A click this soon after a save began is taken for a click inside that save.
constexpr auto kSaveReentryGuard = std::chrono::seconds(10);
// Bits of the change mask that mean a changed video source (channel 1, channel 2).
constexpr uint32_t kSourceChangeBits = 0x11;

}  // namespace

void CMainWidget::slotSaveButtonClicked()
{
    const auto now = std::chrono::steady_clock::now();
    if (m_saveStartTick && now - *m_saveStartTick < kSaveReentryGuard)
        return;
    m_saveStartTick = now;
    setEnabled(false);
    QCoreApplication::processEvents();
    Log(kInfo, "Settings changed. Begin work ...");
    // Only the bracket's owner opens it again, and only when everything has been reloaded.
    const bool ownsBracket = stopTarn();
    if (m_eventSink) {
        m_eventSink->processEvents(false);
        m_eventSink->ClearQueue();
    }
    m_configuration->StartUpdate();
    m_configuration->SetValue("KeepCarNumberRectangle", m_settings.keepCarNumberRectangle);
    const bool sourceChanged = (m_changeMask & kSourceChangeBits) != 0;
    Log(kInfo, "Settings changed. Channel %d: saving ... ", 1);
    if (m_channelPage)
        m_channelPage->saveSettings(m_configuration);
    markFirstChannelZonesChanged();
    m_configuration->FinishUpdate();
    applyParkingSettings();
    if (m_historyView)
        m_historyView->loadBarrierSettings(m_configuration);
    if (sourceChanged)
        createVideoOutputs(false);
    if (m_analytics)
        m_analytics->loadConfig(m_configuration);
    Log(kInfo, "Settings changed. End work.");
    m_changeMask = 0;
    setEnabled(true);
    m_ui->btSave->setEnabled(true);
    m_ui->labelSettingsWereChanged->hide();
    // Events stay refused when the command line refused them.
    if (m_eventSink)
        m_eventSink->processEvents(!m_options.disableEventsProcess);
    m_saveStartTick.reset();
    if (ownsBracket)
        openTarn();
}

void CMainWidget::markFirstChannelZonesChanged()
{
    std::lock_guard lock(m_channelsMutex);
    if (!m_channels.empty())
        m_channels.front()->zonesChanged = true;
}

void CMainWidget::applyParkingSettings()
{
    m_ui->groupBoxParking->setVisible(m_settings.parkingEnabled);
    m_ui->totlaParkingPlacesLabel->setVisible(m_settings.parkingEnabled);
    m_ui->parkingPlacesSpinBox->setVisible(m_settings.parkingEnabled);
    m_ui->parkingPlacesSpinBox->setValue(m_settings.parkingPlaces);
}
