#pragma once
// A capture unit over libavformat: RTSP (TCP or UDP), HTTP multipart MJPEG and video files.
// Everything that can block runs on the unit's thread, bounded by an interrupt deadline; a
// source that cannot be opened or is lost is tried again after kReconnectDelayMs.

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "captureoptions.h"
#include "ivcu.h"
#include "packetframepool.h"
#include "realtimepacer.h"

struct AVPacket;
class CInputSession;

class CFfmpegCaptureUnit : public IVCU {
public:
    enum class Mode {
        // Source type 39: a file path, or an RTSP/HTTP URL played as a file source.
        FileOrUrl,
        // Camera and recorder types: only RTSP or HTTP URLs.
        UrlOnly,
    };
    enum class SourceKind { File, Rtsp, Http };

    static constexpr int kReconnectDelayMs = 1000;
    static constexpr int kOpenTimeoutMs = 5000;
    static constexpr int kReadTimeoutMs = 5000;
    static constexpr int kStatisticsPeriodMs = 1000;
    // Far above any real picture: a larger part of an HTTP stream is skipped as a lost picture
    // (the connection is made again), not held in memory.
    static constexpr int64_t kMaxHttpPacketBytes = int64_t{32} << 20;

    explicit CFfmpegCaptureUnit(Mode mode);
    ~CFfmpegCaptureUnit() override;

    bool open(const QString& address, int channelIndex, FrameCallback frameCallback, void* user) override;
    void start() override;
    void stop() override;

private:
    enum class ReadEnd { Stopped, Lost, Rewind, Finished };

    void run();
    void runConnections();
    // quietReadErrors: the previous pass found no frame and said so already.
    ReadEnd readPackets(CInputSession& session, bool quietReadErrors);
    void deliverFiltered(CInputSession& session);
    // Frames the filter still holds, then the end-of-stream marker for the decoder.
    void deliverEndOfStream(CInputSession& session);
    // Describes the frame from its packet, hands it to the callback and releases it.
    void deliver(CInputSession& session, CVideoFrame* frame);
    // A damaged or skipped picture: counted for the statistics and flagged on the next frame.
    void countLostPicture();
    void paceToRealTime(CInputSession& session, const AVPacket& packet);
    void reportStatisticsWhenDue();
    void reportOpenFailure(int error, bool& alreadyReported);
    // False when the unit was stopped during the wait.
    bool waitFor(int64_t milliseconds);
    uint64_t nextTimeStampMs();

    const Mode m_mode;
    SourceKind m_kind = SourceKind::File;
    QByteArray m_url;
    QByteArray m_urlForLog;
    CaptureOptions m_options;
    FrameCallback m_frameCallback = nullptr;
    void* m_user = nullptr;

    std::atomic<bool> m_stop{false};
    std::mutex m_waitMutex;
    std::condition_variable m_waitEnded;
    std::thread m_thread;

    CPacketFramePool m_framePool;
    CRealTimePacer m_pacer;
    AVPacket* m_readPacket = nullptr;
    uint64_t m_lastTimeStampMs = 0;
    uint64_t m_deliveredCount = 0;
    uint64_t m_passFrames = 0;
    uint64_t m_lostSinceReport = 0;
    bool m_picturesLost = false;
    uint64_t m_lastStatisticsMs = 0;
};
