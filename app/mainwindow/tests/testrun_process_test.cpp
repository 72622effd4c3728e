// The offline test run end to end: Marquell_v2 as a process on the offscreen platform, its report
// compared with a golden file (the time column masked).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

#include <iterator>
#include <vector>

namespace {

// Two minutes for each run of the program or of ffmpeg; a run that outlives it fails the
// waitForFinished check.
constexpr int kRunTimeoutMs = 120000;
const QString kSamples = QStringLiteral(MARQUELL_SOURCE_DIR "/samples/");

class TestRunProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own temporary home, removed with the fixture, which holds the
        // pictures folder, the report and, through run, the program's data and temporary files.
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir(home.path()).mkpath("pictures"));
    }

    QString path(const QString& name) const { return home.filePath(name); }

    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    void writePicture(const QString& name, int width, int height, QImage::Format format) const
    {
        QImage picture(width, height, format);
        picture.fill(QColor(120, 140, 160));
        // A picture of one colour at quality 50; its format comes from the file's suffix because
        // none is given.
        ASSERT_TRUE(picture.save(path(name), nullptr, 50));
    }

    // Runs the program to its end; its exit code.
    int run(const QStringList& arguments, QByteArray* errors = nullptr) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // XDG_DATA_HOME sends the program's settings into the temporary home, where the settings
        // test plants its directory. The offscreen platform needs no display, and TMPDIR keeps
        // temporary files inside the home.
        environment.insert("XDG_DATA_HOME", path("data"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("TMPDIR", home.path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home.path());
        process.start(QStringLiteral(MARQUELL_PROGRAM), arguments);
        // A time-out or crash is recorded as a failure, but the exit code is still returned so
        // that the caller's own checks run too.
        EXPECT_TRUE(process.waitForFinished(kRunTimeoutMs));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        if (errors)
            *errors = process.readAllStandardError();
        return process.exitCode();
    }

    // A two-second clip of a sample picture, its index ahead of its pictures; false without ffmpeg.
    bool encodeClip(const QString& name) const
    {
        const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
        if (ffmpeg.isEmpty())
            return false;
        QProcess encode;
        // Loops the still for two seconds at five frames a second, which gives ten frames. The
        // scale rounds both sides down to even numbers, as yuv420p needs; for example, 1281 wide
        // becomes 1280.
        encode.start(ffmpeg, {"-loglevel", "error", "-y", "-loop", "1", "-i", kSamples + "frame_000001.jpg", "-t", "2",
                              "-r", "5", "-vf", "scale=trunc(iw/2)*2:trunc(ih/2)*2", "-pix_fmt", "yuv420p",
                              "-movflags", "+faststart", path(name)});
        EXPECT_TRUE(encode.waitForFinished(kRunTimeoutMs));
        EXPECT_EQ(encode.exitCode(), 0) << encode.readAllStandardError().toStdString();
        // Returns true whenever ffmpeg exists: a failed encode is reported by the checks above,
        // not by the return value.
        return true;
    }

    QString report() const
    {
        QFile file(path("report.csv"));
        // A missing report reads as an empty string, so the comparisons fail with a message
        // instead of the test stopping.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir home;
};

// The time a picture took differs from run to run.
QString MaskTimes(QString report)
{
    // At the start of each line this matches the index, then the file name either quoted (which
    // may hold semicolons) or unquoted, then the time digits. For example, 1;"two;plates.JPG";37;
    // becomes 1;"two;plates.JPG";*;. The header starts with a letter, so it is never touched.
    static const QRegularExpression time(R"(^(\d+;("[^"]*"|[^;]*);)\d+;)", QRegularExpression::MultilineOption);
    return report.replace(time, "\\1*;");
}

}  // namespace

