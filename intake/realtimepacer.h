#pragma once
// Plays a file's frames at the pace of their time stamps. The clock is re-based instead of
// waited out when the stamps jump: backwards (a rewind, a wrapped stamp), forwards by more than
// a few frame intervals (a gap in a recording, one corrupted stamp), or when the reader has
// fallen too far behind to catch up.

#include <cstdint>

class CRealTimePacer {
public:
    static constexpr int64_t kDefaultFrameIntervalMs = 40;
    // A frame due further ahead than this many intervals is taken as a jump.
    static constexpr int64_t kMaxLeadFrames = 4;
    // A reader this far behind starts its pacing again instead of racing to catch up.
    static constexpr int64_t kMaxLagMs = 1000;

    // Forgets the clock; intervals of 0 or less take the default.
    void Restart(int64_t frameIntervalMs);
    // Milliseconds until the frame with this stream time is due (0: at once). A stream time
    // below 0 is unknown (a raw stream without stamps): that frame is due one frame interval
    // after the previous one.
    int64_t DelayFor(int64_t streamMs, int64_t nowMs);
    // Milliseconds until the last paced frame has been shown for its frame interval, when the
    // next pass of a looped file is due (0 when no frame was paced since the restart).
    int64_t DelayUntilPassEnd(int64_t nowMs) const;

private:
    int64_t m_frameIntervalMs = kDefaultFrameIntervalMs;
    int64_t m_startNowMs = -1;
    int64_t m_startStreamMs = 0;
    int64_t m_lastStreamMs = -1;
    int64_t m_lastDueMs = -1;
};
