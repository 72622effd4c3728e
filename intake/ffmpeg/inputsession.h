#pragma once
// One opened libavformat input with its video stream and the bitstream filter that turns its
// packets into self-contained frames (Annex B with parameter sets in band for H.264/H.265).

#include <atomic>
#include <cstdint>

struct AVBSFContext;
struct AVDictionary;
struct AVFormatContext;
struct AVPacket;

class CInputSession {
public:
    CInputSession(const std::atomic<bool>& stop);
    ~CInputSession();
    CInputSession(const CInputSession&) = delete;
    CInputSession& operator=(const CInputSession&) = delete;

    // Blocking steps FFmpeg may take while it opens a source (about one per byte of a reply
    // it reads line by line, one per 100 ms of waiting): a server that answers with endless
    // garbage is given up on after these instead of being read for the whole open deadline.
    static constexpr int64_t kMaxOpenSteps = 1 << 16;

    // Bounds the bytes read for one packet (0: no bound, the default). A stream that would need
    // more, such as one huge part of a multipart MJPEG stream, is cut off there: the read fails
    // and PacketTooLarge says why. FFmpeg would keep the whole part in memory otherwise.
    void SetPacketByteLimit(int64_t bytes) { m_packetByteLimit = bytes; }
    bool PacketTooLarge() const { return m_packetTooLarge; }

    // 0 or an AVERROR (AVERROR_INVALIDDATA when the source's reply never ended or its first
    // packets were too large). options is consumed.
    int Open(const char* url, AVDictionary** options, int timeoutMs, bool parameterSetsInBand);
    // Arms the deadline of the next blocking call.
    void SetDeadline(int timeoutMs);
    // True once the armed deadline has passed: what a call returns after it is stale (FFmpeg
    // hands back a held frame as a success when its read is cut off).
    bool DeadlinePassed() const;
    int ReadPacket(AVPacket* packet);
    bool IsVideoPacket(const AVPacket& packet) const;
    // Moves the packet's reference into the filter.
    int SendToFilter(AVPacket* packet);
    int ReceiveFromFilter(AVPacket* packet);

    int FrameTypeOf(const AVPacket& packet) const;
    int Width() const;
    int Height() const;
    // Milliseconds of the packet's decoding time since the stream's start, or -1 when unknown.
    int64_t PacketTimeMs(const AVPacket& packet) const;
    // From the stream's frame rate; 0 when it gives none.
    int64_t FrameIntervalMs() const;

private:
    static int interrupted(void* opaque);
    bool tooManyOpenSteps();
    bool packetTooLarge();
    void startPacket();
    int openFilter(bool parameterSetsInBand);

    const std::atomic<bool>& m_stop;
    std::atomic<int64_t> m_deadlineMs{0};
    // Counted down on the unit's thread while avformat_open_input runs; below 0 when not counting.
    int64_t m_openStepsLeft = -1;
    AVFormatContext* m_format = nullptr;
    AVBSFContext* m_filter = nullptr;
    int m_streamIndex = -1;
    int64_t m_packetByteLimit = 0;
    // Bytes the input had read when the current packet (or the probing) began.
    int64_t m_bytesAtPacketStart = 0;
    bool m_packetTooLarge = false;
};
