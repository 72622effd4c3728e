/*
 * Holds one libavformat input and one bitstream filter for the best video stream of a source. Open
 * connects and probes, discards every other stream and sets up a filter that outputs H.264 and
 * HEVC with start codes; after that, ReadPacket, SendToFilter and ReceiveFromFilter carry each
 * packet through. Every blocking FFmpeg call is bounded by the interrupt callback, which checks
 * the shared stop flag, a deadline the caller sets before each step, a budget of callback calls
 * while opening, and a byte limit per packet. The destructor frees the filter and closes the
 * input.
 */
#include "inputsession.h"

extern "C" {
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
}

#include "clock.h"
#include "frametypes.h"

using namespace Kesto::intake;

namespace {

// A configuration record beginning with byte 1 (avcC or hvcC) means the stream carries
// length-prefixed units.
bool HasLengthPrefixedParameterSets(const AVCodecParameters& parameters)
{
    return parameters.extradata_size > 0 && parameters.extradata[0] == 1;
}

const char* FilterNameFor(const AVCodecParameters& parameters, bool parameterSetsInBand)
{
    const bool h26x = parameters.codec_id == AV_CODEC_ID_H264 || parameters.codec_id == AV_CODEC_ID_HEVC;
    if (!h26x)
        return "null";
    if (HasLengthPrefixedParameterSets(parameters))
        return parameters.codec_id == AV_CODEC_ID_H264 ? "h264_mp4toannexb" : "hevc_mp4toannexb";
    // Parameter sets from the session description go before every key frame.
    return parameterSetsInBand && parameters.extradata_size > 0 ? "dump_extra" : "null";
}

}  // namespace

CInputSession::CInputSession(const std::atomic<bool>& stop) : m_stop(stop) {}

CInputSession::~CInputSession()
{
    av_bsf_free(&m_filter);
    avformat_close_input(&m_format);
}

// FFmpeg calls this during blocking work and aborts the call when it returns nonzero.
int CInputSession::interrupted(void* opaque)
{
    auto* session = static_cast<CInputSession*>(opaque);
    return session->m_stop.load() || session->DeadlinePassed() || session->tooManyOpenSteps() || session->packetTooLarge();
}

// Called from FFmpeg's reads on the unit's thread, between two chunks of the packet it reads:
// bytes_read grows with each chunk, so the bound holds whether or not the part gave its length.
bool CInputSession::packetTooLarge()
{
    // Without a byte limit, for example for RTSP or files, packets are never judged too large.
    if (m_packetByteLimit <= 0 || !m_format || !m_format->pb)
        return false;
    if (m_format->pb->bytes_read - m_bytesAtPacketStart > m_packetByteLimit)
        m_packetTooLarge = true;
    return m_packetTooLarge;
}

void CInputSession::startPacket()
{
    m_packetTooLarge = false;
    m_bytesAtPacketStart = m_format && m_format->pb ? m_format->pb->bytes_read : 0;
}

bool CInputSession::tooManyOpenSteps()
{
    // -1 turns the budget off outside Open; at 0 every further call aborts, and the flag stays
    // set.
    if (m_openStepsLeft < 0)
        return false;
    if (m_openStepsLeft == 0)
        return true;
    --m_openStepsLeft;
    return false;
}

bool CInputSession::DeadlinePassed() const { return static_cast<int64_t>(GetMonotonicMs()) > m_deadlineMs.load(); }

void CInputSession::SetDeadline(int timeoutMs) { m_deadlineMs.store(static_cast<int64_t>(GetMonotonicMs()) + timeoutMs); }

