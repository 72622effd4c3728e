// The main window's slots driven by its widgets, pages and services, its hot keys and the frame
// statistics.

#include <QKeyEvent>
#include <QResizeEvent>

#include "mainwidget.h"

// The frame counters are atomics, so any thread can add to them without a lock or a data race;
// each starts at zero.
std::atomic<uint32_t> g_framesTotal{0};
std::atomic<uint32_t> g_framesCached{0};
std::atomic<uint32_t> g_framesSentToTarn{0};
std::atomic<uint32_t> g_framesAcceptedByTarn{0};

void Statistic() {}

void CMainWidget::slotSettingsWasEdited(uint) {}
void CMainWidget::slotCheckConfigChangedWhenTabChanged(int) {}
void CMainWidget::slotButtonChangeFreePlaces() {}
void CMainWidget::slotOpenScreenshotsFolder() {}
void CMainWidget::slotScreenshotsCleaner() {}
void CMainWidget::slotCheckBoxChangedNeedConfig(bool) {}
void CMainWidget::slotTimedCmplStatusUpdate() {}
void CMainWidget::slotUpdateLiveAndManageLPREvent(CLprEvent*, bool) {}
void CMainWidget::slotUpdateLiveInformation() {}
void CMainWidget::slotResultColumnsChanged(int) {}
void CMainWidget::slotLineConfigurationChanged() {}
void CMainWidget::slotOnBPushEventClicked() {}
void CMainWidget::slotOnBStartClicked(bool) {}
void CMainWidget::slotOnPbEventFilter_clicked() {}
void CMainWidget::slotCleanEvents() {}
void CMainWidget::slotNoFreeSpaceLeft(bool) {}
void CMainWidget::slotZoneStateChanged(int, int) {}
void CMainWidget::slotDisableInterface(bool) {}
void CMainWidget::slotChooseFilesToPlay() {}
void CMainWidget::slotOpenFilesClosed() {}
void CMainWidget::slotChangePassword() {}
void CMainWidget::slotTabChanged(int) {}
void CMainWidget::slotSetFreePlacesCount(int) {}
void CMainWidget::slotTryUpdateLiveData(const QString&, const QString&) {}
void CMainWidget::slotUpdateMovementFromPhotoDetectors(quint64, uint) {}
void CMainWidget::slotTinyLanAddClicked() {}
void CMainWidget::slotEventTinyProcess(CEvent*) {}
void CMainWidget::slotTinyProcess(uint) {}

// Hands every key to QWidget, which closes a popup on the cancel key sequence and otherwise
// ignores the event so the parent can take it.
void CMainWidget::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
}

// Uses QWidget's own resize handling; the new size is already in place when this runs.
void CMainWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}
