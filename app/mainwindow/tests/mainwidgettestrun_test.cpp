// The offline test run inside the live window: channel 1 is the run's while it lasts and the
// channel page's source again when it ends, however it ends.
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "mainwidgetprobe.h"

namespace {

constexpr int kRunTimeoutMs = 60000;
const QString kSamples = QStringLiteral(MARQUELL_SOURCE_DIR "/samples/");

// Channel 1 reads a camera on the loopback address; nobody answers there, its port stays open.
constexpr const char* kCameraUrl = "rtsp://127.0.0.1:9/none";

// Channel 1 has a player port of its own that the player knows.
bool PageSourcePlays(CMainWidget& widget)
{
    const int port = CMainWidgetProbe::firstPlayerPort(widget);
    uint64_t frames = 0;
    uint64_t lost = 0;
    uint64_t units = 0;
    return port >= 0 && CMainWidgetProbe::player(widget)->GetChannelStatistics(port, &frames, &lost, &units);
}

// A run of the pictures' folder asked for on the command line, its report beside them.
CCommandLineOptions FolderRun(const QTemporaryDir& pictures)
{
    CCommandLineOptions options;
    options.testLPR = true;
    options.testDirectory = pictures.path();
    options.outputFile = pictures.filePath(QStringLiteral("report.csv"));
    return options;
}

int ReportLines(const QString& report)
{
    QFile file(report);
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
}

}  // namespace

TEST(MainWidgetTestRun, WhenARunEndsTheChannelPageSourcePlaysAgain)
{
    const SettingsFolder folder({{"Channel1VSrcItem", "1"}, {"Channel1RTSPurl", kCameraUrl}});
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    for (const bool fromCommandLine : {true, false}) {
        SCOPED_TRACE(testing::Message() << "from the command line " << fromCommandLine);
        auto widget = MakeWindow(folder, fromCommandLine ? FolderRun(pictures) : CCommandLineOptions());
        QSignalSpy ended(widget.get(), &CMainWidget::signalTestRunEnded);
        if (!fromCommandLine) {
            ASSERT_TRUE(PageSourcePlays(*widget));
            // Ctrl+Shift+T once its folder dialog has given the (empty) folder.
            CMainWidgetProbe::chooseTestFolder(*widget, pictures.path(),
                                               pictures.filePath(QStringLiteral("report.csv")));
            widget->slotTestSuite();
        }
        ASSERT_TRUE(ended.wait(kRunTimeoutMs));
        EXPECT_FALSE(widget->isTestRunning());
        EXPECT_TRUE(staticFlagTarnUse.load());
        EXPECT_TRUE(PageSourcePlays(*widget));
    }
}

TEST(MainWidgetTestRun, ASaveWithANewSourceDuringAFolderRunEndsTheRunFirst)
{
    const SettingsFolder folder({{"Channel1VSrcItem", "1"}, {"Channel1RTSPurl", kCameraUrl}});
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
        ASSERT_TRUE(QFile::copy(kSamples + "frame_000001.jpg", pictures.filePath(QString::fromLatin1(name))));
    const CCommandLineOptions options = FolderRun(pictures);
    auto widget = MakeWindow(folder, options);
    QSignalSpy ended(widget.get(), &CMainWidget::signalTestRunEnded);
    // The run's thread is between its pictures once the first one is reported.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReportLines(options.outputFile) >= 2; }, kRunTimeoutMs));
    ASSERT_TRUE(widget->isTestRunning());

    // The save replaces channel 1's frame store, which the run's thread sends its pictures to.
    CMainWidgetProbe::markChanged(*widget, 0x1);
    widget->slotSaveButtonClicked();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(CMainWidgetProbe::hasTestRun(*widget));
    EXPECT_FALSE(widget->isTestRunning());
    EXPECT_TRUE(PageSourcePlays(*widget));
    const int linesAtTheSave = ReportLines(options.outputFile);
    QTest::qWait(1500);
    EXPECT_EQ(ReportLines(options.outputFile), linesAtTheSave) << "nothing more is sent after the save";
}
