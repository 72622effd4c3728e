#include "ffmpegdecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "frametypes.h"
#include "videoframe.h"

using namespace Kesto::intake;

std::unique_ptr<CFfmpegDecoder> CFfmpegDecoder::Create(int codec, int threads)
{
    switch (codec) {
    case kCodecH264:
        return std::unique_ptr<CFfmpegDecoder>(new CFfmpegDecoder(AV_CODEC_ID_H264, threads));
    case kCodecHevc:
        return std::unique_ptr<CFfmpegDecoder>(new CFfmpegDecoder(AV_CODEC_ID_HEVC, threads));
    case kCodecMjpeg:
        return std::unique_ptr<CFfmpegDecoder>(new CFfmpegDecoder(AV_CODEC_ID_MJPEG, threads));
    default:
        return nullptr;
    }
}

CFfmpegDecoder::CFfmpegDecoder(int codecId, int threads) : m_codecId(codecId), m_threads(threads) {}

CFfmpegDecoder::~CFfmpegDecoder()
{
    av_frame_free(&m_picture);
    av_packet_free(&m_plainPacket);
    avcodec_free_context(&m_context);
}

bool CFfmpegDecoder::init(OutputCallback output, void* user)
{
    const AVCodec* codec = avcodec_find_decoder(static_cast<AVCodecID>(m_codecId));
    if (!codec || !output)
        return false;
    m_context = avcodec_alloc_context3(codec);
    m_plainPacket = av_packet_alloc();
    m_picture = av_frame_alloc();
    if (!m_context || !m_plainPacket || !m_picture)
        return false;
    m_context->thread_count = m_threads;
    if (avcodec_open2(m_context, codec, nullptr) < 0)
        return false;
    m_output = output;
    m_user = user;
    return true;
}

void CFfmpegDecoder::decode(const CVideoFrame& frame)
{
    if (!m_output)
        return;
    if (frame.length == 0) {
        drain();
        return;
    }
    const AVPacket* packet = frame.packet;
    if (!packet) {
        // Bytes without a packet behind them: libavcodec copies them.
        m_plainPacket->data = const_cast<uint8_t*>(frame.data);
        m_plainPacket->size = static_cast<int>(frame.length);
        packet = m_plainPacket;
    }
    // A damaged frame is skipped; the decoder resynchronises on the next key frame.
    if (avcodec_send_packet(m_context, packet) < 0)
        return;
    deliverPictures();
}

void CFfmpegDecoder::deliverPictures()
{
    while (avcodec_receive_frame(m_context, m_picture) == 0) {
        if (m_packer.Pack(*m_picture))
            m_output(m_packer.Data(), m_packer.Size(), m_packer.Width(), m_packer.Height(), kFormatI420, m_user);
        av_frame_unref(m_picture);
    }
}

void CFfmpegDecoder::drain()
{
    if (avcodec_send_packet(m_context, nullptr) == 0)
        deliverPictures();
    // Ready for the frames of the next pass.
    avcodec_flush_buffers(m_context);
}
