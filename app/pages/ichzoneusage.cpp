/*
 * Reads and updates the 2x4 usage table. Every access is checked by inRange, so an invalid index
 * is ignored on writes and reads as unused.
 */
#include "ichzoneusage.h"

bool IChZoneUsage::isZoneEnabled(unsigned channel, unsigned zone) const
{
    return inRange(channel, zone) && m_entries[channel][zone].enabled;
}

void IChZoneUsage::setZoneEnabled(unsigned channel, unsigned zone, bool enabled)
{
    if (!inRange(channel, zone))
        return;
    ChZoneUsageEntry& entry = m_entries[channel][zone];
    entry.enabled = enabled;
    // Switching a zone off resets checkPoint to -1 and clears engaged; switching it on leaves both
    // as they were.
    if (!enabled) {
        entry.checkPoint = -1;
        entry.engaged = false;
    }
}

bool IChZoneUsage::isZoneEngaged(unsigned channel, unsigned zone, int* checkPoint) const
{
    if (checkPoint)
        *checkPoint = -1;
    if (!inRange(channel, zone))
        return false;
    const ChZoneUsageEntry& entry = m_entries[channel][zone];
    if (checkPoint)
        *checkPoint = entry.checkPoint;
    return entry.engaged;
}
