// Result processing: the car record of an event, the plate crop and outline, and what reaches the
// history and the live panel.
#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <vector>

#include "eventfixtures.h"
#include "imageconvert.h"
#include "lprevent.h"
#include "lprframe.h"
#include "platepicture.h"
#include "resultprocessing.h"

namespace {

// Takes ownership of every event handed to it and records each free-places count, so the tests can
// inspect exactly what reached each view.
struct Receivers : IResultReceivers {
    void takeHistoryEvent(CLprEvent* event) override { history.emplace_back(event); }
    void takeLiveEvent(CLprEvent* event) override { live.emplace_back(event); }
    void publishFreePlaces(int freePlaces) override { published.push_back(freePlaces); }

    // The unique_ptrs give each event back through CLprEvent::Release rather than delete.
    struct Release {
        void operator()(CLprEvent* event) const { CLprEvent::Release(event); }
    };
    std::vector<std::unique_ptr<CLprEvent, Release>> history;
    std::vector<std::unique_ptr<CLprEvent, Release>> live;
    std::vector<int> published;
};

// A grey 640x480 frame as the recognition service holds it.
LprFramePtr GreyFrame()
{
    constexpr int kW = 640, kH = 480;
    // Every byte of the I420 buffer is 128, giving a uniform grey frame whose size is taken from
    // I420BufferSize.
    std::vector<uint8_t> yuv(I420BufferSize(kW, kH), 128);
    return LprFramePtr(LprFrame::Create(yuv.data(), int(yuv.size()), kW, kH, 0, 0, false));
}

}  // namespace

// Only the exact words map to codes 1 to 4; lower case, mixed case and the empty text all give 0.
TEST(CarRecord, MovementWordsAreExact)
{
    struct Case {
        const char* text;
        int code;
    };
    for (const Case& c : {Case{"IN", 1}, Case{"OUT", 2}, Case{"TryIN", 3}, Case{"TryOUT", 4}, Case{"in", 0},
                          Case{"", 0}, Case{"Out", 0}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseMovementType(c.text), c.code);
    }
}

TEST(CarRecord, FieldsAreReadFromTheEvent)
{
    const auto event = MakePlateEvent({{"State", "updated"}, {"PlateConfidence", "high"}, {"RuntimeID", "77"},
                                       {"MovementType", "TryOUT"}, {"MovementTypePrevious", "in"},
                                       {"IsChannelUpdated", ""}, {"EtalonId", "-5"}, {"ProcessTimeMs", "42"}});
    const std::unique_ptr<CLprEvent> record(BuildLprEvent(*event));
    // The word "high" is read as 0.7, while numeric text such as "0.83" is taken as written.
    EXPECT_FLOAT_EQ(record->plateConfidence, 0.7f);
    EXPECT_TRUE(record->updated);
    EXPECT_EQ(record->runtimeId, 77u);
    EXPECT_EQ(record->movementType, 4);
    EXPECT_EQ(record->previousMovementType, 0);
    // An empty IsChannelUpdated still sets channelUpdated; textUpdated stays false, since no key
    // sets it here.
    EXPECT_TRUE(record->channelUpdated);
    EXPECT_FALSE(record->textUpdated);
    EXPECT_EQ(record->referenceId, -5);
    EXPECT_FLOAT_EQ(record->processingTimeMs, 42.0f);
    // The rectangle and the text come from MakePlateEvent's own properties, since the test sets
    // neither.
    EXPECT_EQ(record->right, 340);
    EXPECT_EQ(record->bottom, 110);
    EXPECT_EQ(record->plateText, "AB123CD");
    const auto numeric = MakePlateEvent({{"PlateConfidence", "0.83"}});
    EXPECT_FLOAT_EQ(std::unique_ptr<CLprEvent>(BuildLprEvent(*numeric))->plateConfidence, 0.83f);
}

TEST(PlateCrop, MarginsGrowWithThePlateAndTheCropStaysInTheFrame)
{
    // Worked for the plate spanning 100..339 by 50..109 in a 1920x1080 frame: the crop starts at
    // 101, is 236 pixels wide and 60 rows tall, and holds 708 bytes a line, which is 236 × 3.
    const auto crop = ComputePlateCrop({100, 50, 339, 109}, 1920, 1080);
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->left, 101);
    EXPECT_EQ(crop->lineBytes, 708);
    EXPECT_EQ(crop->pictureWidth, 236);
    EXPECT_EQ(crop->rows, 60);

    const auto rightEdge = ComputePlateCrop({1800, 10, 2039, 69}, 1920, 1080);
    ASSERT_TRUE(rightEdge);
    EXPECT_LE(rightEdge->left + rightEdge->pictureWidth, 1920);
    // A plate starting at row 1060 of 1080 rows keeps only the 20 rows that fit.
    const auto bottomEdge = ComputePlateCrop({100, 1060, 339, 1119}, 1920, 1080);
    ASSERT_TRUE(bottomEdge);
    EXPECT_EQ(bottomEdge->rows, 20);

    // A crop is refused when right lies before left, or when the plate starts at or beyond the
    // frame's width or height.
    EXPECT_FALSE(ComputePlateCrop({100, 50, 99, 109}, 1920, 1080)) << "empty";
    EXPECT_FALSE(ComputePlateCrop({1920, 50, 2100, 109}, 1920, 1080)) << "starts right of the frame";
    EXPECT_FALSE(ComputePlateCrop({100, 1080, 339, 1100}, 1920, 1080)) << "starts below the frame";
}

