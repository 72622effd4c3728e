/*
 * Tests ScreenshotsCleaner on real folders in a temporary directory, laid out as year.month
 * folders that hold day folders. Each test builds files, runs the cleaner with a keeping period in
 * days and a date, and compares the sorted relative listing of what remains.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include "screenshotscleaner.h"

namespace {

// Fixed date for the first test: with 1 day kept, only days from 2024-01-20 on survive, so
// 2024.01/05 goes while 2024.01/20 and 2024.01/31 stay.
const QDate kToday(2024, 1, 20);

void makeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

QStringList entriesUnder(const QString& root)
{
    QStringList entries;
    // Hidden and system entries count too, so a leftover dot file or a link shows up in the
    // comparison.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(root).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

class ScreenshotsCleanerTest : public ::testing::Test {
protected:
    QString root() const { return base.filePath("shots"); }
    QString outside() const { return base.filePath("outside"); }
    void shot(const QString& relative) { makeFile(root() + u'/' + relative); }

    QTemporaryDir base;
};

TEST_F(ScreenshotsCleanerTest, OldDaysAndEmptiedMonthsGoTheRestStays)
{
    const QStringList old = {"2023.10/15/a.jpg", "2023.12/01/a.jpg", "2023.12/31/.hidden", "2024.01/05/a.jpg"};
    const QStringList kept = {"2023.11/35/a.jpg", "2023.13/01/a.jpg", "2024.01/20/a.jpg", "2024.01/31/a.jpg",
                              "backup/2023.01/01/a.jpg", "notes.txt", "2023.1x/01/a.jpg"};
    for (const QString& path : old + kept)
        shot(path);
    // The only old day of 2023.11: its folder goes, but the month stays because the invalid day 35
    // remains in it.
    shot("2023.11/02/a.jpg");
    makeFile(outside() + "/01/precious.jpg");
    // A link named like a month at the root, and one inside an old day folder; the first is
    // expected to stay, and the target's file must survive both.
    ASSERT_TRUE(QFile::link(outside(), root() + "/2023.09"));
    ASSERT_TRUE(QFile::link(outside(), root() + "/2023.12/01/escape"));

    ScreenshotsCleaner(root(), 1).clean(kToday);

    // Parents of kept files plus the root-level link 2023.09; 2023.10 and 2023.12 are gone because
    // all their days were old.
    QStringList expected = {"2023.09", "2023.11", "2023.13", "2023.13/01", "2024.01", "2024.01/20", "2024.01/31",
                            "backup", "backup/2023.01", "backup/2023.01/01", "2023.1x", "2023.1x/01", "2023.11/35"};
    for (const QString& path : kept)
        expected << path;
    expected.sort();
    EXPECT_EQ(entriesUnder(root()), expected);
    EXPECT_TRUE(QFile::exists(outside() + "/01/precious.jpg")) << "links are removed, never followed";
}

TEST_F(ScreenshotsCleanerTest, AnEmptiedRootStays)
{
    shot("2023.12/01/a.jpg");
    auto* cleaner = new ScreenshotsCleaner(root(), 365);
    // A year back from 2025-06-01 reaches only into 2024, so the single day and its month go, but
    // the root must remain.
    cleaner->clean(QDate(2025, 6, 1));
    delete cleaner;
    EXPECT_TRUE(QDir(root()).exists());
    EXPECT_TRUE(entriesUnder(root()).isEmpty());
    EXPECT_TRUE(QDir(base.path()).exists());
}

TEST_F(ScreenshotsCleanerTest, KeepingPeriodCountsToday)
{
    const QDate today = QDate::currentDate();
    const auto folder = [](const QDate& day) { return day.toString("yyyy.MM/dd"); };
    shot(folder(today) + "/a.jpg");
    shot(folder(today.addDays(-1)) + "/a.jpg");
    shot(folder(today.addDays(-2)) + "/a.jpg");

    // A keeping period of 0 turns cleaning off rather than removing today too.
    ScreenshotsCleaner(root(), 0).clean(today);
    EXPECT_EQ(entriesUnder(root()).filter(".jpg").size(), 3) << "0 days to keep: nothing happens";

    // The pool runs the cleaner on today's date and deletes it afterwards.
    QThreadPool::globalInstance()->start(new ScreenshotsCleaner(root(), 2));
    QThreadPool::globalInstance()->waitForDone();
    // With 2 days kept, today and yesterday stay and the day before yesterday goes.
    EXPECT_EQ(entriesUnder(root()).filter(".jpg"),
              QStringList({folder(today.addDays(-1)) + "/a.jpg", folder(today) + "/a.jpg"}));
}

TEST(ScreenshotsCleanerRemove, StopsAtTheFirstEntryItCannotRemove)
{
    QTemporaryDir base;
    const QString day = base.filePath("2024.01/05");
    makeFile(day + "/a.jpg");
    makeFile(day + "/locked/b.jpg");
    // Without write permission on locked, b.jpg cannot be unlinked, so removal should fail
    // partway.
    QFile::setPermissions(day + "/locked", QFile::ReadOwner | QFile::ExeOwner);
    const bool removed = ScreenshotsCleaner::removeDirectory(day);
    // Permissions are restored before any check so QTemporaryDir can delete the tree.
    QFile::setPermissions(day + "/locked", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Checked only when the lock held; a user that ignores file permissions removes everything.
    if (QFile::exists(day + "/locked/b.jpg")) {
        EXPECT_FALSE(removed);
        EXPECT_TRUE(QDir(day).exists());
    }
    EXPECT_FALSE(ScreenshotsCleaner::removeDirectory(base.filePath("missing")));
}

}  // namespace
