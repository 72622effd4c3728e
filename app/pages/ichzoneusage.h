#pragma once
// Zone usage table of 2 channels x 4 zones (both indexes 0-based): whether the channel page has a
// zone enabled and whether a check point uses it. Shared by pointer between the channel page and
// the check-point pages, GUI thread only. Indexes are compared unsigned, so a negative one is out of
// range.

#include <array>

struct ChZoneUsageEntry {
    // 0-based check point using the zone, -1 none.
    int checkPoint = -1;
    bool enabled = false;
    bool engaged = false;
};

class IChZoneUsage {
public:
    static constexpr unsigned kChannels = 2;
    static constexpr unsigned kZones = 4;

    bool isZoneEnabled(unsigned channel, unsigned zone) const;
    // Switching a zone off also frees it from its check point.
    void setZoneEnabled(unsigned channel, unsigned zone, bool enabled);
    // Writes -1 first, then the entry's check point when the indexes are valid.
    bool isZoneEngaged(unsigned channel, unsigned zone, int* checkPoint) const;

private:
    static bool inRange(unsigned channel, unsigned zone) { return channel < kChannels && zone < kZones; }

    std::array<std::array<ChZoneUsageEntry, kZones>, kChannels> m_entries{};
};
