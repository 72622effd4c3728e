// The FFmpeg decoder layer on small generated files: the range of the pictures it hands out
// and the threads it takes by picture size.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <thread>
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

// Samples of the first picture only; -1 means no first picture arrived in packed 4:2:0 size.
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
    // Only a picture of width * height * 3 / 2 bytes is sampled, so output in 4:2:2 or 4:4:4 would
    // leave the samples at -1. For 64x48 the luma plane is 3072 bytes: Y is at 0, U at 3072, and V
    // at 3072 + 768 = 3840.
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
    // A failed open returns zero pictures, which the caller's checks then report.
    if (session.Open(path.toUtf8().constData(), &options, 5000, true) < 0)
        return samples;
    auto decoder = CFfmpegDecoder::Create(codec);
    EXPECT_TRUE(decoder->init(&KeepFirstSamples, &samples));
    CPacketFramePool pool;
    CVideoFrame* frame = pool.Acquire();
    AVPacket* packet = av_packet_alloc();
    // Each packet may give zero or more filtered packets, and each one is decoded from a fresh
    // pool frame.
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
    // The unfilled frame left over from the loop, with length 0, marks the end of the stream, so
    // the decoder hands out the pictures it still holds.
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
            // Two frames of a flat 64x48 colour, so exactly two pictures must come out.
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
    // In the table, one decoder on 8 cores gets 1 thread at 1920x1080, 2 at 2560x1440, 4 at
    // 3840x2160 and 8 at 7680x4320. At 3840x2160, 4 decoders get 8 / 4 = 2 threads and 16 decoders
    // get 1. Zero open decoders gives the same 4 as one. Zero cores or a zero size still give 1.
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

// Key frames of a small file, each labelled as a 4K picture (the threads follow the label).
class CUhdKeyFrames {
public:
    explicit CUhdKeyFrames(const QString& path)
    {
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        EXPECT_EQ(m_session.Open(path.toUtf8().constData(), &options, 5000, true), 0);
    }
    ~CUhdKeyFrames() { av_packet_free(&m_packet); }

    // Decodes the next frame of the file; false at its end.
    bool FeedNext(CFfmpegDecoder& decoder)
    {
        while (m_session.ReadPacket(m_packet) >= 0) {
            m_session.SendToFilter(m_packet);
            CVideoFrame* frame = m_pool.Acquire();
            const bool received = m_session.ReceiveFromFilter(frame->packet) == 0;
            if (received) {
                frame->data = frame->packet->data;
                frame->length = static_cast<size_t>(frame->packet->size);
                frame->frameType = m_session.FrameTypeOf(*frame->packet);
                // The size label, not the file's 64x48, decides the threads, so every frame counts
                // as 3840x2160.
                frame->width = 3840;
                frame->height = 2160;
                decoder.decode(*frame);
            }
            // Released whether or not a packet came out of the filter, so no pool frame is kept
            // back.
            frame->Release();
            if (received)
                return true;
        }
        return false;
    }
    void FeedEnd(CFfmpegDecoder& decoder)
    {
        CVideoFrame* end = m_pool.Acquire();
        // An unfilled pool frame serves as the end of the stream.
        decoder.decode(*end);
        end->Release();
    }

private:
    const std::atomic<bool> m_running{false};
    // m_running must be declared first, because m_session is built with a reference to it.
    CInputSession m_session{m_running};
    CPacketFramePool m_pool;
    AVPacket* m_packet = av_packet_alloc();
};

TEST(FfmpegDecoder, CoresAreSharedAgainAtAKeyFrameWhenDecodersOpenOrClose)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("keys.264");
    // -g 1 makes every frame a key frame, so each FeedNext gives the decoder a chance to share the
    // cores again; -bf 0 means no B-frames.
    ASSERT_EQ(QProcess::execute("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=64x48:rate=25", "-frames:v",
                                           "8", "-c:v", "libx264", "-g", "1", "-bf", "0", "-pix_fmt", "yuv420p", path}),
              0);
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // The expected values come from ThreadsFor with this machine's own core count, so the test
    // holds on any number of cores.
    const auto threadsWith = [cores](int openDecoders) { return CFfmpegDecoder::ThreadsFor(3840, 2160, cores, openDecoders); };

    FirstSamples firstPictures;
    auto first = CFfmpegDecoder::Create(kCodecH264);
    ASSERT_TRUE(first->init(&KeepFirstSamples, &firstPictures));
    CUhdKeyFrames firstFile(path);
    ASSERT_TRUE(firstFile.FeedNext(*first));
    EXPECT_EQ(first->Threads(), threadsWith(1));

    std::vector<std::unique_ptr<CFfmpegDecoder>> others;
    std::vector<FirstSamples> otherPictures(2);
    for (FirstSamples& pictures : otherPictures) {
        others.push_back(CFfmpegDecoder::Create(kCodecH264));
        ASSERT_TRUE(others.back()->init(&KeepFirstSamples, &pictures));
        CUhdKeyFrames otherFile(path);
        ASSERT_TRUE(otherFile.FeedNext(*others.back()));
        // Each new decoder starts with the share for all decoders open so far: 2, then 3.
        EXPECT_EQ(others.back()->Threads(), threadsWith(static_cast<int>(others.size()) + 1));
    }
    // The first decoder gives up its share at its next key frame...
    ASSERT_TRUE(firstFile.FeedNext(*first));
    EXPECT_EQ(first->Threads(), threadsWith(3));
    // ... and takes it back once the others have closed.
    others.clear();
    ASSERT_TRUE(firstFile.FeedNext(*first));
    EXPECT_EQ(first->Threads(), threadsWith(1));
    // Drains the rest of the eight frames before the end-of-stream frame.
    while (firstFile.FeedNext(*first)) {
    }
    firstFile.FeedEnd(*first);
    // No picture is lost when the threads change.
    EXPECT_EQ(firstPictures.pictures, 8);
}

}  // namespace
