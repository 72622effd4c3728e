// The offline test run of the main window: pictures or a video through the frame road, one report
// line per result.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <cstdio>

#include "channelcontext.h"
#include "clock.h"
#include "ctessin.h"
#include "log.h"
#include "mainwidget.h"
#include "messageboxes.h"
#include "settora.h"
#include "testreport.h"
#include "testrun.h"
#include "videorenderdata.h"

using Kesto::log::kError;
using Kesto::log::kInfo;
using Kesto::log::kTrace;

namespace {

// Exit code of a failed, refused or interrupted run, sent through signalTestRunEnded and used to
// quit headless runs; a run that ends without a timeout uses 0.
constexpr int kExitTestFailed = 1;

}  // namespace

// Entry point of a test run; resumeLiveChannel reopens the page source only if beginTestRun had
// switched test mode on.
void CMainWidget::slotTestSuite()
{
    startTestRun();
    // A run that did not start gives channel 1 back at once.
    if (!currentTestRun())
        resumeLiveChannel();
}

void CMainWidget::startTestRun()
{
    const QString folderOption = m_options.testDirectory;
    const QString fileOption = m_options.testFile;
    Log(kInfo, "slotTestSuite: testDirectory: %s, testFileName: %s, reportFile: %s, isTestLpr: %d",
        qUtf8Printable(folderOption), qUtf8Printable(fileOption), qUtf8Printable(m_options.outputFile),
        int(m_options.testLPR));
    // Giving both a folder and a file is the only case treated as a wrong request, so it is the
    // only one that shows a message box in an interactive session.
    if (!folderOption.isEmpty() && !fileOption.isEmpty()) {
        failTestRun(tr("Error: command line parameters."), true);
        return;
    }
    if (m_options.testLPR && folderOption.isEmpty() && fileOption.isEmpty()) {
        // A run that is to end by itself would otherwise wait for ever.
        if (m_options.exitAfterTest)
            failTestRun(tr("Error: --test=LPR needs --directory or --file."), false);
        return;
    }
    // A second start while a run is registered is ignored and does not replace it.
    if (currentTestRun())
        return;
    if (!firstRenderData()) {
        failTestRun(tr("No video channel for the test run."), false);
        return;
    }
    QString folder = folderOption;
    // Without either option the operator picks a folder, and cancelling the dialog ends here with
    // no report file and no error.
    if (folder.isEmpty() && fileOption.isEmpty()) {
        folder = QFileDialog::getExistingDirectory(this, tr("Open Directory"), {}, QFileDialog::ShowDirsOnly);
        if (folder.isEmpty())
            return;
    }
    const QString report = m_options.outputFile.isEmpty() ? defaultReportPath() : m_options.outputFile;
    // The report is opened before anything is sent, so no run starts that could not write its
    // results.
    if (!StartTestReport(report)) {
        failTestRun(tr("Can not write the report %1").arg(report), false);
        return;
    }
    // A generic reason that startFileRun overwrites at each step it reaches, so on failure the
    // text names the last step tried; folder runs keep it.
    QString reason = tr("the test thread cannot be started");
    // folder is empty only when the file option was given, so the file path is used only then.
    const bool started = folder.isEmpty() ? startFileRun(fileOption, report, &reason) : startFolderRun(folder, report);
    if (!started)
        failTestRun(tr("Can not test %1: %2").arg(folder.isEmpty() ? fileOption : folder, reason), false);
}

// Checks in order that the file exists and whether it is a picture or a video, setting reason
// before each attempt so a false return carries the step that failed.
bool CMainWidget::startFileRun(const QString& file, const QString& reportPath, QString* reason)
{
    if (!QFileInfo(file).isFile()) {
        *reason = tr("no such file");
        return false;
    }
    if (IsTestPictureFile(file))
        return startPictureRun(file, reportPath, reason);
    if (!IsTestVideoFile(file)) {
        *reason = tr("neither a picture nor a video file");
        return false;
    }
    *reason = tr("the player does not take it");
    return startVideoRun(file, reportPath);
}

// Timestamped CSV name placed in the configuration file's folder; a run started at 09:05:03 gets a
// name ending in _09_05_03.csv.
QString CMainWidget::defaultReportPath() const
{
    const QString name =
        QStringLiteral("testOutput_%1.csv").arg(QDateTime::currentDateTime().toString("yyyy-MM-dd_hh_mm_ss"));
    return QFileInfo(m_configuration->getCofigurationFile()).dir().filePath(name);
}

