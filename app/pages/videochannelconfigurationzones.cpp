// The channel page's recognition zones: switching, enabling, drawing, resetting and their editors.
#include <QDebug>
#include <QTabBar>

#include "ichzoneusage.h"
#include "messageboxes.h"
#include "settora.h"
#include "ui_videochannelconfiguration.h"
#include "videochannelconfiguration.h"
#include "zonestyle.h"

namespace {

// The drawing selection uses the zone colour at alpha 128 of 255, so the frame stays visible
// beneath it.
constexpr int kDrawingAlpha = 128;
constexpr double kBaseSymbolThreshold = 0.7;

}  // namespace

void CVideoChannelConfiguration::loadZones(CSettora* store)
{
    // m_ready stays false while the editors are filled from the loaded zones, so that filling is
    // not reported as an edit.
    m_ready = false;
    m_zones.load(store);
    for (int i = 0; i < CChannelZone::kZoneCount; ++i)
        syncZoneUsage(i);
    m_currentZone = 0;
    m_zoneTabs->setCurrentIndex(0);
    slotZoneChanged(0);
    m_ready = true;
}

void CVideoChannelConfiguration::saveZones(CSettora* store)
{
    if (store) {
        // Edits to the current zone live only in the editors until stored, so they are copied into
        // the zone before saving.
        storeEditorsIntoZone(m_currentZone);
        m_zones.save(store);
    }
    setDrawingArmed(false);
}

void CVideoChannelConfiguration::getEnabledZones(QVector<CChannelZone*>& out)
{
    m_zones.copyEnabled(out);
}

bool CVideoChannelConfiguration::isTarnTestMode() const
{
    return m_testMode.load();
}

void CVideoChannelConfiguration::storeEditorsIntoZone(int zoneIndex)
{
    // This reads the zone, changes it and writes it back. The threshold is the normalised percent
    // over 100. The symbol threshold scales its distance from 0.7, e.g. percent 80 with a
    // coefficient of 2 gives (0.8 - 0.7) * 2 + 0.7 = 0.9.
    CChannelZone zone = m_zones.zone(zoneIndex);
    zone.ttlSeconds = m_ui->numberTTL->value();
    zone.enabled = m_ui->groupBoxZ->isChecked();
    zone.minPlateWidth = m_ui->zoneMinWidth->value();
    zone.maxPlateWidth = m_ui->zoneMaxWidth->value();
    zone.percent = CChannelZone::normalizedPercent(m_ui->sliderThreshold->value());
    zone.threshold = float(zone.percent) / 100.0f;
    zone.symbolThreshold =
        float((double(zone.threshold) - kBaseSymbolThreshold) * double(m_symbolThresholdCoeff) + kBaseSymbolThreshold);
    m_zones.setZone(zoneIndex, zone);
}

// Mirrors the zone's state into the usage table, so that check points never offer a zone that
// the page has switched off.
void CVideoChannelConfiguration::syncZoneUsage(int zoneIndex)
{
    // The usage table is zero-based while channel numbers start at 1. The state signal is emitted
    // even when there is no usage table.
    if (m_zoneUsage && m_channelNumber >= 1)
        m_zoneUsage->setZoneEnabled(unsigned(m_channelNumber - 1), unsigned(zoneIndex), m_zones.zone(zoneIndex).enabled);
    emit signalZoneStateChanged(m_channelNumber - 1, zoneIndex);
}

void CVideoChannelConfiguration::slotZoneChanged(int index)
{
    if (index < 0 || index >= CChannelZone::kZoneCount)
        return;
    const bool wasReady = m_ready;
    m_ready = false;
    // The width slots write into m_currentZone, which still names the old zone while the editors
    // are being filled. Disconnecting them keeps the new zone's values out of the old zone. The
    // old zone's edits are stored first, and the new index is set only after reconnecting.
    disconnect(m_ui->zoneMinWidth, nullptr, this, nullptr);
    disconnect(m_ui->zoneMaxWidth, nullptr, this, nullptr);
    if (index != m_currentZone) {
        setDrawingArmed(false);
        storeEditorsIntoZone(m_currentZone);
    }
    fillZoneEditors(index);
    setDrawingArmed(false);
    m_ui->groupBoxZ1->show();
    m_ui->cbTARNtest->show();
    m_ui->btResetToDefaults->show();
    connect(m_ui->zoneMinWidth, &QSlider::valueChanged, this, &CVideoChannelConfiguration::slotZoneMinValueChanged,
            Qt::UniqueConnection);
    connect(m_ui->zoneMaxWidth, &QSlider::valueChanged, this, &CVideoChannelConfiguration::slotZoneMaxValueChanged,
            Qt::UniqueConnection);
    m_currentZone = index;
    refreshPreview();
    m_ready = wasReady;
}

