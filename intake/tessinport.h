#pragma once
// One open channel: its capture unit, its frame queue and its decoding thread, with the
// channel state, statistics and errors. Opened and closed on the caller's thread; the unit's
// thread and the decoding thread reach it through the callbacks below.

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "ctessin.h"
#include "videobuffer.h"

class CDecodingThread;
class CVideoFrame;
class IVCU;

class CTessinPort {
public:
    static constexpr int kMaxWaitingFrames = 50;
    static constexpr uint64_t kFrameTimeoutMs = 5000;
    static constexpr uint64_t kPictureTimeoutMs = 5000;

    CTessinPort(CTessin& player, IIntakeBackend& backend, int id, CMediaSourceDescriptor* descriptor,
                TessinFrameCallback callback, void* user, bool decodingDisabled);
    // Closes the port when it is still open.
    ~CTessinPort();
    CTessinPort(const CTessinPort&) = delete;
    CTessinPort& operator=(const CTessinPort&) = delete;

    void openPort();
    // Stops the unit and the decoding thread (joined), drops the waiting frames. No callback
    // runs after it returns. Safe to call twice.
    void closePort();

    int id() const { return m_id.load(); }
    void setDecodingDisabled(bool disabled);
    bool decodingDisabled() const { return m_decodingDisabled.load(); }

    bool statistics(uint64_t* frames, uint64_t* lostSum, uint64_t* unitCount) const;
    void resetStatistics();
    VCUErrors lastError();

    // Unit thread.
    // picturesLost: the unit lost pictures before this frame (state 1 until a frame without loss).
    void onUnitFrame(CVideoFrame* frame, bool picturesLost);
    void onUnitState(int state);
    void onUnitStatistics(uint64_t lost, uint64_t count);

    // Decoding thread.
    CVideoBuffer& buffer() { return m_buffer; }
    // The descriptor's text form with every credential blanked, for log lines.
    const QByteArray& logText() const { return m_logText; }
    bool deliverDecodedPicture(const uint8_t* data, size_t size, int width, int height, int format);
    void deliverFinishedPicture(const CVideoFrame& frame);
    // No decoder for the frames, or it refused to start: state 2 once per episode. True when
    // this call began the episode.
    bool reportDecoderTrouble();
    void checkTimeouts();
    void setPlayerError(VCUErrors error) { m_player.setPlayerError(error); }

private:
    enum PortState { kFlagClear = 0, kFlagSet = 1, kNoFrames = 2, kDecoderTrouble = 3, kCreated = 4 };

    void normaliseDottedAddress();
    void pictureDelivered();
    bool setStateAndEmit(int newState, int emittedState);
    void emitState(int state) { m_player.emitSignalChannelStateChanged(id(), state); }

    CTessin& m_player;
    IIntakeBackend& m_backend;
    CMediaSourceDescriptor* m_descriptor;
    const TessinFrameCallback m_callback;
    void* const m_user;
    QByteArray m_logText;

    std::atomic<int> m_id;
    std::atomic<bool> m_decodingDisabled;
    std::atomic<int> m_lastError{VCU_ERROR_PORT_CREATED};

    // State transitions come from the unit's thread, the decoding thread and the caller.
    std::mutex m_stateMutex;
    int m_state = kCreated;
    bool m_lastFlag = false;
    // Frames are being dropped because the queue is full (unit thread only).
    bool m_droppingFrames = false;

    // Monotonic milliseconds; the frame time-out counts from the open until the first frame.
    std::atomic<uint64_t> m_lastFrameMs{0};
    // From when a picture is due: the last picture, or the start of frames after a silence.
    std::atomic<uint64_t> m_pictureDueSinceMs{0};
    // Wall-clock stamps handed to the frame callback never go back (decoding thread only).
    uint64_t m_lastPictureStampMs = 0;

    mutable std::mutex m_statisticsMutex;
    uint64_t m_framesReceived = 0;
    uint64_t m_bytesReceived = 0;
    uint64_t m_lostSum = 0;
    uint64_t m_unitCount = 0;

    CVideoBuffer m_buffer;
    std::unique_ptr<IVCU> m_unit;
    std::unique_ptr<CDecodingThread> m_decodingThread;
    bool m_open = false;
};
