#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <thread>
#include <vector>

#include "clock.h"
#include "log.h"

namespace {

QStringList readLines(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

class LogFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath("test.log");
        ASSERT_TRUE(Kesto::log::SetLogFile(path.toStdString()));
        Kesto::log::SetLogLevel(Kesto::log::kError | Kesto::log::kInfo);
    }
    void TearDown() override
    {
        Kesto::log::SetLogFile("");
        Kesto::log::SetLogLevel(Kesto::log::kAll);
    }
    QTemporaryDir dir;
    QString path;
};

}  // namespace

TEST_F(LogFile, WritesOnlyLevelsInTheMask)
{
    Log(Kesto::log::kError, "EventsSource: error %d", 7);
    Log(Kesto::log::kAnalytics, "CMA not written");
    const QStringList lines = readLines(path);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith("EventsSource: error 7"));
    // The line starts with its time stamp.
    EXPECT_TRUE(lines[0].startsWith(QString::fromStdString(ConvertTimestampMsToString(GetCurrentTimestampMs())).left(10)));
}

TEST_F(LogFile, ConcurrentCallersGetWholeLines)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                Log(Kesto::log::kInfo, "thread %d line %d end", t, i);
        });
    for (auto& thread : threads)
        thread.join();
    const QStringList lines = readLines(path);
    ASSERT_EQ(lines.size(), 800);
    for (const QString& line : lines)
        EXPECT_TRUE(line.endsWith(" end")) << line.toStdString();
}

TEST_F(LogFile, OverlongLineIsCutNotOverrun)
{
    const std::string huge(20000, 'x');
    Log(Kesto::log::kInfo, "%s", huge.c_str());
    const QStringList lines = readLines(path);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_LT(lines[0].size(), 8192);
}

TEST_F(LogFile, RotatesBySizeAndKeepsOnlyTheNewestPieces)
{
    // Each line is about 60 bytes: five lines fill a 300-byte file, so 40 lines make 8 pieces.
    Kesto::log::SetLogRotation(300, 2);
    for (int i = 0; i < 40; ++i)
        Log(Kesto::log::kInfo, "line %02d of the rotation test", i);
    const QStringList current = readLines(path);
    const QStringList newest = readLines(path + ".1");
    const QStringList older = readLines(path + ".2");
    EXPECT_FALSE(QFile::exists(path + ".3"));
    for (const QString& piece : {path, path + ".1", path + ".2"})
        EXPECT_LE(QFileInfo(piece).size(), 300) << piece.toStdString();
    ASSERT_FALSE(current.isEmpty());
    ASSERT_FALSE(newest.isEmpty());
    ASSERT_FALSE(older.isEmpty());
    // No line is lost or split between the kept pieces, and they follow each other in order.
    const QStringList kept = older + newest + current;
    EXPECT_TRUE(kept.last().contains("line 39 "));
    const int first = kept.first().section("line ", 1).left(2).toInt();
    for (int i = 0; i < kept.size(); ++i)
        EXPECT_TRUE(kept[i].contains(QString("line %1 of").arg(first + i, 2, 10, QChar('0')))) << kept[i].toStdString();
    Kesto::log::SetLogRotation(Kesto::log::kDefaultLogMaxBytes, Kesto::log::kDefaultLogKeptFiles);
}

TEST_F(LogFile, ReopenedFileCountsWhatItAlreadyHolds)
{
    Log(Kesto::log::kInfo, "%s", std::string(200, 'a').c_str());
    ASSERT_TRUE(Kesto::log::SetLogFile(path.toStdString()));
    Kesto::log::SetLogRotation(300, 1);
    Log(Kesto::log::kInfo, "%s", std::string(200, 'b').c_str());
    EXPECT_EQ(readLines(path + ".1").size(), 1);
    EXPECT_EQ(readLines(path).size(), 1);
    Kesto::log::SetLogRotation(Kesto::log::kDefaultLogMaxBytes, Kesto::log::kDefaultLogKeptFiles);
}

TEST_F(LogFile, UnsavedLogTakesItsRotatedPiecesAlong)
{
    Kesto::log::SetLogRotation(100, 3);
    for (int i = 0; i < 10; ++i)
        Log(Kesto::log::kInfo, "%s", std::string(80, 'c').c_str());
    EXPECT_TRUE(QFile::exists(path + ".3"));
    Kesto::log::SetLogSave(false);
    Kesto::log::SetLogFile("");
    Kesto::log::SetLogSave(true);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    Kesto::log::SetLogRotation(Kesto::log::kDefaultLogMaxBytes, Kesto::log::kDefaultLogKeptFiles);
}

TEST(Clock, TimestampTextAndMonotonicClock)
{
    EXPECT_EQ(ConvertTimestampMsToString(1234).substr(19), ".234");
    const uint64_t first = GetMonotonicMs();
    EXPECT_GE(GetMonotonicMs(), first);
    EXPECT_GT(GetCurrentTimestampMs(), 1600000000000ull);
}

TEST(Clock, SecondsTextIsLocalTimeWithoutMilliseconds)
{
    const uint64_t stamp = 1709820309123ull;
    const QString expected =
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(stamp)).toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    EXPECT_EQ(QString::fromStdString(ConvertTimestampMsToStringS(stamp)), expected);
    EXPECT_EQ(GetCurrentTimestampMsAsciiString().size(), ConvertTimestampMsToString(0).size());
}
