// The intake against real sources on 127.0.0.1: generated files, an HTTP multipart MJPEG stream
// from ffmpeg and an RTSP server, each started and stopped by the test itself.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>

#include "ctessin.h"
#include "log.h"
#include "mediasourcedescriptor.h"
#include "testsupport.h"

using namespace std::chrono_literals;

namespace {

constexpr int kEnoughPictures = 50;

int FreeLocalPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool RunFfmpeg(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + arguments) == 0;
}

QStringList TestPicture(const char* size) { return {"-f", "lavfi", "-i", QString("testsrc2=size=%1:rate=50").arg(size), "-t", "2"}; }

// A server process the test owns; it is killed and reaped when the object goes.
class CServerProcess {
public:
    ~CServerProcess() { Stop(); }
    bool Start(const QString& program, const QStringList& arguments, bool waitForReadyLine)
    {
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process->start(program, arguments);
        if (!m_process->waitForStarted(3000))
            return false;
        if (!waitForReadyLine)
            return true;
        while (!m_process->canReadLine()) {
            if (!m_process->waitForReadyRead(5000))
                return false;
        }
        return m_process->readLine().trimmed() == "ready";
    }
    void Stop()
    {
        if (!m_process)
            return;
        m_process->kill();
        m_process->waitForFinished(3000);
        m_process.reset();
    }

private:
    std::unique_ptr<QProcess> m_process;
};

class LiveIntake : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_media = new QTemporaryDir; }
    static void TearDownTestSuite()
    {
        delete s_media;
        s_media = nullptr;
    }
    static QString Path(const char* name) { return s_media->filePath(name); }

    // Generates the named test file the first time a test asks for it.
    static QString Media(const char* name)
    {
        static const struct {
            const char* name;
            const char* size;
            QStringList encoding;
        } kMedia[] = {
            {"h264.mp4", "320x240", {"-c:v", "libx264", "-bf", "2", "-g", "25", "-pix_fmt", "yuv420p"}},
            {"hevc.mkv", "320x240", {"-c:v", "libx265", "-x265-params", "log-level=error"}},
            // Odd sizes need a picture without chroma subsampling.
            {"mjpeg.avi", "322x242", {"-vf", "format=yuvj444p,crop=321:241:0:0", "-c:v", "mjpeg", "-q:v", "5"}},
            {"whole.mkv", "320x240", {"-c:v", "libx264"}},
        };
        const QString path = Path(name);
        if (QFile::exists(path))
            return path;
        for (const auto& media : kMedia) {
            if (qstrcmp(media.name, name) == 0) {
                EXPECT_TRUE(RunFfmpeg(TestPicture(media.size) + media.encoding + QStringList{path})) << name;
            }
        }
        return path;
    }

    ~LiveIntake() override { player.reset(); }

    int Play(CMediaSourceDescriptor& source) { return player->AddChannel(&source, &CChannelRecorder::OnPicture, &recorder); }

    static CMediaSourceDescriptor FileSource(const QString& path)
    {
        CMediaSourceDescriptor source;
        source.address = path;
        source.vcuType = CMediaSourceDescriptor::kVcuTypeFile;
        source.vcuOptions = "Cycled";
        return source;
    }

    static CMediaSourceDescriptor RtspCamera(int port, const char* login, const char* password)
    {
        CMediaSourceDescriptor source;
        source.address = "127.0.0.1";
        source.port = port;
        source.vcuType = 12;
        source.modelCode = 1139;  // rtsp://<login>:<password>@<address>:<port>/<stream>
        source.login = login;
        source.password = password;
        return source;
    }

    bool WaitForPictures(int count, std::chrono::milliseconds limit)
    {
        return WaitUntil([&] { return recorder.PictureCount() >= count; }, limit);
    }

    void ExpectCleanPictures(unsigned width, unsigned height) { ExpectCleanPictures(recorder, width, height); }
    static void ExpectCleanPictures(const CChannelRecorder& pictures, unsigned width, unsigned height)
    {
        const CChannelRecorder::Pictures seen = pictures.Seen();
        EXPECT_EQ(seen.wrongSize, 0);
        EXPECT_EQ(seen.stampsBackwards, 0);
        EXPECT_EQ(seen.width, width);
        EXPECT_EQ(seen.height, height);
    }

    static QTemporaryDir* s_media;
    std::unique_ptr<CTessin> player = std::make_unique<CTessin>();
    CChannelRecorder recorder{*player};
};

QTemporaryDir* LiveIntake::s_media = nullptr;

TEST_F(LiveIntake, FilesPlayInRealTimeAsPackedI420)
{
    const struct {
        const char* file;
        unsigned width;
        unsigned height;
    } files[] = {{"h264.mp4", 320, 240}, {"hevc.mkv", 320, 240}, {"mjpeg.avi", 322, 242}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.file);
        CTessin filePlayer;
        CChannelRecorder pictures(filePlayer);
        CMediaSourceDescriptor source = FileSource(Media(file.file));
        const auto started = std::chrono::steady_clock::now();
        const int id = filePlayer.AddChannel(&source, &CChannelRecorder::OnPicture, &pictures);
        EXPECT_TRUE(WaitUntil([&] { return pictures.PictureCount() >= kEnoughPictures; }, 5s));
        // 50 frames of a 50 fps file take about a second when paced.
        EXPECT_GT(std::chrono::steady_clock::now() - started, 700ms);
        ExpectCleanPictures(pictures, file.width, file.height);
        EXPECT_EQ(filePlayer.getPortLastError(id), VCU_ERROR_OK);
        filePlayer.RemoveAllChannels();
    }
}