// On failure avformat_open_input frees the context and nulls m_format, so the destructor's close
// then does nothing. The options dictionary is freed on every path.
int CInputSession::Open(const char* url, AVDictionary** options, int timeoutMs, bool parameterSetsInBand)
{
    m_format = avformat_alloc_context();
    if (!m_format) {
        av_dict_free(options);
        return AVERROR(ENOMEM);
    }
    m_format->interrupt_callback.callback = &CInputSession::interrupted;
    m_format->interrupt_callback.opaque = this;
    SetDeadline(timeoutMs);
    m_openStepsLeft = kMaxOpenSteps;
    int result = avformat_open_input(&m_format, url, nullptr, options);
    // An exhausted budget means the reply kept going without finishing; that, or an oversized
    // part, reads as invalid data unless a stop caused the abort.
    const bool replyNeverEnded = m_openStepsLeft == 0;
    m_openStepsLeft = -1;
    av_dict_free(options);
    if (result < 0)
        return (replyNeverEnded || m_packetTooLarge) && !m_stop.load() ? AVERROR_INVALIDDATA : result;
    // Probing gets a fresh deadline of its own.
    SetDeadline(timeoutMs);
    // The packets that probing reads share one bound.
    startPacket();
    result = avformat_find_stream_info(m_format, nullptr);
    if (m_packetTooLarge)
        return AVERROR_INVALIDDATA;
    if (result < 0)
        return result;
    m_streamIndex = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m_streamIndex < 0)
        return m_streamIndex;
    // Discarded streams are mostly skipped by the demuxer; the capture unit still drops any packet
    // of another stream.
    for (unsigned i = 0; i < m_format->nb_streams; ++i) {
        if (static_cast<int>(i) != m_streamIndex)
            m_format->streams[i]->discard = AVDISCARD_ALL;
    }
    return openFilter(parameterSetsInBand);
}

int CInputSession::openFilter(bool parameterSetsInBand)
{
    const AVStream* stream = m_format->streams[m_streamIndex];
    // The "null" filter passes packets through unchanged.
    const AVBitStreamFilter* filter = av_bsf_get_by_name(FilterNameFor(*stream->codecpar, parameterSetsInBand));
    if (!filter)
        return AVERROR_BSF_NOT_FOUND;
    int result = av_bsf_alloc(filter, &m_filter);
    if (result < 0)
        return result;
    // If a step fails, the allocated filter is still freed by the destructor.
    result = avcodec_parameters_copy(m_filter->par_in, stream->codecpar);
    if (result < 0)
        return result;
    m_filter->time_base_in = stream->time_base;
    return av_bsf_init(m_filter);
}

int CInputSession::ReadPacket(AVPacket* packet)
{
    // The byte bound starts again with each packet.
    startPacket();
    const int result = av_read_frame(m_format, packet);
    // FFmpeg hands out what it read of a part as a packet of its own when the read is cut off.
    if (result >= 0 && m_packetTooLarge) {
        av_packet_unref(packet);
        // The caller then sees PacketTooLarge and counts a lost picture.
        return AVERROR_EXIT;
    }
    return result;
}

bool CInputSession::IsVideoPacket(const AVPacket& packet) const { return packet.stream_index == m_streamIndex; }

int CInputSession::SendToFilter(AVPacket* packet) { return av_bsf_send_packet(m_filter, packet); }

int CInputSession::ReceiveFromFilter(AVPacket* packet) { return av_bsf_receive_packet(m_filter, packet); }

int CInputSession::FrameTypeOf(const AVPacket& packet) const
{
    // Only H.264 tells key frames apart.
    switch (m_format->streams[m_streamIndex]->codecpar->codec_id) {
    case AV_CODEC_ID_H264:
        return (packet.flags & AV_PKT_FLAG_KEY) ? kFrameTypeH264Key : kFrameTypeH264;
    case AV_CODEC_ID_HEVC:
        return kFrameTypeHevc;
    case AV_CODEC_ID_MJPEG:
        return kFrameTypeMjpeg;
    default:
        return kFrameTypeUnknown;
    }
}

int CInputSession::Width() const { return m_format->streams[m_streamIndex]->codecpar->width; }

int CInputSession::Height() const { return m_format->streams[m_streamIndex]->codecpar->height; }

int64_t CInputSession::PacketTimeMs(const AVPacket& packet) const
{
    // DTS is preferred, then PTS; -1 when the packet has neither. For example, DTS 180000 in a
    // 1/90000 time base gives 2000 ms.
    const int64_t stamp = packet.dts != AV_NOPTS_VALUE ? packet.dts : packet.pts;
    if (stamp == AV_NOPTS_VALUE)
        return -1;
    return av_rescale_q(stamp, m_format->streams[m_streamIndex]->time_base, AVRational{1, 1000});
}

int64_t CInputSession::FrameIntervalMs() const
{
    const AVStream* stream = m_format->streams[m_streamIndex];
    // Average rate first, then the base rate. For example, 25/1 gives 40 ms, and 30000/1001 gives
    // 1000 × 1001 / 30000 = 33.37, rounded to 33 ms. 0 means the rate is unknown.
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        return 0;
    return av_rescale(1000, rate.den, rate.num);
}
