#pragma once
// A capture unit reads one camera, recorder or file stream on a thread of its own and hands
// its frames, states and statistics to the port through plain callbacks.

#include <QString>

#include <cstdint>
#include <mutex>

#include "mediasourcedescriptor.h"

class CVideoFrame;

class IVCU {
public:
    // The unit keeps its own reference to the frame only during the call. picturesLost: pictures
    // of the source were lost (damaged or skipped) since the previous frame.
    using FrameCallback = void (*)(CVideoFrame* frame, void* user, bool picturesLost);
    using StateCallback = void (*)(int state, void* user);
    using StatisticsCallback = void (*)(uint64_t lost, uint64_t count, void* user);

    virtual ~IVCU() = default;

    // Checks the address and keeps what start needs; never touches the network or the disk,
    // so it is safe on the GUI thread.
    virtual bool open(const QString& address, int channelIndex, FrameCallback frameCallback, void* user) = 0;
    // Connects, reads and reconnects on the unit's own thread.
    virtual void start() = 0;
    // Returns when the unit's thread has ended; no callback runs after that.
    virtual void stop() = 0;

    void setStateCallback(StateCallback callback) { m_stateCallback = callback; }
    void setStatisticsCallback(StatisticsCallback callback) { m_statisticsCallback = callback; }
    // "E_PLAYER_PORT_..." text of the last connection outcome; empty before the first attempt.
    QString statusText() const;

    CMediaSourceDescriptor descriptor;

protected:
    void setStatusText(const QString& text);
    void reportState(int state, void* user) const;
    void reportStatistics(uint64_t lost, uint64_t count, void* user) const;

private:
    StateCallback m_stateCallback = nullptr;
    StatisticsCallback m_statisticsCallback = nullptr;
    mutable std::mutex m_statusMutex;
    QString m_statusText;
};
