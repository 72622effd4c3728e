// The program as a process: one instance per user, exit codes, an orderly end on SIGTERM.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kStartTimeoutMs = 60000;

class ProgramProcessTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    QString DataFolder() const { return home.path() + QStringLiteral("/Kesto/Marquell"); }
    QString LogPath() const { return DataFolder() + QStringLiteral("/Marquell.log"); }

    void Prepare(QProcess& process, const QString& dataHome) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("TMPDIR"), home.path());
        process.setProcessEnvironment(environment);
    }

    // Runs the program to its end; returns its exit status byte.
    int RunToEnd(const QStringList& arguments, const QString& dataHome, QByteArray* errors = nullptr) const
    {
        QProcess process;
        Prepare(process, dataHome);
        process.start(QStringLiteral(MARQUELL_PROGRAM), arguments);
        EXPECT_TRUE(process.waitForFinished(kStartTimeoutMs));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        if (errors)
            *errors = process.readAllStandardError();
        return process.exitCode();
    }

    bool WriteSettings(const QByteArray& lines) const
    {
        QFile settings(DataFolder() + QStringLiteral("/Marquell.ini"));
        return QDir().mkpath(DataFolder()) && settings.open(QIODevice::WriteOnly) &&
               settings.write(lines) == lines.size();
    }

    // Waits until the running program's log holds line.
    bool WaitForLogLine(const QByteArray& line) const
    {
        return QTest::qWaitFor(
            [&] {
                QFile running(LogPath());
                return running.open(QIODevice::ReadOnly) && running.readAll().contains(line);
            },
            kStartTimeoutMs);
    }

    QTemporaryDir home;
};

TEST_F(ProgramProcessTest, SecondInstanceEndsWith255AndTheFirstEndsCleanlyOnTerminate)
{
    // The log outlives the program only when the settings say so; every level, so that the
    // window's last start-up line shows it is up.
    ASSERT_TRUE(WriteSettings("LogSave 1\nLogLevel 0xffffffffffffffff\n"));

    QProcess first;
    Prepare(first, home.path());
    first.start(QStringLiteral(MARQUELL_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted(kStartTimeoutMs));
    const QString lock = DataFolder() + QStringLiteral("/Marquell_v2.lock");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(lock); }, kStartTimeoutMs));
    // Terminated only once its window is up, so the log settings are in force.
    ASSERT_TRUE(WaitForLogLine("CmainWidget created."));

    QByteArray errors;
    EXPECT_EQ(RunToEnd({QStringLiteral("--exit")}, home.path(), &errors), 255);
    EXPECT_TRUE(errors.contains("Application already started.")) << errors.toStdString();

    first.terminate();
    ASSERT_TRUE(first.waitForFinished(kStartTimeoutMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(lock));

    QFile log(LogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_EQ(text.count("Application start ..."), 2);
    EXPECT_TRUE(text.contains("Application finish. Exit code 0 ..."));
    // The program's last line comes after the window's shutdown.
    EXPECT_GT(text.lastIndexOf("Application finish. Exit code 0 ..."), text.lastIndexOf("Destructor end."));
    EXPECT_TRUE(text.contains("Destructor end."));
}

TEST_F(ProgramProcessTest, TerminateWhileAStartUpBoxIsOpenEndsTheProgram)
{
    // A source address that is no RTSP address stops the start-up with a box.
    ASSERT_TRUE(WriteSettings("Channel1VSrcItem 1\nChannel1RTSPurl http://127.0.0.1/not-rtsp\n"));

    QProcess program;
    Prepare(program, home.path());
    program.start(QStringLiteral(MARQUELL_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(kStartTimeoutMs));
    // The channel's tile is the last line before its source is read and the box opens.
    ASSERT_TRUE(WaitForLogLine("VideoOutPut: 1: ."));
    program.terminate();
    const bool ended = program.waitForFinished(kStartTimeoutMs);
    if (!ended)
        program.kill();
    ASSERT_TRUE(ended);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

TEST_F(ProgramProcessTest, UnattendedTestWithAMissingFolderFailsInsteadOfOpeningAWindow)
{
    QByteArray errors;
    const QString missing = home.filePath(QStringLiteral("no-such-folder"));
    EXPECT_EQ(RunToEnd({QStringLiteral("--test=LPR"), QStringLiteral("--directory=") + missing, QStringLiteral("--exit")},
                       home.path(), &errors),
              253);
    EXPECT_TRUE(errors.contains("does not exist")) << errors.toStdString();
    EXPECT_TRUE(errors.contains(missing.toUtf8()));
}

TEST_F(ProgramProcessTest, UnusableDataFolderEndsWith251)
{
    QFile blocker(home.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(RunToEnd({}, blocker.fileName() + QStringLiteral("/share")), 251);
}

}  // namespace