void CVideoChannelConfiguration::fillZoneEditors(int zoneIndex)
{
    const CChannelZone zone = m_zones.zone(zoneIndex);
    // Maximum first, so that the minimum never meets a stale maximum.
    m_ui->zoneMaxWidth->setValue(CChannelZone::kMaxPlateWidthLimit);
    m_ui->zoneMinWidth->setValue(zone.minPlateWidth);
    m_ui->zoneMaxWidth->setValue(zone.maxPlateWidth);
    m_ui->sliderThreshold->setValue(zone.percent);
    m_ui->numberTTL->setValue(zone.ttlSeconds);
    m_ui->groupBoxZ->setChecked(zone.enabled);
    setZoneEditorsEnabled(zone.enabled);
}

void CVideoChannelConfiguration::setZoneEditorsEnabled(bool on)
{
    for (QWidget* editor : std::initializer_list<QWidget*>{m_ui->setZoneButton, m_ui->zoneMinWidth, m_ui->zoneMaxWidth,
                                                           m_ui->sliderThreshold, m_ui->numberTTL})
        editor->setEnabled(on);
}

void CVideoChannelConfiguration::slotZoneEnabledClicked(bool on)
{
    setZoneEditorsEnabled(on);
    if (!on && m_zoneUsage && m_channelNumber >= 1) {
        int checkPoint = -1;
        // For an engaged zone, declining the question restores the check with signals blocked, so
        // this slot does not run again, and the zone stays enabled.
        if (m_zoneUsage->isZoneEngaged(unsigned(m_channelNumber - 1), unsigned(m_currentZone), &checkPoint) &&
            checkPoint != -1 &&
            !askQuestion(tr("This zone is engaged in check point N%1.\nRemove it from check point configuration?")
                             .arg(checkPoint + 1),
                         this, tr("No"))) {
            QSignalBlocker blocker(m_ui->groupBoxZ);
            m_ui->groupBoxZ->setChecked(true);
            setZoneEditorsEnabled(true);
            return;
        }
    }
    m_zones.setEnabled(m_currentZone, on);
    if (!on)
        setDrawingArmed(false);
    syncZoneUsage(m_currentZone);
    emitChange(ChannelChange::Zones);
    refreshPreview();
}

void CVideoChannelConfiguration::setDrawingArmed(bool armed)
{
    m_drawingArmed = armed;
    m_ui->setZoneButton->setChecked(armed);
    if (armed) {
        QColor colour = ZoneColor(m_channelNumber, m_currentZone);
        colour.setAlpha(kDrawingAlpha);
        m_ui->videoWidget->setSelectionEnabled(true, colour);
    } else {
        m_ui->videoWidget->setSelectionEnabled(false, QColor());
    }
}

void CVideoChannelConfiguration::slotSetZoneClicked()
{
    setDrawingArmed(!m_drawingArmed);
    refreshPreview();
    emitChange(ChannelChange::Zones);
}

void CVideoChannelConfiguration::slotNewTarnArea(QRectF rect)
{
    qDebug() << "slotNewTarnArea" << rect;
    // The drawn rectangle is normalised and clipped to the unit square, so a drag from x 1.2 back
    // to 0.9 becomes 0.9..1.0.
    m_zones.setRect(m_currentZone, rect.normalized().intersected(QRectF(0, 0, 1, 1)));
    // Drawing was armed, so this toggle disarms it and records the change.
    slotSetZoneClicked();
}

bool CVideoChannelConfiguration::confirmFreeingEngagedZones()
{
    // With no usage table or no channel number, nothing is engaged and no question is asked.
    if (!m_zoneUsage || m_channelNumber < 1)
        return true;
    bool anyEngaged = false;
    // Zones are checked from index 1 onward, and a single question covers all engaged zones.
    for (int i = 1; i < CChannelZone::kZoneCount; ++i) {
        int checkPoint = -1;
        anyEngaged |= m_zoneUsage->isZoneEngaged(unsigned(m_channelNumber - 1), unsigned(i), &checkPoint) &&
                      checkPoint != -1;
    }
    return !anyEngaged ||
           askQuestion(tr("Some of zones are engaged in check points.\nRemove them from check point configurations?"),
                       this, tr("No"));
}

