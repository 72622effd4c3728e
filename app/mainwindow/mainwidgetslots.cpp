// The main window's slots: settings edits, the number of cars, the disk warning, the live panels, the
// I/O module's status, the Events tab, the database-edit password and the frame statistics.

#include <QDebug>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStorageInfo>
#include <QThreadPool>
#include <QUrl>

#include <sys/resource.h>

#include <algorithm>
#include <array>

#include "channelcontext.h"
#include "channeltilelook.h"
#include "dlgchangepassword.h"
#include "eventssource.h"
#include "frontresultsmodel.h"
#include "log.h"
#include "mainwidget.h"
#include "manualevent.h"
#include "marquellanalytics.h"
#include "messageboxes.h"
#include "openvideofile.h"
#include "passwordhash.h"
#include "resultview.h"
#include "rendervideooutput.h"
#include "screenshotscleaner.h"
#include "settora.h"
#include "testrun.h"
#include "toprightcorner.h"
#include "ui_mainwidget.h"
#include "videochannelconfiguration.h"

using Kesto::log::kError;
using Kesto::log::kInfo;

std::atomic<uint32_t> g_framesTotal{0};
std::atomic<uint32_t> g_framesCached{0};
std::atomic<uint32_t> g_framesSentToTarn{0};
std::atomic<uint32_t> g_framesAcceptedByTarn{0};

namespace {

// The panels beside the live picture: (group box width - 10) wide, four equal columns.
constexpr int kLivePanelWidthMargin = 10;
constexpr int kFirstPanelHeightMargin = 6;
constexpr int kSecondPanelHeight = 45;
constexpr int kLivePanelColumns = 4;

// "IntFlag" of the I/O module's connection events; the last text stands for every other value.
constexpr std::array<const char*, 5> kTinyStatusTexts = {
    QT_TRANSLATE_NOOP("CMainWidget", "I/O Module connected"),
    QT_TRANSLATE_NOOP("CMainWidget", "I/O Module disconnected"),
    QT_TRANSLATE_NOOP("CMainWidget", "I/O Module authentication error"),
    QT_TRANSLATE_NOOP("CMainWidget", "I/O Module parameters error"),
    QT_TRANSLATE_NOOP("CMainWidget", "I/O Module HTTP error"),
};

const char kBarrierDownStyle[] = "color: rgb(255, 0, 0);";
const QString kPlaceMarker = QStringLiteral("%1");

// The mount point of the volume that holds (or will hold) path: the nearest existing folder decides.
QString VolumeOf(const QString& path)
{
    QFileInfo existing(path);
    while (!existing.exists() && !existing.isRoot() && existing.absolutePath() != existing.absoluteFilePath())
        existing = QFileInfo(existing.absolutePath());
    const QStorageInfo volume(existing.absoluteFilePath());
    return volume.isValid() ? volume.rootPath() : path;
}

}  // namespace

void CMainWidget::slotSettingsWasEdited(uint change)
{
    if (!m_constructed)
        return;
    m_changeMask |= change;
    m_ui->btSave->setEnabled(true);
    m_ui->labelSettingsWereChanged->show();
}

void CMainWidget::slotCheckConfigChangedWhenTabChanged(int) {}

