#pragma once
// The four recognition zones of one video channel, guarded by the zone mutex: the GUI thread edits,
// loads and saves them; a decoding thread copies the enabled ones for every frame it hands to
// recognition, waiting at most 5 ms so that a frame is never held up by an edit.

#include <QString>
#include <QVector>

#include <array>
#include <chrono>
#include <mutex>

#include "channelzone.h"

class CSettora;

class CChannelZones {
public:
    static constexpr std::chrono::milliseconds kCopyLockWait{5};

    // channelNumber is 1-based; the zones start as "Reset all zones" leaves them.
    explicit CChannelZones(int channelNumber);

    static QString zoneKey(int channelNumber, int zoneIndex);

    using Zones = std::array<CChannelZone, CChannelZone::kZoneCount>;

    CChannelZone zone(int zoneIndex) const;
    Zones all() const;
    void setZone(int zoneIndex, const CChannelZone& zone);
    void setEnabled(int zoneIndex, bool enabled);
    void setRect(int zoneIndex, const QRectF& fractions);
    void resetAll();

    // Reads the zone keys that exist, normalises their values and writes the normalised text back;
    // an unreadable text resets its zone and removes its key.
    void load(CSettora* store);
    // Writes the four zone texts in one update transaction.
    void save(CSettora* store) const;

    // Replaces out's content by copies of the enabled zones (threshold = percent / 100); the caller
    // owns them. False, with out untouched, when the zones stay locked for longer than 5 ms.
    bool copyEnabled(QVector<CChannelZone*>& out) const;

    // For an edit that must keep copies away for its whole length.
    std::unique_lock<std::timed_mutex> lock() const { return std::unique_lock(m_mutex); }

private:
    void loadZone(CSettora* store, int zoneIndex);

    const int m_channelNumber;
    mutable std::timed_mutex m_mutex;
    Zones m_zones;
};
