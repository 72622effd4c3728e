// The offline test run end to end: Marquell_v2 as a process on the offscreen platform, its report
// compared with a golden file (the time column masked).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr int kRunTimeoutMs = 120000;
const QString kSamples = QStringLiteral(MARQUELL_SOURCE_DIR "/samples/");

class TestRunProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir(home.path()).mkpath("pictures"));
    }

    QString path(const QString& name) const { return home.filePath(name); }

    // Runs the program to its end; its exit code.
    int run(const QStringList& arguments, QByteArray* errors = nullptr) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", path("data"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("TMPDIR", home.path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home.path());
        process.start(QStringLiteral(MARQUELL_PROGRAM), arguments);
        EXPECT_TRUE(process.waitForFinished(kRunTimeoutMs));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        if (errors)
            *errors = process.readAllStandardError();
        return process.exitCode();
    }

    QString report() const
    {
        QFile file(path("report.csv"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir home;
};

// The time a picture took differs from run to run.
QString MaskTimes(QString report)
{
    static const QRegularExpression time(R"(^(\d+;("[^"]*"|[^;]*);)\d+;)", QRegularExpression::MultilineOption);
    return report.replace(time, "\\1*;");
}

}  // namespace

TEST_F(TestRunProcess, FolderOfPicturesGivesTheGoldenReport)
{
    ASSERT_TRUE(QFile::copy(kSamples + "frame_000001.jpg", path("pictures/one.jpg")));
    ASSERT_TRUE(QFile::copy(kSamples + "frame_000000.jpg", path("pictures/two;plates.JPG")));
    QImage empty(640, 480, QImage::Format_RGB32);
    empty.fill(QColor(90, 90, 90));
    ASSERT_TRUE(empty.save(path("pictures/None.png")));

    QByteArray errors;
    EXPECT_EQ(run({"--test=LPR", "--directory=" + path("pictures"), "--output=" + path("report.csv"), "--exit"},
                  &errors),
              0);
    // Debug lines go to the log: an unattended run that went well says nothing on standard error.
    EXPECT_EQ(errors.toStdString(), "");
    QFile golden(MAINWINDOW_TEST_DATA "/folder_report.csv");
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(MaskTimes(report()).toStdString(), QString::fromUtf8(golden.readAll()).toStdString());
}

TEST_F(TestRunProcess, VideoFilePlaysThroughTheIntakeAndEnds)
{
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (ffmpeg.isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QProcess encode;
    encode.start(ffmpeg, {"-loglevel", "error", "-y", "-loop", "1", "-i", kSamples + "frame_000001.jpg", "-t", "2",
                          "-r", "5", "-vf", "scale=trunc(iw/2)*2:trunc(ih/2)*2", "-pix_fmt", "yuv420p",
                          path("clip.mp4")});
    ASSERT_TRUE(encode.waitForFinished(kRunTimeoutMs));
    ASSERT_EQ(encode.exitCode(), 0) << encode.readAllStandardError().toStdString();

    EXPECT_EQ(run({"--test=LPR", "--file=" + path("clip.mp4"), "--output=" + path("report.csv"), "--exit"}), 0);
    const QStringList lines = report().split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2) << report().toStdString();
    EXPECT_TRUE(lines[1].startsWith("0;clip.mp4;")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(";524O125;")) << lines[1].toStdString();
}

TEST_F(TestRunProcess, FolderAndFileTogetherFailWithoutABox)
{
    QByteArray errors;
    EXPECT_NE(run({"--test=LPR", "--directory=" + path("pictures"), "--file=" + kSamples + "frame_000001.jpg",
                   "--output=" + path("report.csv"), "--exit"},
                  &errors),
              0);
    EXPECT_TRUE(errors.contains("Error: command line parameters.")) << errors.toStdString();
}

TEST_F(TestRunProcess, EmptyFolderWritesTheHeaderOnly)
{
    EXPECT_EQ(run({"--test=LPR", "--directory=" + path("pictures"), "--output=" + path("report.csv"), "--exit"}), 0);
    EXPECT_EQ(report().count('\n'), 1);
    EXPECT_TRUE(report().startsWith("Index;FileName;"));
}