void CVideoChannelConfiguration::slotResetAllZones()
{
    // Test mode is switched off before anything else, even when the reset is then refused.
    m_ui->cbTARNtest->setChecked(false);
    // Only against a second request while the question of the first is still open.
    if (!m_resetDebounce.accept())
        return;
    m_zoneTabs->setCurrentIndex(0);
    if (!confirmFreeingEngagedZones()) {
        // The debounce is cleared on both paths, so a later reset is accepted again.
        m_resetDebounce.clear();
        return;
    }
    m_zones.resetAll();
    for (int i = 0; i < CChannelZone::kZoneCount; ++i)
        syncZoneUsage(i);
    slotZoneChanged(0);
    emitChange(ChannelChange::Zones);
    m_resetDebounce.clear();
}

QString CVideoChannelConfiguration::plateWidthText(int value) const
{
    if (m_frameWidth <= 0)
        return QStringLiteral("%1 px").arg(value);
    // For example, width 200 in a 1920-pixel frame gives "200 px, 10%". The 64-bit product keeps
    // value * 100 from overflowing.
    return tr("%1 px, ").arg(value) + QStringLiteral("%1%").arg(qint64(value) * 100 / m_frameWidth);
}

// A width slider never reaches the known frame width nor the other slider: it is moved back, and its
// own change then runs the slot again. True when it was moved.
bool CVideoChannelConfiguration::moveWidthSliderBack(QSlider* slider, int value, bool meetsOther, int besideOther)
{
    // For example, with a 1920-pixel frame a value of 1920 is moved back to 1919.
    if (m_frameWidth > 0 && value >= m_frameWidth) {
        slider->setValue(m_frameWidth - 1);
        return true;
    }
    if (meetsOther) {
        slider->setValue(besideOther);
        return true;
    }
    return false;
}

void CVideoChannelConfiguration::takePlateWidth(QLabel* label, int CChannelZone::*width, int value)
{
    label->setText(plateWidthText(value));
    CChannelZone zone = m_zones.zone(m_currentZone);
    // The member pointer selects which width, minimum or maximum, is written into the current
    // zone.
    zone.*width = value;
    m_zones.setZone(m_currentZone, zone);
    emitChange(ChannelChange::Zones);
}

void CVideoChannelConfiguration::slotZoneMinValueChanged(int value)
{
    const int maximum = m_ui->zoneMaxWidth->value();
    // The minimum may not reach the maximum. With the maximum at 300, dragging the minimum to 300
    // moves it back to 299.
    if (!moveWidthSliderBack(m_ui->zoneMinWidth, value, value >= maximum, maximum - 1))
        takePlateWidth(m_ui->labelMinZoneWidth, &CChannelZone::minPlateWidth, value);
}

void CVideoChannelConfiguration::slotZoneMaxValueChanged(int value)
{
    const int minimum = m_ui->zoneMinWidth->value();
    // The maximum must stay above the minimum. With the minimum at 100, dragging the maximum to
    // 100 moves it back to 101.
    if (!moveWidthSliderBack(m_ui->zoneMaxWidth, value, minimum >= value, minimum + 1))
        takePlateWidth(m_ui->labelMaxZoneWidth, &CChannelZone::maxPlateWidth, value);
}

void CVideoChannelConfiguration::slotThresholdValueChanged(int value)
{
    m_ui->labelThreshold->setText(QStringLiteral("%1%").arg(value));
    emitChange(ChannelChange::Zones);
}

void CVideoChannelConfiguration::slotTTLChanged(int)
{
    emitChange(ChannelChange::Zones);
}

void CVideoChannelConfiguration::slotCameraLookChanged(int)
{
    emitChange(ChannelChange::CameraDirection);
}

void CVideoChannelConfiguration::slotSetTestMode(bool on)
{
    m_ui->groupBoxZ->setEnabled(!on);
    // The drawing button is usable only for an enabled zone outside test mode.
    m_ui->setZoneButton->setEnabled(m_zones.zone(m_currentZone).enabled && !on);
}

void CVideoChannelConfiguration::refreshPreview()
{
    // A forced redraw is subject to the same skip conditions as a timer tick.
    slotTimedUpdateImage();
    m_ui->videoWidget->update();
}
