// The main window's road with its real parts on the offscreen platform (software drawing).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <vector>

#include "eventfixtures.h"
#include "imageconvert.h"
#include "lprframe.h"
#include "mainwidget.h"
#include "videorenderdata.h"

namespace {

class MainWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CCountedEvent::alive = 0;
        widget = std::make_unique<CMainWidget>(CCommandLineOptions{}, nullptr, dir.filePath("Marquell.ini"));
    }

    QTemporaryDir dir;
    std::unique_ptr<CMainWidget> widget;
};

}  // namespace

TEST_F(MainWidgetTest, StopTarnBracketsNestAndOnlyTheOwnerReopens)
{
    ASSERT_TRUE(staticFlagTarnUse.load());
    widget->stopTarn();
    EXPECT_FALSE(staticFlagTarnUse.load());
    widget->stopTarn();  // inside the bracket: neither locks nor drains again
    widget->openTarn();
    EXPECT_TRUE(staticFlagTarnUse.load());
    widget->stopTarn();  // the lock was given back, so this does not wait for ever
    widget->openTarn();
    EXPECT_TRUE(staticFlagTarnUse.load());
}

TEST_F(MainWidgetTest, FramesAreShownOnTheFirstTileAndBadFramesTouchNothing)
{
    CVideoRenderData* renderData = widget->firstRenderData();
    ASSERT_NE(renderData, nullptr);
    std::vector<uint8_t> frame(I420BufferSize(320, 240), 100);
    const char* data = reinterpret_cast<const char*>(frame.data());
    EXPECT_FALSE(videoFrameCallBack(nullptr, frame.size(), 320, 240, 0, 1, renderData, 0));
    EXPECT_FALSE(videoFrameCallBack(data, frame.size(), 320, 240, 0, 1, nullptr, 0));
    EXPECT_TRUE(videoFrameCallBack(data, frame.size(), 320, 240, 0, 1, renderData, 0));
    EXPECT_FALSE(widget->sendFrameToTarn(5, data, frame.size(), 320, 240, 1)) << "no channel plays port 5";
}

TEST_F(MainWidgetTest, ResultsWithoutAMainWidgetAreFreed)
{
    widget.reset();
    auto events = std::make_unique<CEventList>();
    events->Append(new CCountedEvent);
    const uint8_t pixels[6] = {};
    lprCallBack(events.release(), LprFrame::Create(pixels, 6, 2, 2, 0, 0, false), 0, true);
    EXPECT_EQ(CCountedEvent::alive.load(), 0);
}
