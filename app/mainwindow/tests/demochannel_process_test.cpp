// The demo channel end to end: the demo video served over RTSP on the loopback address, the demo
// folder made by scripts/demo-folder.sh, Marquell_v2 started on it as a process (under the X server
// of the test run when there is one), until its history has saved a car whose plate is one of the
// video's; then an orderly end on SIGTERM and the settings it saved.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <map>

namespace {

// Generous: the sanitizer build reads slowly, and the program and the server start first.
constexpr int kStartTimeoutMs = 30000;
constexpr int kCarTimeoutMs = 120000;
constexpr int kEndTimeoutMs = 60000;
constexpr int kConsoleTailLines = 40;
const QString kDemoDir = QStringLiteral(MARQUELL_DEMO_DIR);
const QString kSourceDir = QStringLiteral(MARQUELL_SOURCE_DIR);

QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The settings file's "key value" lines.
std::map<QString, QString> ReadSettings(const QString& path)
{
    std::map<QString, QString> settings;
    for (const QString& line : ReadLines(path)) {
        const qsizetype blank = line.indexOf(' ');
        settings[line.left(blank)] = blank < 0 ? QString() : line.mid(blank + 1).trimmed();
    }
    return settings;
}

// The screenshots the history saved under root whose plate is one of plates.
QStringList ScreenshotsOfPlates(const QString& root, const QStringList& plates)
{
    // yyyy_MM_dd_HH_mm_ss_zzz_<channel>_<zone>-<plate>.jpg
    static const QRegularExpression name(R"(^\d{4}(_\d+){8}-(.+)\.jpg$)");
    QStringList found;
    QDirIterator files(root, {"*.jpg"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QRegularExpressionMatch match = name.match(files.fileName());
        if (match.hasMatch() && plates.contains(match.captured(2)))
            found.append(path);
    }
    return found;
}

class DemoChannelProcess : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    void TearDown() override
    {
        for (QProcess* process : {&program, &server}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(kEndTimeoutMs);
            }
        }
    }

    // The demo video's RTSP address, empty when the server did not start.
    QString StartServer()
    {
        // The system interpreter: the first python3 on PATH may lack the GStreamer bindings.
        server.start("/usr/bin/python3", {kSourceDir + "/tools/demovideo/serve_demo.py", kDemoDir + "/demo.mp4"});
        if (!server.waitForStarted(kStartTimeoutMs))
            return {};
        if (!QTest::qWaitFor([&] { return server.canReadLine() || server.state() == QProcess::NotRunning; },
                             kStartTimeoutMs))
            return {};
        const QString line = QString::fromUtf8(server.readLine()).trimmed();
        return line.startsWith("ready ") ? line.mid(6) : QString();
    }

    // The environment that scripts/demo-folder.sh prints for the folder it made.
    QProcessEnvironment MakeDemoFolder(const QString& url)
    {
        QProcess script;
        script.start(kSourceDir + "/scripts/demo-folder.sh", {folder(), url});
        EXPECT_TRUE(script.waitForFinished(kStartTimeoutMs));
        EXPECT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
        // Software drawing: Mesa's software OpenGL driver keeps blocks it never frees and is unloaded
        // before the leak check runs, so the sanitizer build could not tell them from ours.
        QFile settings(dataFolder() + "/Marquell.ini");
        EXPECT_TRUE(settings.open(QIODevice::Append) && settings.write("UseOpenGL 0\n") > 0);
        settings.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& line : QString::fromUtf8(script.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            environment.insert(line.section('=', 0, 0), line.section('=', 1));
        // The live window needs a screen: the test run's X server, else the offscreen platform.
        environment.insert("QT_QPA_PLATFORM", environment.contains("DISPLAY") ? "xcb" : "offscreen");
        environment.insert("TMPDIR", home.path());
        return environment;
    }

    QString folder() const { return home.filePath("demo"); }
    // The end of what the program wrote to its console, for a failure's message.
    QString consoleTail() const
    {
        const QStringList lines = ReadLines(home.filePath("console.txt"));
        return lines.mid(std::max<qsizetype>(0, lines.size() - kConsoleTailLines)).join('\n');
    }
    QString dataFolder() const { return folder() + "/data/Kesto/Marquell"; }

    QTemporaryDir home;
    QProcess server;
    QProcess program;
};

TEST_F(DemoChannelProcess, HistorySavesACarOfTheVideoAndTerminateSavesTheSettings)
{
    const QStringList plates = ReadLines(kDemoDir + "/demo-plates.txt");
    ASSERT_FALSE(plates.isEmpty());
    const QString url = StartServer();
    ASSERT_TRUE(url.startsWith("rtsp://127.0.0.1:")) << url.toStdString();
    program.setProcessEnvironment(MakeDemoFolder(url));
    // The program's console lines go to a file: a failure's own message stays readable.
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.setStandardOutputFile(home.filePath("console.txt"));
    program.start(QStringLiteral(MARQUELL_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(kStartTimeoutMs));

    // The screenshots land in the demo folder's documents, never in the user's own.
    const QString screenshots = folder() + "/documents/Marquell";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !ScreenshotsOfPlates(screenshots, plates).isEmpty() || program.state() == QProcess::NotRunning; },
        kCarTimeoutMs));
    ASSERT_EQ(program.state(), QProcess::Running) << "the program ended early";
    const QStringList saved = ScreenshotsOfPlates(screenshots, plates);
    ASSERT_FALSE(saved.isEmpty()) << "no car of " << plates.join(' ').toStdString() << " in the history";
    // A whole frame of the video, not a cut or half-written picture.
    EXPECT_EQ(QImage(saved.first()).size(), QSize(1280, 720)) << saved.first().toStdString();

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(kEndTimeoutMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << consoleTail().toStdString();

    const std::map<QString, QString> settings = ReadSettings(dataFolder() + "/Marquell.ini");
    const auto value = [&](const QString& key) {
        const auto found = settings.find(key);
        return found == settings.end() ? QString("<absent>") : found->second;
    };
    // The demo's source survived the save, and the start-up wrote its defaults beside it.
    EXPECT_EQ(value("Channel1RTSPurl"), url);
    EXPECT_EQ(value("Channel1RTSPffmpeg"), "1");
    EXPECT_EQ(value("TarnZone11"), "1/0.15;0.05;0.7;0.9/130;300/70;0.7/5");
    EXPECT_EQ(value("EventsServerListenPort"), "7700");
    EXPECT_EQ(value("EventsServerUse"), "0");
    EXPECT_EQ(value("DisableScreenshots"), "0");
    EXPECT_EQ(value("UseOpenGL"), "0");
    EXPECT_EQ(value("Language2Chars"), "en");
    EXPECT_EQ(value("LogSave"), "0");
    EXPECT_FALSE(QFile::exists(dataFolder() + "/Marquell_v2.lock"));
}

}  // namespace