TEST_F(TestRunProcess, FolderOfPicturesGivesTheGoldenReport)
{
    ASSERT_TRUE(QFile::copy(kSamples + "frame_000001.jpg", path("pictures/one.jpg")));
    // The semicolon in this name checks that the report quotes the field; the grey picture below
    // has no plate to find.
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
    if (!encodeClip("clip.mp4"))
        GTEST_SKIP() << "ffmpeg is not installed";
    EXPECT_EQ(run({"--test=LPR", "--file=" + path("clip.mp4"), "--output=" + path("report.csv"), "--exit"}), 0);
    const QStringList lines = report().split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2) << report().toStdString();
    // lines[0] is the header; the first result line names the clip without its folder and gets
    // index 0.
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

TEST_F(TestRunProcess, EveryPictureOfTheFolderGetsItsLineAndUnreadableOnesTheirReason)
{
    QFile sample(kSamples + "frame_000001.jpg");
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray jpeg = sample.readAll();
    ASSERT_TRUE(QFile::copy(sample.fileName(), path("pictures/a_good.jpg")));
    write("pictures/b_empty.jpg", {});
    // Keeps the JPEG only up to its first start-of-scan marker, so the headers are there but no
    // picture data follows.
    write("pictures/c_header_only.jpg", jpeg.left(jpeg.indexOf("\xff\xda")));
    write("pictures/d_text.jpg", "This is no picture.\n");
    QFile program(QStandardPaths::findExecutable("true"));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    // The bytes of the system's true program, stored under a picture's name.
    write("pictures/e_program.jpg", program.readAll());
    writePicture("pictures/f_1x1.png", 1, 1, QImage::Format_RGB32);
    writePicture("pictures/g_3x1.png", 3, 1, QImage::Format_RGB32);
    writePicture("pictures/h_1x5000.png", 1, 5000, QImage::Format_RGB32);
    // 7000 x 7000 = 49,000,000 pixels is more than 8000 x 6000 = 48,000,000, so the picture is
    // refused even though its width is under 8000; the last check below expects that reason.
    writePicture("pictures/i_7000x7000.jpg", 7000, 7000, QImage::Format_Grayscale8);
    QStringList unreadable = {"b_empty.jpg", "c_header_only.jpg", "d_text.jpg", "e_program.jpg",
                              "f_1x1.png",   "g_3x1.png",         "h_1x5000.png", "i_7000x7000.jpg"};
    // Modes do not stop root.
    if (::geteuid() != 0) {
        write("pictures/k_no_rights.jpg", jpeg);
        // Clearing every permission makes the file unreadable to its owner.
        ASSERT_TRUE(QFile::setPermissions(path("pictures/k_no_rights.jpg"), {}));
        unreadable << "k_no_rights.jpg";
    }

    QByteArray errors;
    EXPECT_EQ(run({"--test=LPR", "--directory=" + path("pictures"), "--output=" + path("report.csv"), "--exit"},
                  &errors),
              0);
    // The test expects the report in file-name order, ignoring case, with indexes from 0, and the
    // letter prefixes fix that order. lines has one more entry than names, for the header.
    const QStringList names = QDir(path("pictures")).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    const QStringList lines = report().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), names.size() + 1) << report().toStdString();
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        const QString line = lines[i + 1];
        EXPECT_TRUE(line.startsWith(QString("%1;%2;").arg(i).arg(names[i]))) << line.toStdString();
        if (unreadable.contains(names[i])) {
            // An unreadable picture gets time 0, plate count 0 and NULL as its plate text, and its
            // full path is named on standard error.
            EXPECT_TRUE(line.startsWith(QString("%1;%2;0;0;NULL;").arg(i).arg(names[i]))) << line.toStdString();
            EXPECT_TRUE(errors.contains(("Picture " + path("pictures/" + names[i]) + " has no result: ").toUtf8()))
                << errors.toStdString();
        } else {
            EXPECT_FALSE(errors.contains(names[i].toUtf8())) << errors.toStdString();
        }
    }
    EXPECT_TRUE(lines[1].contains(";524O125;")) << lines[1].toStdString();
    EXPECT_TRUE(errors.contains("7000x7000 pixels is larger than the 8000x6000 read")) << errors.toStdString();
}