// Logs the reason with all options; headless runs print it and quit with code 1, while interactive
// runs only report it through signalTestRunEnded, plus a box when askedWrongly.
void CMainWidget::failTestRun(const QString& reason, bool askedWrongly)
{
    Log(kError, "slotTestSuite: Error: %s testDirectory: %s, testFileName: %s, reportFile: %s, isTestLpr: %d",
        qUtf8Printable(reason), qUtf8Printable(m_options.testDirectory), qUtf8Printable(m_options.testFile),
        qUtf8Printable(m_options.outputFile), int(m_options.testLPR));
    if (m_options.exitAfterTest) {
        // A run without a display must not wait for a box nobody can close.
        tellTestFailure(reason);
        emit signalTestRunEnded(kExitTestFailed);
        QCoreApplication::exit(kExitTestFailed);
        return;
    }
    if (askedWrongly)
        showCriticalMessage(reason, this);
    emit signalTestRunEnded(kExitTestFailed);
}

// Always logged; the reason goes to stderr only when the run is meant to exit by itself.
void CMainWidget::tellTestFailure(const QString& reason) const
{
    Log(kError, "Test run: %s", qUtf8Printable(reason));
    if (m_options.exitAfterTest)
        std::fprintf(stderr, "%s\n", qUtf8Printable(reason));
}

// Frees the player and gives channel 1 port 0, through which the run's pictures are handed, then
// registers the run; channels and run are each changed under their own mutex.
void CMainWidget::beginTestRun(std::shared_ptr<CTestRun> run)
{
    m_player->RemoveAllChannels();
    {
        std::lock_guard lock(m_channelsMutex);
        // front() needs at least one channel; startTestRun checks firstRenderData before any run
        // reaches this point.
        m_channels.front()->playerPortId = 0;
        m_channels.front()->renderData->setPlayerPortId(0);
    }
    {
        std::lock_guard lock(m_testRunMutex);
        m_testRun = std::move(run);
    }
    // Set last, so test mode is on only once the run is registered.
    m_testMode.store(true);
}

bool CMainWidget::startFolderRun(const QString& folder, const QString& reportPath)
{
    auto run = std::make_shared<CTestRun>(CTestRun::Kind::Folder, folder, reportPath);
    // The reference stays valid after the move because m_testRun keeps the object alive.
    CTestRun& started = *run;
    beginTestRun(std::move(run));
    return started.startFolder([this](const PreparedPicture& picture) { return sendTestPicture(picture); },
                               [this] {
                                   // The queued call runs endTestRunIfOver in this object's thread
                                   // and not in the worker that calls this lambda.
                                   QMetaObject::invokeMethod(this, &CMainWidget::endTestRunIfOver,
                                                             Qt::QueuedConnection);
                               });
}

bool CMainWidget::startPictureRun(const QString& file, const QString& reportPath, QString* reason)
{
    // The picture is loaded before the run is registered, so an unreadable file leaves the
    // channels untouched.
    const std::optional<PreparedPicture> picture = LoadTestPicture(file, "slotTestSuite", reason);
    if (!picture)
        return false;
    auto run = std::make_shared<CTestRun>(CTestRun::Kind::Picture, file, reportPath);
    CTestRun& started = *run;
    beginTestRun(std::move(run));
    // The single picture counts as sent and the run as finished before it is handed over, so the
    // recognition callbacks that call endTestRunIfOver can close the run.
    started.noteSent(file, 0);
    started.markFinished();
    *reason = tr("recognition refused it");
    return sendTestPicture(*picture);
}

bool CMainWidget::startVideoRun(const QString& file, const QString& reportPath)
{
    beginTestRun(std::make_shared<CTestRun>(CTestRun::Kind::Video, file, reportPath));
    // The port is kept so that slotChannelStateChanged follows only this playback; a negative port
    // means the player refused the file.
    m_testPlayerPort = playFileOnFirstChannel(file, QString());
    return m_testPlayerPort >= 0;
}

// Hands the YUV buffer to channel 1, stamped with the current time; false means there is no
// channel or handFrame did not report recognised.
bool CMainWidget::sendTestPicture(const PreparedPicture& picture)
{
    CVideoRenderData* renderData = firstRenderData();
    if (!renderData)
        return false;
    const FrameHandOver handOver =
        handFrame(reinterpret_cast<const char*>(picture.yuv.data()), picture.yuv.size(), picture.width,
                  picture.height, GetCurrentTimestampMs(), *renderData);
    return handOver.recognised;
}

