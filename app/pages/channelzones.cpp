/*
 * Keeps one channel's zones behind a timed mutex and moves them between the settings store and
 * their users. load passes each zone to loadZone, which reads the zone's text and stores the
 * reading with setZone. It then writes back the normalised text, or removes a key that could not
 * be read. save writes all four texts inside one update. copyEnabled is the only accessor that
 * gives up instead of waiting, after kCopyLockWait.
 */
#include "channelzones.h"

#include <algorithm>

#include "log.h"
#include "settora.h"

namespace {

constexpr uint64_t kZoneTextLogLevel = 0x8000;

bool validIndex(int zoneIndex)
{
    return zoneIndex >= 0 && zoneIndex < CChannelZone::kZoneCount;
}

}  // namespace

CChannelZones::CChannelZones(int channelNumber) : m_channelNumber(channelNumber)
{
    // Fills every slot with CChannelZone::defaults.
    resetAll();
}

QString CChannelZones::zoneKey(int channelNumber, int zoneIndex)
{
    // The zone index is 0-based but the number in the key is 1-based: channel 1, zone 0 gives
    // "TarnZone11".
    return QStringLiteral("TarnZone%1%2").arg(channelNumber).arg(zoneIndex + 1);
}

CChannelZone CChannelZones::zone(int zoneIndex) const
{
    std::lock_guard guard(m_mutex);
    // The index is clamped, so an out-of-range index reads the nearest zone.
    return m_zones[size_t(std::clamp(zoneIndex, 0, CChannelZone::kZoneCount - 1))];
}

CChannelZones::Zones CChannelZones::all() const
{
    std::lock_guard guard(m_mutex);
    return m_zones;
}

void CChannelZones::setZone(int zoneIndex, const CChannelZone& zone)
{
    if (!validIndex(zoneIndex))
        return;
    std::lock_guard guard(m_mutex);
    m_zones[size_t(zoneIndex)] = zone;
    // The id always becomes the slot index, whatever the given zone carried.
    m_zones[size_t(zoneIndex)].id = zoneIndex;
}

void CChannelZones::setEnabled(int zoneIndex, bool enabled)
{
    if (!validIndex(zoneIndex))
        return;
    std::lock_guard guard(m_mutex);
    m_zones[size_t(zoneIndex)].enabled = enabled;
}

void CChannelZones::setRect(int zoneIndex, const QRectF& fractions)
{
    if (!validIndex(zoneIndex))
        return;
    std::lock_guard guard(m_mutex);
    m_zones[size_t(zoneIndex)].setRect(fractions);
}

void CChannelZones::resetAll()
{
    std::lock_guard guard(m_mutex);
    for (int i = 0; i < CChannelZone::kZoneCount; ++i)
        m_zones[size_t(i)] = CChannelZone::defaults(i);
}

void CChannelZones::load(CSettora* store)
{
    if (!store)
        return;
    for (int i = 0; i < CChannelZone::kZoneCount; ++i)
        loadZone(store, i);
}

void CChannelZones::loadZone(CSettora* store, int zoneIndex)
{
    const QString key = zoneKey(m_channelNumber, zoneIndex);
    // For an absent key the zone keeps its current value, which is the constructor's default on a
    // first load.
    if (!store->KeyExists(key))
        return;
    QString text;
    store->GetValue(key, &text, QString());
    Log(kZoneTextLogLevel, "TARN config string: %s:%s", qUtf8Printable(key), qUtf8Printable(text));

    const ZoneTextReading reading = ReadZoneText(text, zoneIndex);
    // Stored even on failure, so an unreadable text leaves the error reset in the zone; setZone
    // takes the mutex itself.
    setZone(zoneIndex, reading.zone);
    if (reading.status == ZoneTextReading::Status::Ok) {
        // Written back even when the text is unchanged.
        store->SetValue(key, ZoneToText(reading.zone));
    } else {
        // Only a wrong group count logs the text itself; both kinds of failure remove the key.
        if (reading.status == ZoneTextReading::Status::WrongGroupCount)
            Log(Kesto::log::kError, "Tarn zone error: %s", qUtf8Printable(text));
        store->RemoveKey(key);
        Log(Kesto::log::kError, "Tarn zone removed: %s", qUtf8Printable(key));
    }
}

void CChannelZones::save(CSettora* store) const
{
    if (!store)
        return;
    store->StartUpdate();
    {
        // The mutex is held only while the texts are written and is released before FinishUpdate.
        std::lock_guard guard(m_mutex);
        for (int i = 0; i < CChannelZone::kZoneCount; ++i)
            store->SetValue(zoneKey(m_channelNumber, i), ZoneToText(m_zones[size_t(i)]));
    }
    store->FinishUpdate();
}

bool CChannelZones::copyEnabled(QVector<CChannelZone*>& out) const
{
    // Waits at most kCopyLockWait; on timeout out is returned untouched.
    std::unique_lock guard(m_mutex, kCopyLockWait);
    if (!guard.owns_lock())
        return false;
    // The previous copies in out are deleted first, so out must hold only pointers from an earlier
    // call, or none.
    qDeleteAll(out);
    out.clear();
    for (const CChannelZone& zone : m_zones) {
        if (!zone.enabled)
            continue;
        auto* copy = new CChannelZone(zone);
        // Recomputed from percent, whatever the stored zone's threshold field holds.
        copy->threshold = float(zone.percent) / 100.0f;
        out.append(copy);
    }
    return true;
}
