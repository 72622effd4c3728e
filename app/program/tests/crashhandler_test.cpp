/*
 * Checks the crash handler from two sides: the report name FormatCrashFileName builds from seconds
 * already shifted to local time, and what a real crash leaves behind. The crash tests start the
 * separate probe program on a fresh temporary folder, let it raise SIGSEGV, and then inspect that
 * folder. They expect one report with owner-only permissions, a header naming the signal, a
 * backtrace, and a process that still ended by the signal. Links placed beforehand under every
 * name the probe could pick check that the handler never writes through an existing entry.
 */
#include "crashhandler.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

#include <gtest/gtest.h>

namespace {

// Builds the seconds with timegm, so the fields are read as UTC with no local offset; FileNameFor
// then sees exactly these fields, e.g. Utc(2014, 5, 6, 7, 8, 9) names the file ..._07_08_09.
time_t Utc(int year, int month, int day, int hour, int minute, int second)
{
    tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return timegm(&t);
}

std::string FileNameFor(time_t localSeconds)
{
    char name[128];
    // A zero return means the name did not fit; it becomes an empty string, so a comparison
    // against the expected name fails visibly.
    return FormatCrashFileName(localSeconds, name, sizeof(name)) > 0 ? std::string(name) : std::string();
}

TEST(CrashHandler, FileNameCarriesTheLocalDateAndTime)
{
    EXPECT_EQ(FileNameFor(Utc(2014, 5, 6, 7, 8, 9)), "Marquell_v2_3_90-2014-05-06_07_08_09.dmp");
    EXPECT_EQ(FileNameFor(Utc(2014, 12, 31, 23, 59, 59)), "Marquell_v2_3_90-2014-12-31_23_59_59.dmp");
    EXPECT_EQ(FileNameFor(Utc(2024, 2, 29, 0, 0, 0)), "Marquell_v2_3_90-2024-02-29_00_00_00.dmp");
    EXPECT_EQ(FileNameFor(Utc(2100, 3, 1, 12, 0, 5)), "Marquell_v2_3_90-2100-03-01_12_00_05.dmp");

    char tooSmall[20];
    // The name is far longer than 20 characters, so the call must return 0 instead of writing a
    // cut name.
    EXPECT_EQ(FormatCrashFileName(0, tooSmall, sizeof(tooSmall)), 0u);
}

struct CrashRun {
    QProcess::ExitStatus status;
    int exitCode;
};

CrashRun RunProbe(const QString& folder)
{
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QStringLiteral(CRASH_PROBE), {folder});
    EXPECT_TRUE(probe.waitForFinished(60000));
    return {probe.exitStatus(), probe.exitCode()};
}

mode_t ModeOf(const QString& path)
{
    struct stat info {};
    // lstat reports the entry itself rather than a link's target, and the mask keeps only the
    // permission and special bits.
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_mode & 07777;
}

TEST(CrashHandler, CrashLeavesAPrivateReportWithABacktraceAndStillEndsTheProcess)
{
    QTemporaryDir folder;
    const CrashRun run = RunProbe(folder.path());
    EXPECT_EQ(run.status, QProcess::CrashExit) << "the signal must still end the process";

    const QStringList reports = QDir(folder.path()).entryList(QDir::Files);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Marquell_v2_3_90-\\d{4}-\\d\\d-\\d\\d_\\d\\d_\\d\\d_\\d\\d\\.dmp$"))
                    .match(reports.first())
                    .hasMatch())
        << reports.first().toStdString();
    const QString path = folder.filePath(reports.first());
    EXPECT_EQ(ModeOf(path), 0600u);

    QFile report(path);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(report.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Marquell_v2 crashed: SIGSEGV (11)"))) << text.toStdString();
    const qsizetype backtrace = text.indexOf(QStringLiteral("backtrace:\n"));
    ASSERT_GE(backtrace, 0);
    EXPECT_GE(text.mid(backtrace).count(QStringLiteral("[0x")), 3) << text.toStdString();
}

// A file or link already standing under the report's name is never written through.
TEST(CrashHandler, ExistingFileUnderTheReportNameIsLeftAlone)
{
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    const time_t now = ::time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    // Links for every second the probe may crash in.
    for (int ahead = -1; ahead < 30; ++ahead) {
        // now plus tm_gmtoff is the local wall-clock time in the seconds form FormatCrashFileName
        // expects; ahead runs from one second before to 29 seconds after.
        const QString name = QString::fromStdString(FileNameFor(now + local.tm_gmtoff + ahead));
        ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(folder.filePath(name)).constData()),
                  0);
    }
    const CrashRun run = RunProbe(folder.path());
    EXPECT_EQ(run.status, QProcess::CrashExit);

    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep"));
    const QStringList reports =
        QDir(folder.path()).entryList({QStringLiteral("*-1.dmp")}, QDir::Files | QDir::NoSymLinks);
    ASSERT_EQ(reports.size(), 1) << "the report takes the next free name";
    EXPECT_EQ(ModeOf(folder.filePath(reports.first())), 0600u);
}

}  // namespace