// Alone, so that its slow recognition in a sanitizer build meets no folder run's time-out.
TEST_F(TestRunProcess, PhonePhotographOf8000x6000IsRead)
{
    // Colour, so it decodes into 4 bytes a pixel.
    writePicture("photo.jpg", 8000, 6000, QImage::Format_RGB32);
    QByteArray errors;
    EXPECT_EQ(run({"--test=LPR", "--file=" + path("photo.jpg"), "--output=" + path("report.csv"), "--exit"}, &errors),
              0)
        << errors.toStdString();
    const QStringList lines = report().split('\n', Qt::SkipEmptyParts);
    // 8000 x 6000 pixels at 4 bytes each is 192,000,000 decoded bytes; exactly one result line
    // must follow the header.
    ASSERT_EQ(lines.size(), 2) << report().toStdString();
    EXPECT_TRUE(lines[1].startsWith("0;photo.jpg;")) << lines[1].toStdString();
}

TEST_F(TestRunProcess, EveryFailureWithExitSaysWhyAndEnds)
{
    // A video cut after its first box.
    write("cut.mp4", QByteArray("\0\0\0\x20" "ftypisom\0\0\x02\0isomiso2avc1mp41", 32));
    write("text.jpg", "no picture");
    struct Case {
        QStringList arguments;
        const char* reason;
    };
    // Each case pairs arguments with a piece of the message the run must print on standard error.
    // Every run also gets --output and must exit with a non-zero code.
    const Case cases[] = {
        {{"--test=LPR", "--exit"}, "Error: --test=LPR needs --directory or --file."},
        {{"--test=LPR", "--file=" + path("cut.mp4"), "--exit"}, "Can not open the video "},
        {{"--test=LPR", "--file=" + path("text.jpg"), "--exit"}, ": Unsupported image format"},
        {{"--test=LPR", "--file=" + path("missing.jpg"), "--exit"}, ": no such file"},
        {{"--test=LPR", "--file=" + path("report.txt"), "--exit"}, ": neither a picture nor a video file"},
    };
    // report.txt exists, so its case fails on its suffix and not as a missing file.
    write("report.txt", "x");
    std::vector<Case> all(std::begin(cases), std::end(cases));
    if (encodeClip("clip.mp4")) {
        // Its index whole, cut before its first picture: it opens and ends at once.
        QFile clip(path("clip.mp4"));
        ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
        const QByteArray bytes = clip.readAll();
        // Keeps the clip up to and including the mdat tag: the faststart index is complete, but no
        // frame data follows it.
        write("head.mp4", bytes.left(bytes.indexOf("mdat") + 4));
        all.push_back({{"--test=LPR", "--file=" + path("head.mp4"), "--exit"}, " gave no picture"});
    }
    for (const Case& c : all) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QByteArray errors;
        EXPECT_NE(run(c.arguments + QStringList{"--output=" + path("report.csv")}, &errors), 0);
        EXPECT_TRUE(errors.contains(c.reason)) << errors.toStdString();
    }
}

TEST_F(TestRunProcess, UnreadableSettingsFileIsNamedOnStderrAndLeftAlone)
{
    const QString settings = path("data/Kesto/Marquell/Marquell.ini");
    // mkpath makes the settings path a directory, so the program cannot read it as a file. The run
    // must still succeed and leave the directory in place.
    ASSERT_TRUE(QDir().mkpath(settings));
    QByteArray errors;
    EXPECT_EQ(run({"--test=LPR", "--directory=" + path("pictures"), "--output=" + path("report.csv"), "--exit"},
                  &errors),
              0);
    EXPECT_TRUE(errors.contains(("The settings file " + settings + " cannot be read: ").toUtf8())) << errors.toStdString();
    EXPECT_TRUE(QFileInfo(settings).isDir());
}

TEST_F(TestRunProcess, EmptyFolderWritesTheHeaderOnly)
{
    EXPECT_EQ(run({"--test=LPR", "--directory=" + path("pictures"), "--output=" + path("report.csv"), "--exit"}), 0);
    // An empty folder yields the header line only, so the report holds exactly one newline.
    EXPECT_EQ(report().count('\n'), 1);
    EXPECT_TRUE(report().startsWith("Index;FileName;"));
}
