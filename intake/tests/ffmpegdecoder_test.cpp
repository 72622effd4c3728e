// The FFmpeg decoder layer on small generated files: the range of the pictures it hands out
// and the threads it takes by picture size.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <vector>

extern "C" {
#include <libavcodec/packet.h>
#include <libavutil/dict.h>
}

#include "ffmpeg/ffmpegdecoder.h"
#include "ffmpeg/inputsession.h"
#include "ffmpeg/packetframepool.h"
#include "frametypes.h"

using namespace Kesto::intake;

namespace {

struct FirstSamples {
    int pictures = 0;
    int y = -1;
    int u = -1;
    int v = -1;
};

bool KeepFirstSamples(const uint8_t* data, size_t size, int width, int height, int, void* user)
{
    auto* samples = static_cast<FirstSamples*>(user);
    const size_t luma = static_cast<size_t>(width) * height;
    if (++samples->pictures == 1 && size == luma * 3 / 2) {
        samples->y = data[0];
        samples->u = data[luma];
        samples->v = data[luma + luma / 4];
    }
    return true;
}

// Every packet of the file through the decoder, then the end-of-stream frame.
FirstSamples DecodeFile(const QString& path, int codec)
{
    static const std::atomic<bool> running{false};
    FirstSamples samples;
    CInputSession session(running);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    if (session.Open(path.toUtf8().constData(), &options, 5000, true) < 0)
        return samples;
    auto decoder = CFfmpegDecoder::Create(codec);
    EXPECT_TRUE(decoder->init(&KeepFirstSamples, &samples));
    CPacketFramePool pool;
    CVideoFrame* frame = pool.Acquire();
    AVPacket* packet = av_packet_alloc();
    while (session.ReadPacket(packet) >= 0) {
        session.SendToFilter(packet);
        while (session.ReceiveFromFilter(frame->packet) == 0) {
            frame->data = frame->packet->data;
            frame->length = static_cast<size_t>(frame->packet->size);
            decoder->decode(*frame);
            frame->Release();
            frame = pool.Acquire();
        }
    }
    av_packet_free(&packet);
    frame->length = 0;
    decoder->decode(*frame);
    frame->Release();
    return samples;
}

TEST(FfmpegDecoder, BlackAndWhiteLeaveInLimitedRangeWhateverTheSource)
{
    QTemporaryDir folder;
    const struct {
        const char* name;
        const char* encoding;
        int codec;
    } layouts[] = {
        {"mjpeg420.avi", "-c:v mjpeg -pix_fmt yuvj420p", kCodecMjpeg},
        {"mjpeg422.avi", "-c:v mjpeg -pix_fmt yuvj422p", kCodecMjpeg},
        {"mjpeg444.avi", "-c:v mjpeg -pix_fmt yuvj444p", kCodecMjpeg},
        // Already limited: must not be squeezed a second time.
        {"h264.mkv", "-c:v libx264 -pix_fmt yuv420p", kCodecH264},
    };
    const struct {
        const char* colour;
        int y;
    } colours[] = {{"black", 16}, {"white", 235}};
    for (const auto& layout : layouts) {
        for (const auto& colour : colours) {
            SCOPED_TRACE(std::string(layout.name) + " " + colour.colour);
            const QString path = folder.filePath(QString("%1_%2").arg(colour.colour, layout.name));
            const QStringList arguments = QStringList{"-v", "error", "-y", "-f", "lavfi", "-i",
                                                      QString("color=%1:size=64x48:rate=25").arg(colour.colour),
                                                      "-frames:v", "2"} +
                                          QString(layout.encoding).split(' ') + QStringList{path};
            ASSERT_EQ(QProcess::execute("ffmpeg", arguments), 0);
            const FirstSamples samples = DecodeFile(path, layout.codec);
            EXPECT_EQ(samples.pictures, 2);
            EXPECT_NEAR(samples.y, colour.y, 1);
            EXPECT_NEAR(samples.u, 128, 1);
            EXPECT_NEAR(samples.v, 128, 1);
        }
    }
}

TEST(FfmpegDecoder, ThreadsGrowWithThePictureAndShareTheCores)
{
    const struct {
        int width;
        int height;
        int cores;
        int openDecoders;
        int threads;
    } cases[] = {
        {1920, 1080, 8, 1, 1},  {1280, 720, 8, 1, 1},   {2560, 1440, 8, 1, 2}, {3840, 2160, 8, 1, 4},
        {3840, 2160, 8, 4, 2},  {3840, 2160, 8, 16, 1}, {7680, 4320, 8, 1, 8}, {7680, 4320, 0, 1, 1},
        {3840, 2160, 8, 0, 4},  {0, 0, 8, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CFfmpegDecoder::ThreadsFor(c.width, c.height, c.cores, c.openDecoders), c.threads)
            << c.width << "x" << c.height << " cores " << c.cores << " decoders " << c.openDecoders;
    }
}

}  // namespace
