/*
 * Builds the reports tab from its designer form and keeps it in a neutral, disabled state. In
 * order, the constructor embeds the records view into the splitter, trims the first channel's zone
 * list, zeroes every counter and groups the duration choices, then hides the export row. Every
 * setter and the date slots end by disabling the page again, so no input here enables it. The only
 * live link is between the two date edits: a new start becomes the end's minimum.
 */
#include "reportv2.h"

#include <QButtonGroup>
#include <QDebug>
#include <QIcon>
#include <QLineEdit>

#include "resultview.h"
#include "ui_reportv2.h"

namespace {

constexpr int kFirstChannelEntries = 3;  // "No", "All", "Zone 1"
constexpr int kFirstZoneEntry = 2;
constexpr int kAllEntry = 1;
constexpr const char* kFirstZoneIcon = ":/red";
constexpr qint64 kSecondsPerHour = 3600;
// The lower bound for both date edits, in local time; a period reaching further back is clamped to
// it.
const QDateTime kEarliest(QDate(1970, 1, 1), QTime(0, 0, 0));

enum DurationId { kAllValues = 0, kFromTo = 1, kOnTerritory = 2 };

}  // namespace

CReportV2::CReportV2(CSettora* configuration, const ResultViewSettings& settings, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui_CReportV2>())
{
    m_ui->setupUi(this);
    m_ui->cbVideoChannel1->setCurrentIndex(kAllEntry);
    m_ui->cbVideoChannel2->setCurrentIndex(kAllEntry);
    // Connected before the minimums and the default period are set, so every later start value
    // also raises the end's minimum.
    connect(m_ui->dtFrom, &QDateTimeEdit::dateTimeChanged, this, &CReportV2::slotDtFromChanged);
    m_ui->dtFrom->setMinimumDateTime(kEarliest);
    m_ui->dtTo->setMinimumDateTime(kEarliest);
    embedResultView(configuration, settings);
    keepFirstChannelZones();
    resetResults();
    createDurationGroup();
    m_ui->exportProgress->hide();
    m_ui->labelExpotPath->hide();
    setEnabled(false);
}

CReportV2::~CReportV2() = default;

void CReportV2::embedResultView(CSettora* configuration, const ResultViewSettings& settings)
{
    // Created without a parent; insertWidget below makes the splitter its parent and places it
    // above the counters at index 0.
    m_resultView = new CResultView(configuration, settings, CResultView::kModeReport, nullptr, HistoryOptions{});
    m_resultView->setScreenShotDrawer(m_ui->pixmapWidget);
    m_resultView->setNumberLabel(m_ui->labelCurrentNumber);
    m_resultView->setActionButtons(m_ui->btAddToDatabase, nullptr, nullptr);
    m_ui->splitter->insertWidget(0, m_resultView);
}

void CReportV2::keepFirstChannelZones()
{
    m_ui->cbVideoChannel1->setItemIcon(kFirstZoneEntry, QIcon(kFirstZoneIcon));
    // Items are removed from the end until only No, All and Zone 1 are left, so the icon set on
    // entry 2 survives.
    while (m_ui->cbVideoChannel1->count() > kFirstChannelEntries)
        m_ui->cbVideoChannel1->removeItem(m_ui->cbVideoChannel1->count() - 1);
}

void CReportV2::resetResults()
{
    // The search is recursive and the records view is already in the splitter, so any line edit
    // inside it is reset too.
    for (QLineEdit* counter : m_ui->splitter->findChildren<QLineEdit*>())
        counter->setText("0");
    m_ui->pixmapWidget->clear();
    m_ui->labelCurrentNumber->clear();
    m_ui->btAddToDatabase->setEnabled(false);
    setEnabled(false);
}

void CReportV2::createDurationGroup()
{
    // Held by the page without a Qt parent; the ids are the DurationId values.
    m_durationGroup = std::make_unique<QButtonGroup>();
    m_durationGroup->addButton(m_ui->rbAllValues, kAllValues);
    m_durationGroup->addButton(m_ui->rbFromTo, kFromTo);
    m_durationGroup->addButton(m_ui->rbOnTerritory, kOnTerritory);
    m_durationGroup->setExclusive(true);
    m_ui->rbAllValues->setChecked(true);
}

void CReportV2::setDefaultPeriod(int hours, bool hideSecond)
{
    // 64-bit seconds: a period of more than 596523 hours must not wrap into the future.
    m_ui->dtFrom->setDateTime(QDateTime::currentDateTime().addSecs(-qint64(hours) * kSecondsPerHour));
    // Set after the start, whose change has already raised this edit's minimum, so the end is
    // never below the start.
    m_ui->dtTo->setDateTime(QDateTime::currentDateTime());
    if (hideSecond)
        hideSecondChannel();
    setEnabled(false);
}

void CReportV2::hideSecondChannel()
{
    QWidget* const secondChannel[] = {
        m_ui->cbVideoChannel2,  m_ui->labelVideochannel2, m_ui->label_12,           m_ui->throughVideochannelN2Label,
        m_ui->throughVideochannelN2, m_ui->throughZone21Label, m_ui->throughZone21, m_ui->throughZone22Label,
        m_ui->throughZone22,    m_ui->throughZone23Label, m_ui->throughZone23,      m_ui->throughZone24Label,
        m_ui->throughZone24};
    for (QWidget* widget : secondChannel)
        widget->hide();
}

void CReportV2::setScreenshotsPath(const QString& folder)
{
    m_screenshotsFolder = folder;
    setEnabled(false);
}

void CReportV2::setMediaSource(int channel, const CMediaSourceDescriptor* descriptor)
{
    m_resultView->setMediaSource(channel, descriptor);
    setEnabled(false);
}

void CReportV2::slotgbDateTimeChecked(bool /*checked*/)
{
    setEnabled(false);
}

void CReportV2::slotDtFromChanged(const QDateTime& from)
{
    m_ui->dtTo->setMinimumDateTime(from);
    setEnabled(false);
}

void CReportV2::slotVieoChan1Changed(int /*index*/) {}
void CReportV2::slotVieoChan2Changed(int /*index*/) {}
void CReportV2::slotDurationTypeChanged(int /*id*/) {}
void CReportV2::slotReportBuild() {}
void CReportV2::slotReportExport() {}
void CReportV2::slotSortIndicatorChanged(int /*column*/, Qt::SortOrder /*order*/) {}

void CReportV2::slotDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    qDebug().noquote() << "CReportV2::slotDataChanged" << topLeft.row() << topLeft.column() << bottomRight.row()
                       << bottomRight.column();
}

void CReportV2::slotHidePathLabel()
{
    m_ui->labelExpotPath->clear();
}
