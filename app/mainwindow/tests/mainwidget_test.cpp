// The main window's road with its real parts on the offscreen platform (software drawing).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include "eventfixtures.h"
#include "imageconvert.h"
#include "lprframe.h"
#include "mainwidget.h"
#include "mainwidgetprobe.h"
#include "mediasourcedescriptor.h"
#include "openvideofile.h"
#include "videorenderdata.h"

namespace {

// Each test gets a new window whose settings file lies in its own temporary folder, with the
// static count of live events set back to zero.
class MainWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The counter is static and shared by every test, so it is reset before the window that
        // could create events is built.
        CCountedEvent::alive = 0;
        widget = std::make_unique<CMainWidget>(CCommandLineOptions{}, nullptr, dir.filePath("Marquell.ini"));
    }

    QTemporaryDir dir;
    std::unique_ptr<CMainWidget> widget;
};

constexpr int kClipWidth = 320;
constexpr int kClipHeight = 240;
constexpr int kPlayWaitMs = 15000;

// A two-second generated clip in folder; empty when ffmpeg could not make it.
QString MakeClip(const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("gate.mp4"));
    // The lavfi test source gives 25 frames a second for two seconds at 320x240, stored as yuv420p
    // to match the I420 frames used below.
    const QStringList arguments{"-v", "error", "-y", "-f", "lavfi", "-i",
                                QStringLiteral("testsrc2=size=%1x%2:rate=25").arg(kClipWidth).arg(kClipHeight),
                                "-t", "2", "-pix_fmt", "yuv420p", path};
    // QProcess::execute returns the exit code, -2 when ffmpeg cannot be started and -1 when it
    // crashes, so any failure gives an empty path.
    return QProcess::execute(QStringLiteral("ffmpeg"), arguments) == 0 ? path : QString();
}

// Fills the dialog's one row, hands the dialog to the widget and presses OK; true when the dialog
// closed itself afterwards.
bool AcceptFile(CMainWidget& widget, const QString& file, bool cycled, int delaySeconds)
{
    // QPointer becomes null once the dialog is deleted, and that is how the return value tells
    // that the dialog closed itself.
    QPointer<COpenVideoFile> dialog = new COpenVideoFile(1);
    dialog->findChild<QLineEdit*>(QStringLiteral("FileName0"))->setText(file);
    dialog->findChild<QCheckBox*>(QStringLiteral("Cycled0"))->setChecked(cycled);
    dialog->findChild<QSpinBox*>(QStringLiteral("Delay0"))->setValue(delaySeconds);
    widget.setVideoFileDialog(dialog);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    // Deletions posted as deferred deletes are carried out now, so a dialog that deleted itself is
    // gone before the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull();
}

// Frames are refused while the gate is closed or the service's lock is held; the worker may be
// busy for a moment with a frame of the played clip.
bool ServiceTakesFramesOf(CMainWidget& widget, int port)
{
    // I420BufferSize gives the byte count of one 320x240 I420 frame; every byte is set to 100.
    const std::vector<uint8_t> frame(I420BufferSize(kClipWidth, kClipHeight), 100);
    const char* data = reinterpret_cast<const char*>(frame.data());
    // Retried until sendFrameToTarn accepts or kPlayWaitMs passes, because a refusal while the
    // worker is busy is not a failure.
    return QTest::qWaitFor(
        [&] { return widget.sendFrameToTarn(port, data, frame.size(), kClipWidth, kClipHeight, 1); }, kPlayWaitMs);
}

}  // namespace

TEST_F(MainWidgetTest, StopTarnBracketsNestAndOnlyTheOwnerReopens)
{
    // A new window starts with the gate open.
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
    // A null frame or a null render target is refused; only a call that has both takes the frame.
    EXPECT_FALSE(videoFrameCallBack(nullptr, frame.size(), 320, 240, 0, 1, renderData, 0));
    EXPECT_FALSE(videoFrameCallBack(data, frame.size(), 320, 240, 0, 1, nullptr, 0));
    EXPECT_TRUE(videoFrameCallBack(data, frame.size(), 320, 240, 0, 1, renderData, 0));
    // The frame is well formed, so only the unknown port can be the cause of the refusal.
    EXPECT_FALSE(widget->sendFrameToTarn(5, data, frame.size(), 320, 240, 1)) << "no channel plays port 5";
}

TEST_F(MainWidgetTest, ResultsWithoutAMainWidgetAreFreed)
{
    // The window is gone before the callback runs, so the result has no window to go to and must
    // still be freed.
    widget.reset();
    auto events = std::make_unique<CEventList>();
    events->Append(new CCountedEvent);
    const uint8_t pixels[6] = {};
    // The list is released to the callback, and alive back at 0 shows its one CCountedEvent was
    // destroyed.
    lprCallBack(events.release(), LprFrame::Create(pixels, 6, 2, 2, 0, 0, false), 0, true);
    EXPECT_EQ(CCountedEvent::alive.load(), 0);
}

