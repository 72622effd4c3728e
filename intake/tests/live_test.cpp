// The intake against real sources on 127.0.0.1: generated files, an HTTP multipart MJPEG stream
// from ffmpeg and an RTSP server, each started and stopped by the test itself.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>
#include <vector>

#include "clock.h"
#include "ctessin.h"
#include "log.h"
#include "mediasourcedescriptor.h"
#include "testsupport.h"

using namespace std::chrono_literals;

namespace {

// Fifty pictures, about one second of the 50 fps test sources.
constexpr int kEnoughPictures = 50;

int FreeLocalPort()
{
    QTcpServer probe;
    // Port 0 lets the system choose; the port number is returned after the probe closes, leaving
    // it for a server to bind.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool RunFfmpeg(const QStringList& arguments)
{
    // Quiet output that overwrites existing files; true only when ffmpeg exits with 0.
    return QProcess::execute(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + arguments) == 0;
}

// Two seconds of a 50 fps pattern, which is 100 frames, at the given size.
QStringList TestPicture(const char* size) { return {"-f", "lavfi", "-i", QString("testsrc2=size=%1:rate=50").arg(size), "-t", "2"}; }

// A server process the test owns; it is killed and reaped when the object goes.
class CServerProcess {
public:
    ~CServerProcess() { Stop(); }
    bool Start(const QString& program, const QStringList& arguments, bool waitForReadyLine)
    {
        m_process = std::make_unique<QProcess>();
        // Forwarding the error channel keeps the server's messages on the test's stderr and leaves
        // stdout for the ready line.
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process->start(program, arguments);
        if (!m_process->waitForStarted(3000))
            return false;
        if (!waitForReadyLine)
            return true;
        // GStreamer's first start on a busy machine takes a while.
        while (!m_process->canReadLine()) {
            if (!m_process->waitForReadyRead(15000))
                return false;
        }
        // The server counts as started only when its first line, once trimmed, is ready.
        return m_process->readLine().trimmed() == "ready";
    }
    // Freezes the server with its connections open, as a hung camera does, or lets it go on.
    void Freeze(bool frozen) const { ::kill(static_cast<pid_t>(m_process->processId()), frozen ? SIGSTOP : SIGCONT); }
    // A second call does nothing, because the process is reset after it is killed and reaped.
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

// Answers every connection on 127.0.0.1 with endless text lines that never end a reply.
class CGarbageServer {
public:
    CGarbageServer()
    {
        m_listener = ListenOnLoopback(&m_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~CGarbageServer()
    {
        m_stop.store(true);
        m_thread.join();
        ::close(m_listener);
    }
    int Port() const { return m_port; }

private:
    void serve()
    {
        while (!m_stop.load()) {
            pollfd waiting{m_listener, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            // Header-like lines with no blank line after them, so a reply never completes.
            static const char kLine[] = "X-Noise: 0123456789abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmn\r\n";
            bool open = true;
            while (open && !m_stop.load()) {
                pollfd writable{client, POLLOUT, 0};
                // Sends never block: EAGAIN keeps the connection, any other failure drops it, and
                // the loop then accepts the next client.
                if (::poll(&writable, 1, 50) > 0)
                    open = ::send(client, kLine, sizeof kLine - 1, MSG_NOSIGNAL | MSG_DONTWAIT) > 0 || errno == EAGAIN;
            }
            ::close(client);
        }
    }

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

class LiveIntake : public ::testing::Test {
protected:
    // One temporary folder serves the whole suite, so generated media is shared between tests.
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
        // An existing file is reused; an unknown name returns a path that was never created.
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

    // recorder is declared after player and would otherwise be destroyed first; resetting player
    // here lets its closing states still reach the recorder.
    ~LiveIntake() override { player.reset(); }

    int Play(CMediaSourceDescriptor& source) { return player->AddChannel(&source, &CChannelRecorder::OnPicture, &recorder); }

    static CMediaSourceDescriptor FileSource(const QString& path)
    {
        CMediaSourceDescriptor source;
        source.address = path;
        source.vcuType = CMediaSourceDescriptor::kVcuTypeFile;
        // Cycled makes the file start again at its end; tests that clear this option play the file
        // once.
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
        // Checks that no picture had the wrong size, that time stamps never went backwards, and
        // that the pictures have the expected size.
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
        // A separate player per file, so each file's states are counted on their own.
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
        // Pictures arrive and none is lost: the channel is sound, never "unstable".
        EXPECT_EQ(pictures.CountState(CTessin::kStateFlagSet), 0);
        EXPECT_EQ(pictures.CountState(CTessin::kStateFlagClear), 1);
        filePlayer.RemoveAllChannels();
    }
}

TEST_F(LiveIntake, CycledFileStartsAgainAtItsEnd)
{
    CMediaSourceDescriptor source = FileSource(Media("mjpeg.avi"));
    // The file has 100 frames, so 110 pictures need at least one pass past its end.
    Play(source);
    // The file holds 100 frames.
    EXPECT_TRUE(WaitForPictures(110, 5s));
}

TEST_F(LiveIntake, CycledShortFilesAndRawStreamsPlayAtTheirFrameRate)
{
    const struct {
        const char* name;
        int pictures;
        QStringList encoding;
    } files[] = {
        {"one.avi", 1, {"-c:v", "mjpeg", "-q:v", "5"}},
        {"one.mp4", 1, {"-c:v", "libx264", "-pix_fmt", "yuv420p"}},
        {"two.mp4", 2, {"-c:v", "libx264", "-pix_fmt", "yuv420p"}},
        // Annex B without a container: no time stamps at all.
        {"raw.264", 25, {"-c:v", "libx264", "-bf", "0", "-pix_fmt", "yuv420p"}},
        {"raw.265", 25, {"-c:v", "libx265", "-x265-params", "log-level=error"}},
    };
    const QString logPath = Path("cycled.log");
    // Logging goes to a file so the opens can be counted at the end.
    ASSERT_TRUE(Kesto::log::SetLogFile(logPath.toStdString()));
    std::vector<std::unique_ptr<CTessin>> players;
    std::vector<std::unique_ptr<CChannelRecorder>> recorders;
    std::vector<CMediaSourceDescriptor> sources;
    // The reserve keeps sources from reallocating, because each channel holds the address of its
    // descriptor.
    sources.reserve(std::size(files));
    for (const auto& file : files) {
        const QString path = Path(file.name);
        const QStringList picture{"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25", "-frames:v", QString::number(file.pictures)};
        ASSERT_TRUE(RunFfmpeg(picture + file.encoding + QStringList{path})) << file.name;
        players.push_back(std::make_unique<CTessin>());
        recorders.push_back(std::make_unique<CChannelRecorder>(*players.back()));
        sources.push_back(FileSource(path));
        players.back()->AddChannel(&sources.back(), &CChannelRecorder::OnPicture, recorders.back().get());
    }
    for (const auto& pictures : recorders)
        ASSERT_TRUE(WaitUntil([&] { return pictures->PictureCount() > 0; }, 10s));
    std::vector<int> before;
    for (const auto& pictures : recorders)
        before.push_back(pictures->PictureCount());
    const auto started = std::chrono::steady_clock::now();
    // The rate is measured only over a 3 s window after every player has started, which leaves
    // start-up out.
    std::this_thread::sleep_for(3s);
    std::vector<int> after;
    for (const auto& pictures : recorders)
        after.push_back(pictures->PictureCount());
    const std::chrono::duration<double> window = std::chrono::steady_clock::now() - started;
    for (size_t i = 0; i < recorders.size(); ++i) {
        SCOPED_TRACE(files[i].name);
        // 25 pictures a second; a spinning loop gives hundreds, two pictures paced as one pass 40.
        const double perSecond = (after[i] - before[i]) / window.count();
        EXPECT_GT(perSecond, 3.0);
        EXPECT_LT(perSecond, 37.5);
        // At most one queue-full episode per file.
        EXPECT_LE(recorders[i]->CountState(CTessin::kStateQueueFull), 1);
    }
    // All players are stopped before the log file is closed and read.
    players.clear();
    Kesto::log::SetLogFile({});
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Each file is opened once, not once per pass.
    EXPECT_EQ(log.readAll().count("Capture unit opened"), static_cast<qsizetype>(std::size(files)));
}

TEST_F(LiveIntake, BrokenFilesGiveAStateNeverACrash)
{
    QFile garbage(Path("garbage.mp4"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // 4096 bytes from an arithmetic pattern, not a readable media file.
    for (int i = 0; i < 4096; ++i)
        garbage.putChar(static_cast<char>((i * 7919) % 251));
    garbage.close();
    QFile whole(Media("whole.mkv"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile truncated(Path("truncated.mkv"));
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    // whole.mkv holds 100 frames, so its first half holds about 50; the 60 pictures waited for
    // below need it to cycle.
    truncated.write(whole.read(whole.size() / 2));
    truncated.close();

    CMediaSourceDescriptor broken = FileSource(Path("garbage.mp4"));
    CMediaSourceDescriptor missing = FileSource(Path("absent.mp4"));
    CMediaSourceDescriptor cut = FileSource(Path("truncated.mkv"));
    const int brokenId = Play(broken);
    const int missingId = Play(missing);
    Play(cut);
    // Only the garbage file and the missing file fail to open; the cut file opens.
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
    // No ready line is waited for from ffmpeg.
    ASSERT_TRUE(server.Start("ffmpeg", arguments, false));
    CMediaSourceDescriptor source;
    source.address = QString("http://127.0.0.1:%1/x.mjpg").arg(port);
    // The RTSP unit type also takes an HTTP address.
    source.vcuType = CMediaSourceDescriptor::kVcuTypeRtsp;
    const int id = Play(source);
    ASSERT_TRUE(WaitForPictures(kEnoughPictures, 6s));
    ExpectCleanPictures(320, 240);
    EXPECT_EQ(player->getPortLastError(id), VCU_ERROR_OK);
}

TEST_F(LiveIntake, EveryPictureOfAFileArrivesUpToItsLast)
{
    // Both files hold 100 frames; B-frames and reordering hold the last ones back until the end.
    for (const char* file : {"h264.mp4", "hevc.mkv"}) {
        SCOPED_TRACE(file);
        CTessin filePlayer;
        CChannelRecorder pictures(filePlayer);
        CMediaSourceDescriptor source = FileSource(Media(file));
        // Without Cycled the file plays once, so exactly 100 pictures shows that none was lost and
        // none repeated.
        source.vcuOptions.clear();
        filePlayer.AddChannel(&source, &CChannelRecorder::OnPicture, &pictures);
        EXPECT_TRUE(WaitUntil([&] { return pictures.PictureCount() >= 100; }, 6s)) << pictures.PictureCount();
        EXPECT_EQ(pictures.PictureCount(), 100);
        filePlayer.RemoveAllChannels();
    }
}

TEST_F(LiveIntake, CycledFileWithoutFramesFailsOnceAndRetriesEverySecond)
{
    // ftyp and moov only: every sample the header lists lies beyond the end of the file.
    QFile whole(Media("h264.mp4"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // +faststart puts moov ahead of mdat, so cutting just before mdat keeps a complete header.
    ASSERT_TRUE(RunFfmpeg({"-i", whole.fileName(), "-c", "copy", "-movflags", "+faststart", Path("faststart.mp4")}));
    QFile faststart(Path("faststart.mp4"));
    ASSERT_TRUE(faststart.open(QIODevice::ReadOnly));
    const QByteArray bytes = faststart.readAll();
    // The four-byte box size comes before the mdat type, so the cut starts 4 bytes earlier.
    const qsizetype samples = bytes.indexOf("mdat") - 4;
    // moov must lie before the cut.
    ASSERT_GT(samples, bytes.indexOf("moov"));
    QFile header(Path("header-only.mp4"));
    ASSERT_TRUE(header.open(QIODevice::WriteOnly));
    header.write(bytes.left(samples));
    header.close();

    const QString logPath = Path("empty.log");
    ASSERT_TRUE(Kesto::log::SetLogFile(logPath.toStdString()));
    CMediaSourceDescriptor source = FileSource(header.fileName());
    const int id = Play(source);
    EXPECT_TRUE(WaitUntil([&] { return recorder.HasState(CTessin::kStateOpenFailed); }, 3s));
    // Two more retries go by without a second report.
    std::this_thread::sleep_for(2500ms);
    EXPECT_EQ(recorder.CountState(CTessin::kStateOpenFailed), 1);
    EXPECT_EQ(player->getPortLastError(id), VCU_ERROR_CHANNEL);
    EXPECT_EQ(recorder.PictureCount(), 0);

    // Destroying the player ends the retries before the log is read.
    player.reset();
    Kesto::log::SetLogFile({});
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Fewer than 20 lines over about 3.5 s of retrying every second.
    EXPECT_LT(log.readAll().count('\n'), 20);
}

TEST_F(LiveIntake, GapInTheTimeStampsDoesNotFreezeTheFile)
{
    // Two one-second parts of a transport stream, the second stamped ten minutes later.
    const QStringList part = TestPicture("320x240") + QStringList{"-t", "1", "-c:v", "libx264", "-bf", "0", "-f", "mpegts"};
    ASSERT_TRUE(RunFfmpeg(part + QStringList{Path("first.ts")}));
    ASSERT_TRUE(RunFfmpeg(part + QStringList{"-output_ts_offset", "600", Path("second.ts")}));
    QFile gap(Path("gap.ts"));
    ASSERT_TRUE(gap.open(QIODevice::WriteOnly));
    // Transport stream packets can be appended byte for byte to form one stream.
    for (const char* name : {"first.ts", "second.ts"}) {
        QFile piece(Path(name));
        ASSERT_TRUE(piece.open(QIODevice::ReadOnly));
        gap.write(piece.readAll());
    }
    gap.close();

    CMediaSourceDescriptor source = FileSource(gap.fileName());
    // The file plays once, so the gap is crossed a single time.
    source.vcuOptions.clear();
    Play(source);
    // 100 pictures of 50 fps take two seconds; the jump must not add ten minutes.
    EXPECT_TRUE(WaitForPictures(95, 6s)) << recorder.PictureCount();
}

TEST_F(LiveIntake, GarbageRtspReplyIsGivenUpBeforeTheOpenDeadline)
{
    CGarbageServer server;
    ASSERT_NE(server.Port(), 0);
    CMediaSourceDescriptor source;
    source.address = QString("rtsp://127.0.0.1:%1/0").arg(server.Port());
    source.vcuType = CMediaSourceDescriptor::kVcuTypeRtsp;
    const int id = Play(source);
    // The open deadline is five seconds; a reply that never ends is dropped long before.
    EXPECT_TRUE(WaitUntil([&] { return recorder.HasState(CTessin::kStateOpenFailed); }, 3s));
    EXPECT_EQ(player->getPortLastError(id), VCU_ERROR_CHANNEL);
    player.reset();
}

class LiveRtsp : public LiveIntake {
protected:
    void StartServer()
    {
        // The script receives the port, login and password, and the test waits until it prints its
        // ready line.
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
    // A refused login shows as a failed open with the authentication error, and no picture
    // arrives.
    EXPECT_TRUE(WaitUntil([&] { return recorder.HasState(CTessin::kStateOpenFailed); }, 4s));
    EXPECT_EQ(player->getPortLastError(id), VCU_ERROR_AUTH);
    EXPECT_EQ(recorder.PictureCount(), 0);
}

TEST_F(LiveRtsp, UdpTransportDeliversPictures)
{
    StartServer();
    CMediaSourceDescriptor source = RtspCamera(port, "gate", "p@ss:w/rd");
    // Asks the channel to carry the stream over UDP.
    source.vcuOptions = "Transport=udp";
    Play(source);
    ASSERT_TRUE(WaitForPictures(kEnoughPictures, 6s));
    ExpectCleanPictures(320, 240);
}

TEST_F(LiveRtsp, HungServerIsLostAtTheReadDeadline)
{
    StartServer();
    CMediaSourceDescriptor source = RtspCamera(port, "gate", "p@ss:w/rd");
    const int id = Play(source);
    ASSERT_TRUE(WaitForPictures(kEnoughPictures, 6s));

    // SIGSTOP keeps the sockets open, so only the read deadline can notice the loss.
    server.Freeze(true);
    // A wall-clock stamp to compare with the pictures' own stamps below.
    const uint64_t frozenAtMs = GetCurrentTimestampMs();
    const auto frozen = std::chrono::steady_clock::now();
    EXPECT_TRUE(WaitUntil([&] { return player->getPortLastError(id) == VCU_ERROR_CONNECTION; }, 9s));
    // Lost at the five-second read deadline, not at the second one.
    EXPECT_LT(std::chrono::steady_clock::now() - frozen, 7s);
    // No picture held inside FFmpeg comes out as if it were new.
    EXPECT_LT(recorder.Seen().lastStampMs, frozenAtMs + 1000);
    player.reset();
    // The server is resumed only after the player is gone.
    server.Freeze(false);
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
    // Losing the server must give no connection within 6.5 s of stopping it.
    ASSERT_TRUE(WaitUntil([&] { return recorder.HasState(CTessin::kStateNoConnection); }, 7s));
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, 6500ms);
    EXPECT_EQ(player->getPortLastError(id), VCU_ERROR_CONNECTION);

    const int before = recorder.PictureCount();
    // The same port again, so the channel reconnects to the address it already has.
    StartServer();
    EXPECT_TRUE(WaitForPictures(before + kEnoughPictures, 8s));
    // Reconnection ends with the flag cleared, and the flag was never set along the way.
    EXPECT_EQ(recorder.States().back(), std::make_pair(id, int{CTessin::kStateFlagClear}));
    EXPECT_EQ(recorder.CountState(CTessin::kStateFlagSet), 0);

    player.reset();
    Kesto::log::SetLogFile({});
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray lines = log.readAll();
    EXPECT_TRUE(lines.contains("127.0.0.1")) << "the log should name the source";
    // The log must hold the password neither raw nor percent-encoded.
    EXPECT_FALSE(lines.contains("w/rd") || lines.contains("w%2Frd")) << lines.constData();
}

}  // namespace
