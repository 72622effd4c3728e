#include "ffmpegdecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <algorithm>
#include <thread>

#include "frametypes.h"
#include "videoframe.h"

using namespace Kesto::intake;

std::atomic<int> CFfmpegDecoder::s_openDecoders{0};
std::atomic<int64_t> CFfmpegDecoder::s_sharingChanges{0};

std::unique_ptr<CFfmpegDecoder> CFfmpegDecoder::Create(int codec)
{
    switch (codec) {
    case kCodecH264:
        return std::unique_ptr<CFfmpegDecoder>(new CFfmpegDecoder(AV_CODEC_ID_H264));
    case kCodecHevc:
        return std::unique_ptr<CFfmpegDecoder>(new CFfmpegDecoder(AV_CODEC_ID_HEVC));
    case kCodecMjpeg:
        return std::unique_ptr<CFfmpegDecoder>(new CFfmpegDecoder(AV_CODEC_ID_MJPEG));
    default:
        return nullptr;
    }
}

int CFfmpegDecoder::ThreadsFor(int width, int height, int cores, int openDecoders)
{
    const int64_t pixels = int64_t{std::max(width, 0)} * std::max(height, 0);
    if (pixels <= kFullHdPixels)
        return 1;
    const int64_t wanted = (pixels + kFullHdPixels - 1) / kFullHdPixels;
    const int share = std::max(1, cores / std::max(1, openDecoders));
    return static_cast<int>(std::min<int64_t>(wanted, share));
}

CFfmpegDecoder::CFfmpegDecoder(int codecId) : m_codecId(codecId) {}

CFfmpegDecoder::~CFfmpegDecoder()
{
    // Only a decoder whose init succeeded has an output and was counted.
    if (m_output)
        countOpenDecoders(-1);
    av_frame_free(&m_picture);
    av_packet_free(&m_plainPacket);
    avcodec_free_context(&m_context);
}

bool CFfmpegDecoder::init(OutputCallback output, void* user)
{
    m_plainPacket = av_packet_alloc();
    m_picture = av_frame_alloc();
    if (!output || !m_plainPacket || !m_picture || !openContext(1))
        return false;
    m_output = output;
    m_user = user;
    countOpenDecoders(1);
    return true;
}

void CFfmpegDecoder::countOpenDecoders(int change)
{
    s_openDecoders.fetch_add(change);
    s_sharingChanges.fetch_add(1);
}

bool CFfmpegDecoder::openContext(int threads)
{
    avcodec_free_context(&m_context);
    const AVCodec* codec = avcodec_find_decoder(static_cast<AVCodecID>(m_codecId));
    if (!codec)
        return false;
    m_context = avcodec_alloc_context3(codec);
    if (!m_context)
        return false;
    m_context->thread_count = threads;
    return avcodec_open2(m_context, codec, nullptr) == 0;
}

// At the first frame, or at a key frame once the open decoders have changed: nothing before a
// key frame is needed after it, so the context can be opened again.
bool CFfmpegDecoder::threadsDueFor(const CVideoFrame& frame) const
{
    if (m_threadsChosenAt < 0)
        return true;
    const bool keyFrame = frame.packet ? (frame.packet->flags & AV_PKT_FLAG_KEY) != 0 : frame.frameType == kFrameTypeH264Key;
    return keyFrame && m_threadsChosenAt != s_sharingChanges.load();
}

void CFfmpegDecoder::chooseThreads(const CVideoFrame& frame)
{
    m_threadsChosenAt = s_sharingChanges.load();
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    const int threads = ThreadsFor(frame.width, frame.height, cores, s_openDecoders.load());
    const int inUse = m_threads > 0 ? m_threads : 1;
    m_threads = threads;
    if (threads == inUse)
        return;
    // Pictures the old threads still hold back come out first.
    drain();
    if (!openContext(threads)) {
        m_threads = 1;
        openContext(1);
    }
}

void CFfmpegDecoder::decode(const CVideoFrame& frame)
{
    if (!m_output || !m_context)
        return;
    if (frame.length == 0) {
        drain();
        return;
    }
    if (threadsDueFor(frame))
        chooseThreads(frame);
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