TEST(PlateCrop, OutlineOfAFlatPlateAtTheCornerStaysInsideTheCrop)
{
    constexpr int kW = 64, kH = 32;
    // The frame buffer is exactly the frame: a write past it is caught by the address checker.
    for (const PlateRectangle plate : {PlateRectangle{40, 29, 90, 33}, PlateRectangle{0, 0, 63, 1}}) {
        std::vector<uint8_t> rgb(size_t(kW) * kH * 3, 0);
        const auto crop = ComputePlateCrop(plate, kW, kH);
        ASSERT_TRUE(crop);
        OutlinePlateCrop(rgb.data(), kW, kH, *crop);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // The inside region uses the picture width rounded up to a multiple of 4; for
                // example, a width of 23 gives (26 / 4) × 4 = 24.
                const bool inside = y >= crop->top && y < crop->top + crop->rows && x >= crop->left &&
                                    x < crop->left + ((crop->pictureWidth + 3) / 4) * 4;
                if (!inside) {
                    // Only the green byte (offset 1) is checked; ASSERT stops at the first stray
                    // pixel.
                    ASSERT_EQ(rgb[(size_t(y) * kW + x) * 3 + 1], 0) << x << "," << y;
                }
            }
        }
        // A green value of 255 at the crop's top-left pixel shows that the outline was drawn.
        EXPECT_EQ(rgb[(size_t(crop->top) * kW + crop->left) * 3 + 1], 255);
        const QByteArray bmp = EncodePlateCropBmp(rgb.data(), kW, *crop);
        const QImage decoded = QImage::fromData(bmp, "BMP");
        EXPECT_EQ(decoded.size(), QSize(crop->pictureWidth, crop->rows));
    }
}

TEST(ResultProcessing, OnlyDetectedAndUpdatedCarsWithATextReachTheViews)
{
    Receivers receivers;
    CResultProcessing processing(receivers, {}, nullptr, nullptr);
    // Only the Updated event and the one asking for a number picture are expected to pass; the
    // Lost one, the empty text and zone 4 are dropped.
    const auto events = MakeEventList({{{"State", "Lost"}},
                                       {{"Text", ""}},
                                       {{"ZoneIndex", "4"}},
                                       {{"State", "Updated"}, {"Text", "SECOND"}},
                                       {{"Text", "FIRST"}, {"TakeNumberPicture", "1"}}});
    const LprFramePtr frame = GreyFrame();
    processing.process(*events, frame.get(), false, true);
    ASSERT_EQ(receivers.history.size(), 2u);
    ASSERT_EQ(receivers.live.size(), 2u);
    EXPECT_EQ(receivers.history[0]->plateText, "SECOND");
    EXPECT_TRUE(receivers.history[0]->plateBmp.isEmpty()) << "no picture asked";
    const CLprEvent& pictured = *receivers.history[1];
    EXPECT_EQ(pictured.plateText, "FIRST");
    EXPECT_EQ(pictured.frameWidth, 640);
    // The history copy of the pictured event holds the 236x60 plate BMP and the whole RGB frame,
    // outlined at (101, 50), the crop's top-left corner.
    EXPECT_EQ(QImage::fromData(pictured.plateBmp, "BMP").size(), QSize(236, 60));
    ASSERT_EQ(pictured.frameRgb.size(), 640 * 480 * 3);
    EXPECT_EQ(uint8_t(pictured.frameRgb[(50 * 640 + 101) * 3 + 1]), 255) << "outlined";
    // Live copies carry neither the plate picture nor the frame.
    for (const auto& live : receivers.live) {
        EXPECT_TRUE(live->plateBmp.isEmpty());
        EXPECT_TRUE(live->frameRgb.isEmpty());
    }
}

TEST(ResultProcessing, ScreenshotSwitchesDecideWhatTheHistoryGets)
{
    struct Case {
        bool disableScreenshots;
        bool disableOutline;
        bool frame;
        bool outlined;
    };
    // Traced: with screenshots off, the plate BMP is still made but the frame is left out; with
    // the outline off, the frame is kept but pixel (101, 50) is not drawn on.
    for (const Case& c : {Case{true, false, false, false}, Case{false, true, true, false}}) {
        Receivers receivers;
        ResultProcessingConfig config;
        config.disableScreenshots = c.disableScreenshots;
        config.disableScreenshotNumberOutline = c.disableOutline;
        CResultProcessing processing(receivers, config, nullptr, nullptr);
        const auto events = MakeEventList({{{"TakeNumberPicture", "1"}}});
        const LprFramePtr frame = GreyFrame();
        processing.process(*events, frame.get(), false, true);
        ASSERT_EQ(receivers.history.size(), 1u);
        const CLprEvent& record = *receivers.history[0];
        EXPECT_FALSE(record.plateBmp.isEmpty());
        EXPECT_EQ(!record.frameRgb.isEmpty(), c.frame);
        if (c.frame) {
            EXPECT_EQ(uint8_t(record.frameRgb[(50 * 640 + 101) * 3 + 1]) == 255, c.outlined);
        }
    }
}

// A true first flag, a false second flag and disableRuntimeResults each keep the history empty;
// the final call shows that the same event does get through otherwise.
TEST(ResultProcessing, TestBoxAndAStoppedServiceKeepTheViewsEmpty)
{
    Receivers receivers;
    CResultProcessing processing(receivers, {}, nullptr, nullptr);
    const auto events = MakeEventList({{}});
    processing.process(*events, nullptr, true, true);
    processing.process(*events, nullptr, false, false);
    EXPECT_TRUE(receivers.history.empty());
    ResultProcessingConfig noRuntime;
    noRuntime.disableRuntimeResults = true;
    CResultProcessing quiet(receivers, noRuntime, nullptr, nullptr);
    quiet.process(*events, nullptr, false, true);
    EXPECT_TRUE(receivers.history.empty());
    processing.process(*events, nullptr, false, true);
    EXPECT_EQ(receivers.history.size(), 1u);
}