TEST_F(MainWidgetTest, AFileAcceptedInTheDialogPlaysOnChannelOne)
{
    QTemporaryDir clipFolder;
    // When ffmpeg is missing, the test fails here instead of being skipped.
    const QString clip = MakeClip(clipFolder);
    ASSERT_FALSE(clip.isEmpty()) << "ffmpeg could not generate the clip";
    CVideoRenderData* before = widget->firstRenderData();
    // No dialog has been set, so the slot has nothing to accept and channel 1 keeps the tile it
    // had.
    widget->slotOpenFilesToPlay();
    EXPECT_EQ(widget->firstRenderData(), before) << "without a dialog nothing is rebuilt";

    ASSERT_TRUE(AcceptFile(*widget, clip, false, 0));
    EXPECT_TRUE(staticFlagTarnUse.load());
    CVideoRenderData* renderData = widget->firstRenderData();
    ASSERT_NE(renderData, nullptr);
    // A port of 0 or above means a player was opened, and it maps back to channel index 0.
    const int port = renderData->getPlayerPortId();
    ASSERT_GE(port, 0);
    EXPECT_EQ(widget->channelIndexOfPlayerPort(port), 0);
    // Waits until a decoded frame of the clip has reached the tile, not just until the player was
    // opened.
    EXPECT_TRUE(QTest::qWaitFor([&] { return renderData->frameWidth() == kClipWidth; }, kPlayWaitMs))
        << "no frame of the clip reached channel 1";
    EXPECT_EQ(renderData->frameHeight(), kClipHeight);
    // Once the file plays, the gate must be open again and the service's lock free.
    EXPECT_TRUE(ServiceTakesFramesOf(*widget, port)) << "gate closed or lock still held";
}

TEST_F(MainWidgetTest, TheDialogRowBecomesTheFileToPlayAndItsOptions)
{
    struct Case {
        QString file;
        bool cycled;
        int delay;
        QString options;
    };
    const QString file = QStringLiteral("/nowhere/gate.mp4");
    // Cycled comes before StartDelay=n, joined by the separator in the fourth case; a delay of 0
    // adds nothing, and an empty file name leaves no source whatever the other fields say.
    const Case cases[] = {{file, false, 0, QString()},
                          {file, true, 0, QStringLiteral("Cycled")},
                          {file, false, 7, QStringLiteral("StartDelay=7")},
                          {file, true, 120, QStringLiteral("Cycled\x05StartDelay=120")},
                          {QString(), true, 7, QString()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << qPrintable(c.file) << " cycled " << c.cycled << " delay " << c.delay);
        ASSERT_TRUE(AcceptFile(*widget, c.file, c.cycled, c.delay));
        EXPECT_TRUE(staticFlagTarnUse.load());
        CVideoRenderData* renderData = widget->firstRenderData();
        ASSERT_NE(renderData, nullptr) << "channel 1 keeps a tile even without a file";
        // Every acceptance, even one with no file, must leave the gate open and the lock free.
        EXPECT_TRUE(ServiceTakesFramesOf(*widget, renderData->getPlayerPortId())) << "gate closed or lock still held";
        const CMediaSourceDescriptor* source = widget->firstMediaSource();
        if (c.file.isEmpty()) {
            // An empty file name leaves channel 1 with a tile but no player and no source.
            EXPECT_EQ(renderData->getPlayerPortId(), -1);
            EXPECT_EQ(source, nullptr);
            continue;
        }
        EXPECT_GE(renderData->getPlayerPortId(), 0);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->address, c.file);
        EXPECT_EQ(source->vcuType, CMediaSourceDescriptor::kVcuTypeFile);
        EXPECT_EQ(source->channelIndex, 0);
        EXPECT_EQ(source->vcuOptions, c.options);
    }
}

TEST_F(MainWidgetTest, TheViewsKnowTheFilePlayedOnChannelOneUntilTheOutputsAreRebuilt)
{
    const QString file = QStringLiteral("/nowhere/gate.mp4");
    ASSERT_TRUE(AcceptFile(*widget, file, false, 0));
    const CMediaSourceDescriptor* history = CMainWidgetProbe::historyView(*widget)->mediaSource();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->address, file);
    ASSERT_NE(widget->firstMediaSource(), nullptr);
    EXPECT_NE(history, widget->firstMediaSource()) << "the view keeps a copy of its own";

    // A changed source rebuilds the outputs; the page has none configured.
    CMainWidgetProbe::markChanged(*widget, 0x1);
    widget->slotSaveButtonClicked();
    EXPECT_EQ(CMainWidgetProbe::historyView(*widget)->mediaSource(), nullptr);
}
