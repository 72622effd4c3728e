#pragma once
// Video intake: opens video channels from their descriptors and hands every decoded picture
// (packed YUV 4:2:0) to the caller's frame callback, with channel states and statistics.

#include <QObject>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "ctessinexport.h"

class CMediaSourceDescriptor;
class CTessinPort;
class IIntakeBackend;

enum VCUErrors {
    VCU_ERROR_NO_CHANNEL = -3,
    VCU_ERROR_PORT_CREATED = -2,
    VCU_ERROR_PLAYER_CREATED = -1,
    VCU_ERROR_OK = 0,
    VCU_ERROR_NO_UNIT_OR_QUEUE_FULL = 1,
    VCU_ERROR_DECODER_START = 2,
    VCU_ERROR_DECODER_REFUSED = 3,
    VCU_ERROR_AUTH = 4,
    VCU_ERROR_CONNECTION = 5,
    VCU_ERROR_API = 6,
    VCU_ERROR_CHANNEL = 7,
    VCU_ERROR_ALARM = 8,
    VCU_ERROR_CONNECTION_TIMEOUT = 9,
    VCU_ERROR_NO_UNIT_FOR_TYPE = 10,
};

// One picture: data and size valid only during the call, the decoder's format code (0 for
// pictures the unit delivered finished), milliseconds since 1970, the user pointer given to
// AddChannel and a reserved 0. Runs on the channel's decoding thread; keep it short.
using TessinFrameCallback = bool (*)(const char* data, unsigned long size, unsigned width, unsigned height,
                                     unsigned format, uint64_t timeStampMs, void* user, uint64_t reserved);

class CTESSIN_EXPORT CTessin : public QObject {
    Q_OBJECT
public:
    // Channel states carried by signalChannelStateChanged.
    static constexpr int kStateFlagClear = 0;
    static constexpr int kStateFlagSet = 1;
    static constexpr int kStateDecoderTrouble = 2;
    static constexpr int kStateNoConnection = 4;
    static constexpr int kStateNoPicture = 8;
    static constexpr int kStateQueueFull = 16;
    static constexpr int kStateOpenFailed = 0x8000;

    // Reads sources through FFmpeg.
    CTessin();
    // Takes capture units and decoders from the given backend.
    explicit CTessin(std::unique_ptr<IIntakeBackend> backend);
    ~CTessin() override;

    // Opens a channel without blocking (connecting happens on the channel's own thread) and
    // returns its id, also when the source cannot be opened. The descriptor must outlive the
    // channel; a dotted IPv4 address in it loses its leading zeros. -1 for a null descriptor.
    int AddChannel(CMediaSourceDescriptor* descriptor, TessinFrameCallback callback, void* user);
    void RemoveChannel(int id);
    void RemoveAllChannels();
    void setDisableDecoder(bool disable);

    bool GetChannelStatistics(int id, uint64_t* frames, uint64_t* lostSum, uint64_t* unitCount) const;
    bool ResetChannelStatistics(int id);

    VCUErrors getLastError() const;
    void setPlayerError(VCUErrors error);
    VCUErrors getPortLastError(int id) const;

    void emitSignalChannelStateChanged(int portId, int state);

signals:
    // Emitted on capture-unit threads, decoding threads and the caller's thread.
    void signalChannelStateChanged(int portId, int state);

private:
    CTessinPort* findPort(int id) const;
    int nextChannelId() const;

    std::unique_ptr<IIntakeBackend> m_backend;
    // Touched only from the caller's thread.
    std::vector<std::unique_ptr<CTessinPort>> m_ports;
    std::atomic<int> m_lastError{VCU_ERROR_PLAYER_CREATED};
    bool m_decodingDisabled = false;
};
