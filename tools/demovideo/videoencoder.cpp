/*
 * Encodes QImage pictures as an H.264 stream inside the container that libavformat picks from the
 * file name. Open builds the format context, the stream, the codec context, one reusable frame and
 * one packet, then writes the header. WriteFrame converts each picture to 4:2:0 YUV in that frame,
 * stamps it with the next frame number and sends it, and Drain moves every ready packet into the
 * file. Finish must come last: it flushes the encoder, drains what is left and writes the trailer.
 * The destructor frees whatever Open managed to allocate.
 */
#include "videoencoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
}

#include <libyuv/convert.h>

namespace Kesto::tools {

namespace {

// One key frame a second, so a player that joins or rewinds shows a picture at once.
constexpr int kKeyFrameSeconds = 1;
// Visually clean and still small: the demo's plates must survive the compression.
constexpr const char* kQuality = "20";
constexpr const char* kPreset = "veryfast";
// The build machine runs other work beside this.
constexpr int kEncoderThreads = 2;

// Turns a negative libav return code into its message text.
std::string ErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

}  // namespace

std::unique_ptr<CVideoEncoder> CVideoEncoder::Open(const std::string& path, int width, int height, int fps,
                                                   std::string& error)
{
    // Created first, so that its destructor frees the contexts on every failure return below.
    std::unique_ptr<CVideoEncoder> encoder(new CVideoEncoder());
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (!codec) {
        error = "this FFmpeg has no H.264 encoder";
        return nullptr;
    }
    // With no format given, libavformat picks the container from the file name's extension.
    int result = avformat_alloc_output_context2(&encoder->format_, nullptr, nullptr, path.c_str());
    if (result < 0 || !encoder->format_) {
        error = "no container for " + path + ": " + ErrorText(result);
        return nullptr;
    }
    AVStream* stream = avformat_new_stream(encoder->format_, nullptr);
    encoder->codec_ = avcodec_alloc_context3(codec);
    encoder->frame_ = av_frame_alloc();
    encoder->packet_ = av_packet_alloc();
    if (!stream || !encoder->codec_ || !encoder->frame_ || !encoder->packet_) {
        error = "out of memory";
        return nullptr;
    }
    encoder->streamIndex_ = stream->index;
    AVCodecContext* context = encoder->codec_;
    context->width = width;
    context->height = height;
    // A time base of 1/fps makes each frame's pts its frame number: at 25 fps, frame 50 sits at 2
    // s.
    context->time_base = AVRational{1, fps};
    context->framerate = AVRational{fps, 1};
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    context->color_range = AVCOL_RANGE_MPEG;
    // At 25 fps this gives a key frame every 25 pictures.
    context->gop_size = fps * kKeyFrameSeconds;
    context->thread_count = kEncoderThreads;
    // Containers with this flag, such as MP4, keep the codec headers in the file header. The
    // encoder must then hand them out as extradata, which avcodec_parameters_from_context copies
    // to the stream.
    if (encoder->format_->oformat->flags & AVFMT_GLOBALHEADER)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(context->priv_data, "crf", kQuality, 0);
    av_opt_set(context->priv_data, "preset", kPreset, 0);
    if ((result = avcodec_open2(context, codec, nullptr)) < 0 ||
        (result = avcodec_parameters_from_context(stream->codecpar, context)) < 0) {
        error = "cannot open the H.264 encoder: " + ErrorText(result);
        return nullptr;
    }
    // avformat_write_header may change the stream's time base, which is why Drain rescales each
    // packet from the codec's time base to the stream's.
    stream->time_base = context->time_base;
    stream->avg_frame_rate = context->framerate;
    encoder->frame_->format = context->pix_fmt;
    encoder->frame_->width = width;
    encoder->frame_->height = height;
    // Allocates the frame's planes once; WriteFrame reuses them for every picture.
    if ((result = av_frame_get_buffer(encoder->frame_, 0)) < 0) {
        error = "cannot allocate a picture: " + ErrorText(result);
        return nullptr;
    }
    // The file is opened and its header written only after the encoder is ready.
    if ((result = avio_open(&encoder->format_->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0 ||
        (result = avformat_write_header(encoder->format_, nullptr)) < 0) {
        error = "cannot write " + path + ": " + ErrorText(result);
        return nullptr;
    }
    return encoder;
}

CVideoEncoder::~CVideoEncoder()
{
    // pb is set only once avio_open has succeeded. Closing it before the context is freed flushes
    // and releases the file.
    if (format_ && format_->pb)
        avio_closep(&format_->pb);
    // These free functions accept null pointers, so an encoder that Open left half built is freed
    // the same way.
    avformat_free_context(format_);
    avcodec_free_context(&codec_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
}

bool CVideoEncoder::WriteFrame(const QImage& picture, std::string& error)
{
    if (picture.width() != codec_->width || picture.height() != codec_->height) {
        error = "picture size differs from the video's";
        return false;
    }
    // The encoder may still reference the buffers it was last given. In that case this gives the
    // frame fresh buffers, so pictures not yet encoded are not overwritten.
    int result = av_frame_make_writable(frame_);
    if (result < 0) {
        error = "cannot reuse the picture buffer: " + ErrorText(result);
        return false;
    }
    // QImage's 32-bit RGB is B, G, R, X in memory: libyuv's "ARGB".
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    // Fills the frame's Y, U and V planes, each with its own line stride.
    libyuv::ARGBToI420(rgb.constBits(), int(rgb.bytesPerLine()), frame_->data[0], frame_->linesize[0],
                       frame_->data[1], frame_->linesize[1], frame_->data[2], frame_->linesize[2], rgb.width(),
                       rgb.height());
    // The pts counts frames from 0 in the 1/fps time base.
    frame_->pts = nextPts_++;
    if ((result = avcodec_send_frame(codec_, frame_)) < 0) {
        error = "encoder refused a picture: " + ErrorText(result);
        return false;
    }
    // Packets can come out later than their pictures, so Drain takes only what is ready now.
    return Drain(error);
}

bool CVideoEncoder::Finish(std::string& error)
{
    // A null frame starts draining: the encoder then gives out its held packets and finally
    // AVERROR_EOF.
    int result = avcodec_send_frame(codec_, nullptr);
    if (result < 0) {
        error = "cannot flush the encoder: " + ErrorText(result);
        return false;
    }
    if (!Drain(error))
        return false;
    if ((result = av_write_trailer(format_)) < 0) {
        error = "cannot complete the file: " + ErrorText(result);
        return false;
    }
    return true;
}

bool CVideoEncoder::Drain(std::string& error)
{
    for (;;) {
        int result = avcodec_receive_packet(codec_, packet_);
        // EAGAIN means the encoder needs more pictures, and EOF means it is fully drained after
        // Finish. Neither is an error.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return true;
        if (result < 0) {
            error = "encoder failed: " + ErrorText(result);
            return false;
        }
        // Each picture lasts one frame interval; without it the container guesses the last one's
        // length and the file's frame rate comes out wrong.
        if (packet_->duration == 0)
            packet_->duration = 1;
        // With a codec time base of 1/25 and a stream time base of, say, 1/12800, pts 3 becomes
        // 1536.
        av_packet_rescale_ts(packet_, codec_->time_base, format_->streams[streamIndex_]->time_base);
        packet_->stream_index = streamIndex_;
        // This takes over the packet's data and leaves packet_ blank for the next receive.
        result = av_interleaved_write_frame(format_, packet_);
        if (result < 0) {
            error = "cannot write a packet: " + ErrorText(result);
            return false;
        }
    }
}

}  // namespace Kesto::tools