void CMainWidget::slotChannelStateChanged(int portId, int state)
{
    showChannelState(state);
    const std::shared_ptr<CTestRun> run = currentTestRun();
    // Other states only update the display, as do states of other ports or of picture and folder
    // runs.
    if (!run || run->kind() != CTestRun::Kind::Video || portId != m_testPlayerPort)
        return;
    QString failure;
    if (state == CTessin::kStateOpenFailed)
        failure = tr("Can not open the video %1");
    // A file that is not played in a loop stops delivering at its end; one cut before its first
    // picture ends without any.
    else if (state == CTessin::kStateNoConnection && !run->hasSent())
        failure = tr("The video %1 gave no picture");
    if (!failure.isEmpty()) {
        tellTestFailure(failure.arg(run->source()));
        endTestRun(kExitTestFailed);
    } else if (state == CTessin::kStateNoConnection) {
        // A video that sent pictures and then lost its source has ended normally, so the run
        // closes once isOver agrees.
        run->markFinished();
        endTestRunIfOver();
    }
}

void CMainWidget::slotTestTarnReturned(const TarnCallbackStruct& record)
{
    const std::shared_ptr<CTestRun> run = currentTestRun();
    if (!run)
        return;
    std::optional<CTestRun::Clock::time_point> start;
    // When the callback carries its frame, the frame's queuing time is the start; otherwise
    // reportResult gets no start time.
    if (record.frame)
        start = record.frame->queuedAt;
    run->reportResult(record.events.get(), start, record.arrivedAt);
}

void CMainWidget::slotTestTarnUpdateFinished()
{
    const std::shared_ptr<CTestRun> run = currentTestRun();
    if (!run)
        return;
    // Recognition is done with the picture, so the run may now be over.
    run->releasePicture();
    endTestRunIfOver();
}

void CMainWidget::endTestRunIfOver()
{
    const std::shared_ptr<CTestRun> run = currentTestRun();
    if (!run || !run->isOver())
        return;
    // A run that timed out ends with code 1 and a message; any other finished run ends with 0.
    if (run->timedOut())
        tellTestFailure(tr("Recognition stopped answering: the test run ended before its last picture."));
    endTestRun(run->timedOut() ? kExitTestFailed : 0);
}

void CMainWidget::endTestRun(int exitCode)
{
    if (closeTestRun(exitCode))
        resumeLiveChannel();
}

bool CMainWidget::closeTestRun(int exitCode)
{
    std::shared_ptr<CTestRun> run;
    {
        std::lock_guard lock(m_testRunMutex);
        // The swap makes closing happen once: a later call finds nothing and returns false, so
        // only the first caller emits the signal and resumes the channel.
        run.swap(m_testRun);
    }
    if (!run)
        return false;
    // Joined here, so no picture of the run is on its way when the channels change.
    run->stop();
    if (run->kind() == CTestRun::Kind::Video && m_player)
        m_player->RemoveAllChannels();
    m_testPlayerPort = -1;
    // Drops the last reference held here, after the worker has been stopped.
    run.reset();
    Log(kTrace, "Test thread handles closed.");
    emit signalTestRunEnded(exitCode);
    if (m_options.exitAfterTest)
        QCoreApplication::exit(exitCode);
    return true;
}

void CMainWidget::interruptTestRun()
{
    // Unlike endTestRun, this clears test mode without reopening the page source.
    if (closeTestRun(kExitTestFailed))
        m_testMode.store(false);
}

void CMainWidget::resumeLiveChannel()
{
    // exchange clears the flag, so the source is reopened at most once per run; headless runs
    // never reopen it because they quit.
    if (!m_testMode.exchange(false) || m_options.exitAfterTest)
        return;
    CChannelContext* context = firstContext();
    if (!context || !context->renderData)
        return;
    // The run's pictures went through port 0; the page's source gets a port of its own.
    setPlayerPort(*context, -1);
    openPageSource();
}

// Returns a copy of the shared pointer, so callers keep the run alive even if closeTestRun clears
// m_testRun meanwhile.
std::shared_ptr<CTestRun> CMainWidget::currentTestRun() const
{
    std::lock_guard lock(m_testRunMutex);
    return m_testRun;
}