void CMainWidget::slotButtonChangeFreePlaces()
{
    QSpinBox* count = m_ui->spinBoxFreePlaces;
    const bool wasShowing = count->isReadOnly();
    count->setReadOnly(!wasShowing);
    count->setButtonSymbols(wasShowing ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
    m_ui->buttonChangeFreePlaces->setDown(wasShowing);
    m_ui->buttonChangeFreePlaces->setText(wasShowing ? tr("Confirm the number of cars")
                                                     : tr("Change the number of cars"));
    if (!wasShowing && m_analytics)
        m_analytics->setFreePlacesCount(count->value());
}

void CMainWidget::slotSetFreePlacesCount(int freePlaces)
{
    // A number being typed is never overwritten.
    if (m_ui->spinBoxFreePlaces->isReadOnly())
        m_ui->spinBoxFreePlaces->setValue(freePlaces);
}

void CMainWidget::slotOpenScreenshotsFolder()
{
    if (!m_settings.screenshotsRoot.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(m_settings.screenshotsRoot));
}

void CMainWidget::slotScreenshotsCleaner()
{
    QThreadPool::globalInstance()->start(
        new ScreenshotsCleaner(m_settings.screenshotsRoot, m_settings.screenshotKeepDays));
}

void CMainWidget::slotCheckBoxChangedNeedConfig(bool) {}

void CMainWidget::slotTimedCmplStatusUpdate()
{
    if (!isVisible() || !m_barrierStatusLabel)
        return;
    m_barrierStatusLabel->setText(tr("Ostrin: isn't connected"));
    m_barrierStatusLabel->setStyleSheet(QString::fromLatin1(kBarrierDownStyle));
    if (m_barrierLinkUp)
        showInformationMessage(tr("Ostrin disconnected."), this);
    m_barrierLinkUp = false;
}

void CMainWidget::slotUpdateLiveAndManageLPREvent(CLprEvent* event, bool)
{
    if (!event)
        return;
    CFrontResultsModel* panel = nullptr;
    if (event->channelIndex == 0)
        panel = m_liveModel.get();
    else if (event->channelIndex == 1)
        panel = m_secondLiveModel;
    // Every event handed here is owned here: one without a panel is freed at once.
    if (panel)
        panel->addLprEvent(event);
    else
        CLprEvent::Release(event);
}

void CMainWidget::slotUpdateLiveInformation() {}

void CMainWidget::slotResultColumnsChanged(int panel)
{
    QTableView* table = nullptr;
    QSize size;
    if (panel == 0 && m_liveModel) {
        table = m_ui->tableLPR1;
        size = QSize(m_ui->groupBoxTarn1->width() - kLivePanelWidthMargin,
                     m_ui->groupBoxTarn1->height() - kFirstPanelHeightMargin);
    } else if (panel == 1 && m_secondLiveModel) {
        table = m_ui->tableLPR2;
        size = QSize(m_ui->groupBoxTarn2->width() - kLivePanelWidthMargin, kSecondPanelHeight);
    }
    if (!table)
        return;
    size = size.expandedTo(QSize(0, 0));
    table->resize(size);
    for (int column = 0; column < kLivePanelColumns; ++column)
        table->setColumnWidth(column, size.width() / kLivePanelColumns);
}

void CMainWidget::slotLineConfigurationChanged() {}

void CMainWidget::slotOnBPushEventClicked()
{
    if (!m_eventSink)
        return;
    const std::unique_ptr<CEvent> event = ParseManualEvent(m_ui->teEvent->toPlainText());
    // The sink queues a copy; whether it took one is not the operator's concern here.
    m_eventSink->PostEvent(event.get());
}

void CMainWidget::slotOnBStartClicked(bool running)
{
    m_ui->bStart->setText(running ? tr("Stop") : tr("Start"));
    m_ui->pbEventFilter->setEnabled(!running);
}

void CMainWidget::slotOnPbEventFilter_clicked()
{
    m_ui->eventWatcher->setFilters(m_ui->teEventFilter->toPlainText().split(u'\n'));
}

void CMainWidget::slotCleanEvents()
{
    m_ui->eventWatcher->clear();
}

void CMainWidget::slotNoFreeSpaceLeft(bool diskFull)
{
    // The marker is filled once; the text stays until the form is translated again.
    QLabel* warning = m_ui->labelWarning;
    if (warning->text().contains(kPlaceMarker))
        warning->setText(warning->text().arg(VolumeOf(m_settings.screenshotsRoot).toHtmlEscaped()));
    m_ui->gbWarning->setVisible(diskFull);
}

void CMainWidget::slotZoneStateChanged(int zone, int state)
{
    emit signalZoneStateChanged(zone, state);
}

void CMainWidget::slotDisableInterface(bool disable)
{
    m_ui->tabLists->setEnabled(!disable);
    m_ui->tabReports->setEnabled(!disable);
    m_ui->addToDbButton->setEnabled(false);
    if (m_historyView)
        m_historyView->setButtonsDisabled(true);
}

void CMainWidget::slotChooseFilesToPlay()
{
    delete m_videoFileDialog.data();
    auto* dialog = new COpenVideoFile(1);
    // A window without parent: closing the main window must still end the program, and the
    // window's shutdown deletes a dialog left open.
    dialog->setAttribute(Qt::WA_QuitOnClose, false);
    connect(dialog, &QObject::destroyed, this, &CMainWidget::slotOpenFilesClosed);
    setVideoFileDialog(dialog);
    dialog->show();
}

void CMainWidget::slotOpenFilesClosed()
{
    m_videoFileDialog = nullptr;
}

void CMainWidget::slotChangePassword()
{
    QStringList typed;
    {
        CDlgChangePassword dialog(m_settings.databaseEditPassword, CDlgChangePassword::ChangePassword, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        typed = dialog.getPasswords();
    }
    const QString& newPassword = typed.at(1);
    if (newPassword == typed.at(2))
        m_settings.databaseEditPassword = storedFormOf(newPassword);
    const bool passwordSet = !m_settings.databaseEditPassword.isEmpty();
    if (passwordSet)
        emit signalDisableEditDatabase(false);
    m_ui->btDbEdit->setEnabled(passwordSet);
    m_settings.databaseEditPassword = PasswordForStorage(m_settings.databaseEditPassword);
    // The views keep their own copy of the stored form: the new password guards them at once.
    for (CResultView* view : findChildren<CResultView*>())
        view->setDatabaseEditPassword(m_settings.databaseEditPassword);
    m_configuration->StartUpdate();
    m_configuration->SetValue("DatabaseEditProtection", m_settings.databaseEditProtection);
    m_configuration->SetValue("DatabaseEditPassword", m_settings.databaseEditPassword);
    m_configuration->FinishUpdate();
}

QString CMainWidget::storedFormOf(const QString& newPassword) const
{
    if (newPassword.isEmpty())
        return {};
    QString hash = HashPassword(newPassword);
    if (hash.isEmpty()) {
        // Keeping the old password is safer than dropping the protection.
        Log(kError, "Can not hash the new database-edit password; the password stays unchanged.");
        return m_settings.databaseEditPassword;
    }
    return hash;
}

void CMainWidget::slotTabChanged(int)
{
    if (!m_settings.databaseEditProtection || !m_ui->btDbEdit->isEnabled())
        return;
    m_ui->btDbEdit->setChecked(false);
    emit signalDisableEditDatabase(false);
}

void CMainWidget::slotTryUpdateLiveData(const QString& plateText, const QString& owner)
{
    for (CLprEvent* event : m_liveEvents) {
        if (!event || !event->TryLock(0))
            continue;
        const bool match = event->plateText == plateText;
        if (match)
            event->owner = owner;
        event->Unlock();
        if (match)
            return;
    }
}

void CMainWidget::slotUpdateMovementFromPhotoDetectors(quint64 runtimeId, uint movement)
{
    if (m_historyView)
        m_historyView->updateMovementFromPhotoDetectors(runtimeId, movement);
}

void CMainWidget::slotTinyLanAddClicked() {}

void CMainWidget::slotEventTinyProcess(CEvent* event)
{
    // The event server's thread: the event is only read here; the GUI learns through a queued signal.
    if (!event || event->GetClass().compare(QLatin1String("AlarmBoard"), Qt::CaseInsensitive) != 0 ||
        event->GetType().compare(QLatin1String("Alarm"), Qt::CaseInsensitive) != 0)
        return;
    const QString device = event->GetValue(QStringLiteral("DeviceId"));
    const QString flag = event->GetValue(QStringLiteral("Flag"));
    const uint status = event->GetValue(QStringLiteral("IntFlag")).toUInt();
    Log(kInfo, "Device %s %s %d", device.toLocal8Bit().constData(), flag.toLocal8Bit().constData(), int(status));
    if (m_topRightCorner)
        emit signalTinyStatusChanged(status);
}

void CMainWidget::slotTinyProcess(uint status)
{
    const size_t row = std::min<size_t>(status, kTinyStatusTexts.size() - 1);
    m_ui->lbTinyMessage->setText(tr(kTinyStatusTexts[row]));
    if (m_topRightCorner)
        m_topRightCorner->slotTinyStatus(status);
}

void CMainWidget::showChannelState(int state)
{
    const QString noVideoText = tr("Videostream\nisn't\nconnected");
    CRenderVideoOutput* firstTile = nullptr;
    {
        std::lock_guard lock(m_channelsMutex);
        for (const auto& context : m_channels) {
            if (context->playerPortId == -1 && context->videoOutput)
                context->videoOutput->setNovideoText(true, noVideoText);
        }
        if (!m_channels.empty())
            firstTile = m_channels.front()->videoOutput;
    }
    if (!m_channelPage)
        return;
    m_channelPage->showChannelStatus(state);
    if (!firstTile)
        return;
    const ChannelTileLook look = LookOfChannelTile(state);
    if (look.border)
        firstTile->setBlinkBorder(kTileBorderWidth, look.border->toggles, look.border->color);
    if (look.noVideo == NoVideoText::Shown)
        firstTile->setNovideoText(true, noVideoText);
    else if (look.noVideo == NoVideoText::Hidden)
        firstTile->setNovideoText(false, QString());
    if (look.playbackEnded && m_options.testLPR && m_options.exitAfterTest) {
        if (const std::shared_ptr<CTestRun> run = currentTestRun()) {
            run->markFinished();
            emit signalTestTarnUpdateFinished();
        }
    }
}

void Statistic()
{
    const uint32_t total = g_framesTotal.exchange(0);
    const uint32_t cached = g_framesCached.exchange(0);
    const uint32_t sent = g_framesSentToTarn.exchange(0);
    const uint32_t accepted = g_framesAcceptedByTarn.exchange(0);
    const int percent = sent == 0 ? 0 : int(double(accepted) * 100.0 / double(sent));
    const QByteArray line =
        QStringLiteral("Statistic: ch:%1, Frames: total: %2, cached: %3, sent to Tarn: %4, accepted by Tarn: %5 (%6%)")
            .arg(0).arg(total).arg(cached).arg(sent).arg(accepted).arg(percent, 3, 10, QLatin1Char('0')).toLatin1();
    Log(kInfo, "%s", line.constData());
    qDebug("%s", line.constData());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss counts kilobytes on Linux.
    Log(kInfo, "Statistic: Peak memory usage: %lld", static_cast<long long>(usage.ru_maxrss) * 1024);
}