TEST_F(LiveIntake, CycledFileStartsAgainAtItsEnd)
{
    CMediaSourceDescriptor source = FileSource(Media("mjpeg.avi"));
    Play(source);
    // The file holds 100 frames.
    EXPECT_TRUE(WaitForPictures(110, 5s));
}

TEST_F(LiveIntake, BrokenFilesGiveAStateNeverACrash)
{
    QFile garbage(Path("garbage.mp4"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    for (int i = 0; i < 4096; ++i)
        garbage.putChar(static_cast<char>((i * 7919) % 251));
    garbage.close();
    QFile whole(Media("whole.mkv"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile truncated(Path("truncated.mkv"));
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    truncated.write(whole.read(whole.size() / 2));
    truncated.close();

    CMediaSourceDescriptor broken = FileSource(Path("garbage.mp4"));
    CMediaSourceDescriptor missing = FileSource(Path("absent.mp4"));
    CMediaSourceDescriptor cut = FileSource(Path("truncated.mkv"));
    const int brokenId = Play(broken);
    const int missingId = Play(missing);
    Play(cut);
    EXPECT_TRUE(WaitUntil([&] { return recorder.CountState(CTessin::kStateOpenFailed) == 2; }, 3s));
    EXPECT_EQ(player->getPortLastError(brokenId), VCU_ERROR_CHANNEL);
    EXPECT_EQ(player->getPortLastError(missingId), VCU_ERROR_CHANNEL);
    // The readable half plays, over and over.
    EXPECT_TRUE(WaitForPictures(60, 5s));
}

TEST_F(LiveIntake, HttpMultipartMjpegStream)
{
    const int port = FreeLocalPort();
    CServerProcess server;
    const QStringList arguments = QStringList{"-v", "error", "-re"} + TestPicture("320x240") +
                                  QStringList{"-c:v", "mjpeg", "-q:v", "5", "-f", "mpjpeg", "-listen", "1",
                                              QString("http://127.0.0.1:%1/x.mjpg").arg(port)};
    ASSERT_TRUE(server.Start("ffmpeg", arguments, false));
    CMediaSourceDescriptor source;
    source.address = QString("http://127.0.0.1:%1/x.mjpg").arg(port);
    source.vcuType = CMediaSourceDescriptor::kVcuTypeRtsp;
    const int id = Play(source);
    ASSERT_TRUE(WaitForPictures(kEnoughPictures, 6s));
    ExpectCleanPictures(320, 240);
    EXPECT_EQ(player->getPortLastError(id), VCU_ERROR_OK);
}

class LiveRtsp : public LiveIntake {
protected:
    void StartServer()
    {
        ASSERT_TRUE(server.Start("/usr/bin/python3",
                                 {MARQUELL_SOURCE_DIR "/intake/tests/rtsp_test_server.py", QString::number(port), "gate", "p@ss:w/rd"},
                                 true));
    }

    const int port = FreeLocalPort();
    CServerProcess server;
};

TEST_F(LiveRtsp, WrongPasswordGivesTheAuthenticationError)
{
    StartServer();
    CMediaSourceDescriptor source = RtspCamera(port, "gate", "wrong");
    const int id = Play(source);
    EXPECT_TRUE(WaitUntil([&] { return recorder.HasState(CTessin::kStateOpenFailed); }, 4s));
    EXPECT_EQ(player->getPortLastError(id), VCU_ERROR_AUTH);
    EXPECT_EQ(recorder.PictureCount(), 0);
}

TEST_F(LiveRtsp, UdpTransportDeliversPictures)
{
    StartServer();
    CMediaSourceDescriptor source = RtspCamera(port, "gate", "p@ss:w/rd");
    source.vcuOptions = "Transport=udp";
    Play(source);
    ASSERT_TRUE(WaitForPictures(kEnoughPictures, 6s));
    ExpectCleanPictures(320, 240);
}

TEST_F(LiveRtsp, StreamSurvivesTheServerGoingAwayAndComingBack)
{
    const QString logPath = Path("intake.log");
    ASSERT_TRUE(Kesto::log::SetLogFile(logPath.toStdString()));
    StartServer();
    CMediaSourceDescriptor source = RtspCamera(port, "gate", "p@ss:w/rd");
    const int id = Play(source);
    ASSERT_TRUE(WaitForPictures(kEnoughPictures, 6s));
    ExpectCleanPictures(320, 240);
    EXPECT_EQ(player->getPortLastError(id), VCU_ERROR_OK);

    server.Stop();
    const auto stopped = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitUntil([&] { return recorder.HasState(CTessin::kStateNoConnection); }, 7s));
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, 6500ms);
    EXPECT_EQ(player->getPortLastError(id), VCU_ERROR_CONNECTION);

    const int before = recorder.PictureCount();
    StartServer();
    EXPECT_TRUE(WaitForPictures(before + kEnoughPictures, 8s));
    EXPECT_EQ(recorder.States().back(), std::make_pair(id, int{CTessin::kStateFlagSet}));

    player.reset();
    Kesto::log::SetLogFile({});
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray lines = log.readAll();
    EXPECT_TRUE(lines.contains("127.0.0.1")) << "the log should name the source";
    EXPECT_FALSE(lines.contains("w/rd") || lines.contains("w%2Frd")) << lines.constData();
}

}  // namespace
