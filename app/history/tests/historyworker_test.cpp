/*
 * Tests the history's background parts: the screenshot path and file-name builders, the
 * CScreenshotSaver writer thread, and CHistoryWorker, which takes cars through slotProcessLpr,
 * applies them to a CHistoryTableModel and queues their pictures for saving. Worker tests count
 * the cars handed in against signalCarApplied and wait until the two counts match before they
 * check rows and files. Hang blocks a writer or a worker thread until the test releases it, so the
 * test can close the object meanwhile, check that closing did not wait and logged what was left,
 * and then see the thread let go of its share. LogCapture lets tests read those log lines.
 */
#include <QAbstractItemModelTester>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <future>
#include <system_error>

#include "historyfixture.h"
#include "historytablemodel.h"
#include "historyworker.h"
#include "log.h"
#include "screenshotpath.h"
#include "screenshotsaver.h"

namespace {

// Upper bound for every wait on the writer or worker threads; each wait ends as soon as its
// condition holds.
constexpr int kWaitMs = 20000;

QStringList filesUnder(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    // Sorted relative paths, so a whole listing can be compared regardless of the order the
    // iterator returns files in.
    files.sort();
    return files;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty array rather than failing the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every log line written while it lives, in a file of its own.
class LogCapture {
public:
    // Keeps the level it replaces so the destructor can put it back; kAll lets every line reach
    // the file.
    LogCapture() : m_levelBefore(Kesto::log::GetLogLevel())
    {
        Kesto::log::SetLogLevel(Kesto::log::kAll);
        EXPECT_TRUE(Kesto::log::SetLogFile(path().toStdString()));
    }
    ~LogCapture()
    {
        // The log leaves the file before the members are destroyed, so the temporary folder
        // holding it is removed only afterwards.
        Kesto::log::SetLogFile({});
        Kesto::log::SetLogLevel(m_levelBefore);
    }
    QString text() const { return QString::fromUtf8(readFile(path())); }

private:
    QString path() const { return m_dir.filePath(QStringLiteral("history.log")); }

    QTemporaryDir m_dir;
    const uint64_t m_levelBefore;
};

// A disk (or a thread) that hangs until the test lets it go; after a minute it goes on its own,
// so that a wait without a bound ends too, and shows.
struct Hang {
    void enter()
    {
        entered = true;
        released.wait_for(std::chrono::minutes(1));
        // passed is set only after the wait, so a false passed right after closing shows that
        // closing waited neither for the release nor for the minute.
        passed = true;
    }

    std::promise<void> release;
    // A shared future, so every thread that enters waits on the same single release.
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> entered{false};
    std::atomic<bool> passed{false};
};

// True once whatever held the hang (a thread's share of its work) is gone.
bool waitUntilFreed(const std::weak_ptr<Hang>& hang)
{
    // The weak pointer expires only once the last shared copy, held in a thread's captured lambda,
    // is destroyed.
    return QTest::qWaitFor([&] { return hang.expired(); }, kWaitMs);
}

TEST(ScreenshotPath, FolderAndNameOfACar)
{
    EXPECT_EQ(ScreenshotFolder("/shots", SampleFrameTimeMs()), "/shots/2024.03/07");
    // The two indexes 0 and 1 appear as 1 and 2 after the milliseconds, and the last flag picks
    // .bmp over .jpg.
    EXPECT_EQ(ScreenshotFileName(SampleFrameTimeMs(), 0, 1, "A123BC", false), "2024_03_07_14_05_09_123_1_2-A123BC.jpg");
    EXPECT_EQ(ScreenshotFileName(SampleFrameTimeMs(), 1, 0, "A123BC", true), "2024_03_07_14_05_09_123_2_1-A123BC.bmp");
}

TEST(ScreenshotPath, PlateTextCannotLeaveTheDatedFolder)
{
    const struct {
        QString text;
        QString safe;
    } cases[] = {
        {"A123BC", "A123BC"},       {QString::fromUtf8("А123ВС"), QString::fromUtf8("А123ВС")},
        {"../../etc", "______etc"}, {"A/B\\C", "A_B_C"},
        {"A\nB\x01", "A_B_"},       {"..", "__"},
        {"%1 *?:", "_1____"},       {QString(300, u'X'), QString(32, u'X')},
    };
    for (const auto& c : cases) {
        // Path separators, dots, control characters and the characters % space * ? : each become
        // an underscore; Cyrillic letters stay; 300 characters are cut to 32.
        EXPECT_EQ(FileNameSafePlateText(c.text), c.safe) << qPrintable(c.text.left(40));
        const QString name = ScreenshotFileName(SampleFrameTimeMs(), 0, 0, c.text, false);
        // Whatever the text, the built name has no slash and does not begin with a dot, so the
        // file stays inside its folder.
        EXPECT_FALSE(name.contains(u'/'));
        EXPECT_FALSE(name.startsWith(u'.'));
    }
}

TEST(ScreenshotSaver, EveryQueuedFileIsWrittenBeforeTheWriterEnds)
{
    QTemporaryDir dir;
    constexpr int kFiles = 23;
    {
        CScreenshotSaver saver;
        for (int i = 0; i < kFiles; ++i)
            saver.slotPushScreenShot(std::make_unique<ScreenshotItem>(
                ScreenshotItem{QByteArray::number(i), dir.filePath(QStringLiteral("%1.jpg").arg(i))}));
        // An item with empty data is queued too but leaves no file, so exactly kFiles files
        // appear.
        saver.slotPushScreenShot(std::make_unique<ScreenshotItem>(ScreenshotItem{{}, dir.filePath("empty.jpg")}));
    }
    // Leaving the scope destroyed the saver, and every queued item was on disk by the time its
    // destructor returned.
    EXPECT_EQ(filesUnder(dir.path()).size(), kFiles);
    EXPECT_EQ(readFile(dir.filePath("17.jpg")), "17");
}

TEST(ScreenshotSaver, FirstFileAtOnceThenInBatches)
{
    QTemporaryDir dir;
    CScreenshotSaver saver;
    auto push = [&](int i) {
        saver.slotPushScreenShot(std::make_unique<ScreenshotItem>(
            ScreenshotItem{"x", dir.filePath(QStringLiteral("%1.jpg").arg(i))}));
    };
    push(0);
    // The first item is written without waiting for others to form a batch.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir.filePath("0.jpg")); }, kWaitMs));
    for (int i = 1; i <= 5; ++i)
        push(i);
    EXPECT_TRUE(QTest::qWaitFor([&] { return filesUnder(dir.path()).size() == 6; }, kWaitMs));
}

TEST(ScreenshotSaver, ALoneFileIsWrittenWithinSecondsWhileTheWriterRuns)
{
    QTemporaryDir dir;
    CScreenshotSaver saver;
    for (const char* name : {"first.jpg", "lone.jpg"}) {
        saver.slotPushScreenShot(std::make_unique<ScreenshotItem>(ScreenshotItem{"x", dir.filePath(name)}));
        // Well before the minute a lone file used to wait for.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir.filePath(name)); }, 10000)) << name;
    }
}

TEST(ScreenshotSaver, AHungDiskHoldsTheEndOnlyForItsWaitAndTheUnwrittenFilesAreLogged)
{
    QTemporaryDir dir;
    LogCapture log;
    auto hang = std::make_shared<Hang>();
    const std::weak_ptr<Hang> watch = hang;
    {
        // The writer blocks on the hang and then reports failure; the lambda's copy of the shared
        // pointer keeps the Hang alive for the writer thread.
        CScreenshotSaver saver([hang](const ScreenshotItem&) {
            hang->enter();
            return false;
        });
        for (const char* name : {"stuck.jpg", "queued1.jpg", "queued2.jpg"})
            saver.slotPushScreenShot(std::make_unique<ScreenshotItem>(ScreenshotItem{"x", dir.filePath(name)}));
        // The saver is destroyed only once the writer is stuck in the first item, with the other
        // two still queued.
        ASSERT_TRUE(QTest::qWaitFor([&] { return hang->entered.load(); }, kWaitMs));
    }
    EXPECT_FALSE(hang->passed) << "the writer's end waited for the disk";
    const QString text = log.text();
    // The stuck file and both still queued ones are each logged as not written.
    for (const char* name : {"stuck.jpg", "queued1.jpg", "queued2.jpg"})
        EXPECT_TRUE(text.contains(QStringLiteral("not written: %1").arg(dir.filePath(name)))) << name;
    hang->release.set_value();
    hang.reset();
    // Once released, the writer thread finishes and its copy of the writer lambda goes, which lets
    // the weak pointer expire.
    EXPECT_TRUE(waitUntilFreed(watch)) << "the writer thread ends once the disk answers";
}

TEST(ScreenshotSaver, AFailedWriteLeavesNoFile)
{
    QTemporaryDir dir;
    // Writing into a folder that does not exist fails and leaves no partial file behind.
    EXPECT_FALSE(CScreenshotSaver::saveItem({"data", dir.filePath("missing/folder/a.jpg")}));
    EXPECT_TRUE(CScreenshotSaver::saveItem({"data", dir.filePath("a.jpg")}));
    EXPECT_EQ(filesUnder(dir.path()), QStringList({"a.jpg"}));
}

class HistoryWorkerTest : public ::testing::Test {
protected:
    // Each worker counts signalCarApplied into applied and saves screenshots under the test's
    // temporary folder; a test can pass its own starter to control the worker thread.
    std::unique_ptr<CHistoryWorker> makeWorker(const HistoryOptions& options = {},
                                               const CHistoryWorker::ThreadStarter& start = CHistoryWorker::StartThread)
    {
        auto worker = std::make_unique<CHistoryWorker>(&model, options, nullptr, start);
        QObject::connect(worker.get(), &CHistoryWorker::signalCarApplied, [this] { ++applied; });
        worker->setScreenshotSaving(true, dir.path());
        return worker;
    }
    void feed(CHistoryWorker& worker, std::unique_ptr<CLprEvent> car)
    {
        ++handed;
        // Ownership passes to the worker with the raw pointer; handed counts the cars so
        // waitForAll knows how many applications to expect.
        worker.slotProcessLpr(car.release());
    }
    bool waitForAll() { return QTest::qWaitFor([this] { return applied == handed; }, kWaitMs); }

    QTemporaryDir dir;
    CHistoryTableModel model;
    // Each worker is a local of its test, so it is destroyed before these members and the model
    // outlives it.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    int applied = 0;
    int handed = 0;
};

TEST_F(HistoryWorkerTest, TheHundredAndFirstCarDropsTheOldestRow)
{
    auto worker = makeWorker();
    // kMaxRows + 1 cars with rising times; the first, N1, is the oldest and the one the cap drops.
    for (int i = 1; i <= CHistoryTableModel::kMaxRows + 1; ++i)
        feed(*worker, MakeCar(uint64_t(i), QStringLiteral("N%1").arg(i), SampleFrameTimeMs() + uint64_t(i)));
    ASSERT_TRUE(waitForAll());
    EXPECT_EQ(model.rowCount(), CHistoryTableModel::kMaxRows);
    EXPECT_EQ(model.index(0, CHistoryTableModel::kColumnNumber).data().toString(), "N101");
    // The bottom row, holding N2 once N1 is gone.
    EXPECT_EQ(model.index(99, CHistoryTableModel::kColumnNumber).data().toString(), "N2");
}

TEST_F(HistoryWorkerTest, WhileSortedByNumberTheCapStillDropsTheOldestCar)
{
    auto worker = makeWorker();
    // The oldest car's number sorts in the middle; "Z..." sorts last.
    feed(*worker, MakeCar(1, "M-OLDEST", SampleFrameTimeMs()));
    // Odd i gives A-003, A-005 and so on, even i gives Z-002, Z-004 and so on; three-digit padding
    // makes text order match numeric order within each letter.
    for (int i = 2; i <= CHistoryTableModel::kMaxRows; ++i)
        feed(*worker, MakeCar(uint64_t(i), QStringLiteral("%1-%2").arg(i % 2 ? "A" : "Z").arg(i, 3, 10, QLatin1Char('0')),
                              SampleFrameTimeMs() + uint64_t(i)));
    ASSERT_TRUE(waitForAll());
    model.sort(CHistoryTableModel::kColumnNumber, Qt::AscendingOrder);
    // The last row by number, a Z car, which has to stay even though the cap removes a row.
    const QString last = model.index(CHistoryTableModel::kMaxRows - 1, CHistoryTableModel::kColumnNumber).data().toString();
    const auto rowOf = [this](const QString& number) {
        const QModelIndexList found = model.match(model.index(0, CHistoryTableModel::kColumnNumber), Qt::DisplayRole,
                                                  number, 1, Qt::MatchExactly);
        return found.isEmpty() ? -1 : found.first().row();
    };
    // Makes a car in the middle current, so the test can check that the current row follows it
    // through the insert and the removal.
    worker->setCurrentRow(rowOf("Z-050"));

    feed(*worker, MakeCar(500, "B-NEW", SampleFrameTimeMs() + 500));
    ASSERT_TRUE(waitForAll());

    QStringList numbers;
    for (int row = 0; row < model.rowCount(); ++row)
        numbers << model.index(row, CHistoryTableModel::kColumnNumber).data().toString();
    EXPECT_EQ(model.rowCount(), CHistoryTableModel::kMaxRows);
    EXPECT_FALSE(numbers.contains("M-OLDEST"));
    EXPECT_TRUE(numbers.contains(last));
    EXPECT_TRUE(numbers.contains("B-NEW"));
    EXPECT_EQ(worker->currentRow(), rowOf("Z-050")) << "the current car stays current";
}

TEST_F(HistoryWorkerTest, CurrentRowFollowsTheInsertedCar)
{
    struct Case {
        int current;
        int rowsBefore;
        QList<QVariant> expectedSignal;  // empty: no signal
        int currentAfter;
    };
    // The current row through an insert: with none current there is no signal and it stays -1; the
    // current top row stays 0; row 5 of 7 moves to 6 as the new car lands on top; with 100 rows
    // the current row 99 holds the oldest car, which the cap drops, so current moves to the new
    // top row.
    const Case cases[] = {
        {-1, 3, {}, -1},
        {0, 3, {0, 0, 0}, 0},
        {5, 7, {6, 0, 5}, 6},
        {99, 100, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        model.removeRows(0, model.rowCount());
        // A fresh worker for each case, so a current row set on an earlier worker does not carry
        // over.
        auto worker = makeWorker();
        for (int i = 0; i < c.rowsBefore; ++i)
            feed(*worker, MakeCar(uint64_t(i + 1), "OLD", SampleFrameTimeMs() + uint64_t(i)));
        ASSERT_TRUE(waitForAll());
        worker->setCurrentRow(c.current);
        QSignalSpy setCurrent(worker.get(), &CHistoryWorker::signalSetCurrent);
        feed(*worker, MakeCar(1000, "NEW", SampleFrameTimeMs() + 1000));
        ASSERT_TRUE(waitForAll());
        if (c.expectedSignal.isEmpty()) {
            EXPECT_EQ(setCurrent.count(), 0) << c.current;
        } else {
            ASSERT_EQ(setCurrent.count(), 1) << c.current;
            EXPECT_EQ(setCurrent[0], c.expectedSignal) << c.current;
        }
        EXPECT_EQ(worker->currentRow(), c.currentAfter) << c.current;
        EXPECT_EQ(model.rowCount(), std::min(c.rowsBefore + 1, CHistoryTableModel::kMaxRows));
    }
}

TEST_F(HistoryWorkerTest, ScreenshotsOfNewCarsReachTheDatedFolder)
{
    {
        auto worker = makeWorker();
        auto car = MakeCar(1, "A123BC");
        AttachPictures(*car);
        feed(*worker, std::move(car));
        // A plate text that climbs out of its folder; its file still lands in the dated folder,
        // with the dots and slashes replaced.
        auto hostile = MakeCar(2, "../../../escape", SampleFrameTimeMs() + 1);
        AttachPictures(*hostile);
        feed(*worker, std::move(hostile));
        auto update = MakeCar(1, "A123BC", SampleFrameTimeMs() + 2);
        // An update of a car already shown writes no further file, so only two files appear.
        update->updated = true;
        AttachPictures(*update);
        feed(*worker, std::move(update));
        ASSERT_TRUE(waitForAll());
    }
    // The hostile car is one millisecond later, hence 124 in its name.
    EXPECT_EQ(filesUnder(dir.path()), QStringList({"2024.03/07/2024_03_07_14_05_09_123_1_2-A123BC.jpg",
                                                   "2024.03/07/2024_03_07_14_05_09_124_1_2-_________escape.jpg"}));
    const QByteArray jpeg = readFile(dir.filePath("2024.03/07/2024_03_07_14_05_09_123_1_2-A123BC.jpg"));
    // JPEG data begins with the bytes FF D8.
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
    QByteArray stored;
    QString details;
    // Row 1 holds the first car, since the later hostile car sits on top.
    model.rowDetails(1, &stored, &details);
    EXPECT_EQ(stored, jpeg) << "the row keeps the JPEG it saved";
}

TEST_F(HistoryWorkerTest, AnUpdateOfACarNoLongerShownIsSavedOnItsOwn)
{
    {
        auto worker = makeWorker({.cutNumbers = true});
        auto update = MakeCar(42, "GONE1");
        update->updated = true;
        AttachPictures(*update);
        feed(*worker, std::move(update));
        ASSERT_TRUE(waitForAll());
    }
    // An update for a car with no row adds no row, yet its plate picture is saved as a .bmp named
    // like any screenshot.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(readFile(dir.filePath("2024.03/07/2024_03_07_14_05_09_123_1_2-GONE1.bmp")), "BM-plate-GONE1");
}

TEST_F(HistoryWorkerTest, StoppingHandlesEveryQueuedCar)
{
    constexpr int kCars = 30;
    {
        auto worker = makeWorker();
        for (int i = 0; i < kCars; ++i) {
            auto car = MakeCar(uint64_t(i + 1), QStringLiteral("S%1").arg(i), SampleFrameTimeMs() + uint64_t(i));
            AttachPictures(*car);
            feed(*worker, std::move(car));
        }
    }
    // The worker is destroyed right after the last car is handed over, with no wait, so the 30
    // files show that closing first handles every queued car.
    EXPECT_EQ(filesUnder(dir.path()).size(), kCars);
}

TEST_F(HistoryWorkerTest, OptionsThatSkipRowsOrEverything)
{
    {
        // With database writing disabled the car gets no row, but its screenshot is still saved.
        auto worker = makeWorker({.disableWriteDatabase = true});
        auto car = MakeCar(1, "NOROW");
        AttachPictures(*car);
        feed(*worker, std::move(car));
        ASSERT_TRUE(waitForAll());
    }
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(filesUnder(dir.path()).size(), 1);
    {
        auto worker = makeWorker({.disableRuntimeResults = true});
        auto car = MakeCar(2, "NOTHING");
        AttachPictures(*car);
        // Handed in without feed and without waiting: with runtime results disabled nothing is
        // applied, so there is no signal to count.
        worker->slotProcessLpr(car.release());
    }
    EXPECT_EQ(model.rowCount(), 0);
    // Still only the first block's file: this car left neither a row nor a file.
    EXPECT_EQ(filesUnder(dir.path()).size(), 1);
}

TEST_F(HistoryWorkerTest, NoPictureWorkWhileTheDiskIsNearlyFull)
{
    // Set before the worker exists and cleared after it is destroyed, so the whole run sees a
    // nearly full disk.
    g_diskSpaceLow = true;
    {
        auto worker = makeWorker();
        auto car = MakeCar(1, "LOW");
        AttachPictures(*car);
        feed(*worker, std::move(car));
        ASSERT_TRUE(waitForAll());
    }
    g_diskSpaceLow = false;
    EXPECT_TRUE(filesUnder(dir.path()).isEmpty());
    QByteArray stored;
    model.rowDetails(0, &stored, nullptr);
    EXPECT_EQ(stored.size(), 16 * 8 * 3) << "the row keeps the RGB frame";
}

TEST_F(HistoryWorkerTest, ALoneCarsFileIsOnDiskWithinSecondsWhileTheProgramRuns)
{
    auto worker = makeWorker();
    for (int i = 0; i < 2; ++i) {
        auto car = MakeCar(uint64_t(i + 1), QStringLiteral("L%1").arg(i), SampleFrameTimeMs() + uint64_t(i));
        AttachPictures(*car);
        feed(*worker, std::move(car));
        // A kill now loses no more than the last second: the car before a pause is not held back
        // for a batch (it used to wait a minute).
        EXPECT_TRUE(QTest::qWaitFor([&] { return filesUnder(dir.path()).size() == i + 1; }, 10000)) << i;
    }
}

TEST_F(HistoryWorkerTest, AScreenshotFolderThatCannotBeMadeKeepsOnlyTheJpegAndIsLoggedOnce)
{
    // The documents folder holds a file where the screenshots' folder should be.
    QFile blocker(dir.filePath("Marquell"));
    // Created and closed empty; only its name matters.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LogCapture log;
    {
        auto worker = makeWorker();
        worker->setScreenshotSaving(true, blocker.fileName());
        for (int i = 0; i < 3; ++i) {
            auto car = MakeCar(uint64_t(i + 1), QStringLiteral("F%1").arg(i), SampleFrameTimeMs() + uint64_t(i));
            AttachPictures(*car, 64, 32);
            feed(*worker, std::move(car));
        }
        ASSERT_TRUE(waitForAll());
    }
    EXPECT_EQ(filesUnder(dir.path()), QStringList({"Marquell"}));
    for (int row = 0; row < model.rowCount(); ++row) {
        QByteArray stored;
        model.rowDetails(row, &stored, nullptr);
        // Each row still holds a JPEG, shorter than the 6144-byte raw frame, although nothing
        // reached the disk.
        EXPECT_TRUE(stored.startsWith("\xFF\xD8")) << "row " << row << " keeps " << stored.size() << " bytes";
        EXPECT_LT(stored.size(), 64 * 32 * 3) << row;
    }
    // Three cars but one log line: the failure is reported once.
    EXPECT_EQ(log.text().count(QStringLiteral("Can not create directory for saving screenshots")), 1);
}

TEST_F(HistoryWorkerTest, ClosingGivesAStuckThreadItsWaitAndFreesNothingTheThreadUses)
{
    LogCapture log;
    auto hang = std::make_shared<Hang>();
    const std::weak_ptr<Hang> watch = hang;
    // The starter runs the worker's loop on a thread that first blocks on the hang, so the cars
    // queue up unhandled.
    auto worker = makeWorker({}, [hang](std::function<void()> run) {
        return std::thread([hang, run = std::move(run)] {
            hang->enter();
            run();
        });
    });
    for (int i = 0; i < 2; ++i) {
        auto car = MakeCar(uint64_t(i + 1), QStringLiteral("H%1").arg(i), SampleFrameTimeMs() + uint64_t(i));
        AttachPictures(*car);
        feed(*worker, std::move(car));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return hang->entered.load(); }, kWaitMs));
    // Closed while the thread is stuck: the destructor returns without waiting for the release and
    // logs each car it did not handle.
    worker.reset();
    EXPECT_FALSE(hang->passed) << "closing waited for the stuck thread";
    const QString text = log.text();
    EXPECT_TRUE(text.contains("not handled: H0")) << qPrintable(text.right(2000));
    EXPECT_TRUE(text.contains("not handled: H1"));
    // The thread goes on with what it shares; the sanitizers see any touch of the freed worker.
    hang->release.set_value();
    hang.reset();
    EXPECT_TRUE(waitUntilFreed(watch));
    QCoreApplication::processEvents();
    // After the release the late thread applies nothing: no row and no file appear, even once
    // queued events have been delivered.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(filesUnder(dir.path()).isEmpty());
}

TEST(HistoryWorkerDeathTest, AWorkerThreadThatCannotStartEndsTheProcessWithItsLine)
{
    // The threadsafe style runs the death statement in a newly started process, so its worker
    // setup does not mix with this process's threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Fails the way std::thread does when no thread can be made.
    const CHistoryWorker::ThreadStarter failing = [](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    // The constructor writes the fatal line to stderr and ends the process with exit code 255.
    EXPECT_EXIT(
        {
            Kesto::log::SetLogToStderr(true);
            Kesto::log::SetLogLevel(Kesto::log::kAll);
            CHistoryTableModel model;
            CHistoryWorker worker(&model, {}, nullptr, failing);
        },
        testing::ExitedWithCode(255), "Fatal!!! Can not create processing thread !!!");
}

}  // namespace
