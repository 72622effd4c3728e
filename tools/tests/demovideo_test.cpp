/*
 * Tests that the demo scene's frames go through CVideoEncoder into an MP4 that libavformat reads
 * back as H.264 at the set size and rate with one packet per frame, that Open and WriteFrame
 * refuse bad input with a message, and that a scene is fixed by its settings. ReadVideoFacts
 * demuxes the written file, and the fixture gives each test a temporary folder and small settings.
 */
#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <QTemporaryDir>

#include "demovideo/demoscene.h"
#include "demovideo/videoencoder.h"

namespace Kesto::tools {
namespace {

// What a player finds in a video file: its first video stream and how many pictures it carries.
struct SVideoFacts {
    bool opened = false;
    AVCodecID codec = AV_CODEC_ID_NONE;
    int width = 0;
    int height = 0;
    AVRational rate{0, 1};
    int packets = 0;
};

// Returns facts with opened false when the file cannot be opened or holds no video stream.
// Otherwise it reads the file to its end and counts every packet of the best video stream.
SVideoFacts ReadVideoFacts(const std::string& path)
{
    SVideoFacts facts;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return facts;
    // A failed stream-info probe gives -1, which skips the stream branch just as a missing video
    // stream does.
    const int stream = avformat_find_stream_info(format, nullptr) < 0
                           ? -1
                           : av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream >= 0) {
        facts.opened = true;
        const AVCodecParameters* parameters = format->streams[stream]->codecpar;
        facts.codec = parameters->codec_id;
        facts.width = parameters->width;
        facts.height = parameters->height;
        facts.rate = format->streams[stream]->avg_frame_rate;
        AVPacket* packet = av_packet_alloc();
        while (av_read_frame(format, packet) >= 0) {
            facts.packets += packet->stream_index == stream ? 1 : 0;
            // Unref releases each packet's data before the same packet is filled again.
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
    }
    // Reached on every path after a successful open, whether or not a stream was found.
    avformat_close_input(&format);
    return facts;
}

class DemoVideoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here ends the test before any file is written.
        ASSERT_TRUE(folder_.isValid());
        settings_.width = 640;
        settings_.height = 360;
        settings_.cars = 2;
        settings_.secondsPerCar = 0.6;
    }

    QTemporaryDir folder_;
    SDemoSettings settings_;
};

TEST_F(DemoVideoTest, EveryPictureReachesTheFileAsH264AtItsSizeAndRate)
{
    const CDemoScene scene(settings_);
    const std::string path = folder_.filePath("demo.mp4").toStdString();
    std::string error;
    const std::unique_ptr<CVideoEncoder> encoder =
        CVideoEncoder::Open(path, settings_.width, settings_.height, settings_.fps, error);
    ASSERT_TRUE(encoder) << error;
    for (int frame = 0; frame < scene.FrameCount(); ++frame)
        ASSERT_TRUE(encoder->WriteFrame(scene.Render(frame), error)) << error;
    ASSERT_TRUE(encoder->Finish(error)) << error;

    const SVideoFacts facts = ReadVideoFacts(path);
    ASSERT_TRUE(facts.opened);
    EXPECT_EQ(facts.codec, AV_CODEC_ID_H264);
    EXPECT_EQ(facts.width, settings_.width);
    EXPECT_EQ(facts.height, settings_.height);
    // av_cmp_q compares the rationals exactly and returns 0 when they are equal; fps is the
    // settings' default, since SetUp leaves it alone.
    EXPECT_EQ(av_cmp_q(facts.rate, AVRational{settings_.fps, 1}), 0);
    // Pictures the encoder held back are written by Finish too.
    EXPECT_EQ(facts.packets, scene.FrameCount());
}

TEST_F(DemoVideoTest, PicturesOfAnotherSizeOrAnUnwritablePathAreRefused)
{
    std::string error;
    // The folder named missing does not exist in the temporary folder, so the file cannot be
    // created.
    EXPECT_FALSE(CVideoEncoder::Open(folder_.filePath("missing/demo.mp4").toStdString(), 640, 360, 25, error));
    EXPECT_FALSE(error.empty());

    const std::unique_ptr<CVideoEncoder> encoder =
        CVideoEncoder::Open(folder_.filePath("demo.mp4").toStdString(), 640, 360, 25, error);
    ASSERT_TRUE(encoder) << error;
    // Cleared so that the next check shows WriteFrame itself wrote a message.
    error.clear();
    // Half the encoder's 640 by 360 size.
    EXPECT_FALSE(encoder->WriteFrame(QImage(320, 180, QImage::Format_RGB32), error));
    EXPECT_FALSE(error.empty());
}

TEST_F(DemoVideoTest, SameSettingsGiveTheSameCarsAndEachCarDrivesThroughThePicture)
{
    const CDemoScene scene(settings_);
    const CDemoScene again(settings_);
    ASSERT_EQ(scene.FrameCount(), again.FrameCount());
    EXPECT_EQ(scene.PlateTexts(), again.PlateTexts());
    // A third of the way through, both scenes must paint the same picture.
    EXPECT_EQ(scene.Render(scene.FrameCount() / 3), again.Render(scene.FrameCount() / 3));
    ASSERT_EQ(scene.PlateTexts().size(), 2u);
    EXPECT_NE(scene.PlateTexts()[0], scene.PlateTexts()[1]);

    // Halfway through its pass each car's plate is whole inside the picture and of a width the
    // demo's zone reads.
    const QRect picture(0, 0, settings_.width, settings_.height);
    for (const SDemoStill& still : scene.Stills()) {
        const QRect plate(still.plate.left, still.plate.top, still.plate.width, still.plate.height);
        EXPECT_TRUE(picture.contains(plate)) << still.plate.text;
        EXPECT_GT(plate.width(), settings_.farPlateWidth);
        EXPECT_LT(plate.width(), settings_.nearPlateWidth);
    }
}

}  // namespace
}  // namespace Kesto::tools
