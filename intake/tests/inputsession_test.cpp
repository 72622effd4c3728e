// The FFmpeg input layer against a multipart MJPEG server on 127.0.0.1 whose stream holds one
// part far larger than any picture.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

extern "C" {
#include <libavcodec/packet.h>
#include <libavutil/dict.h>
}

#include "ffmpeg/ffmpegcaptureunit.h"
#include "ffmpeg/inputsession.h"
#include "testsupport.h"

namespace {

// Thirty pictures are sent before the oversized part and thirty after it.
constexpr int kPicturesBeforeTheHugePart = 30;

// Serves one connection: pictures, then one part of hugeBytes, then pictures again.
class CMultipartServer {
public:
    CMultipartServer(QByteArray picture, int64_t hugeBytes, bool withLength)
        : m_picture(std::move(picture)), m_hugeBytes(hugeBytes), m_withLength(withLength)
    {
        // Bound to a port the system picks; Url builds the address from it.
        m_listener = ListenOnLoopback(&m_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~CMultipartServer()
    {
        m_stop.store(true);
        m_thread.join();
        ::close(m_listener);
    }
    QByteArray Url() const { return "http://127.0.0.1:" + QByteArray::number(m_port) + "/x.mjpg"; }

private:
    void serve()
    {
        pollfd waiting{m_listener, POLLIN, 0};
        // Polls in 50 ms steps, so the destructor's stop flag ends the wait even if no client ever
        // connects.
        while (!m_stop.load() && ::poll(&waiting, 1, 50) <= 0) {
        }
        if (m_stop.load())
            return;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        char request[4096];
        (void)::recv(client, request, sizeof request, 0);
        bool open = send(client, "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace;boundary=frame\r\n\r\n");
        for (int i = 0; open && i < kPicturesBeforeTheHugePart; ++i)
            open = sendPart(client, m_picture);
        open = open && sendHugePart(client);
        for (int i = 0; open && i < kPicturesBeforeTheHugePart; ++i)
            open = sendPart(client, m_picture);
        ::close(client);
    }
    bool sendPart(int client, const QByteArray& body)
    {
        return send(client, "--frame\r\nContent-Type: image/jpeg\r\nContent-Length: " + QByteArray::number(body.size()) +
                                "\r\n\r\n" + body + "\r\n");
    }
    bool sendHugePart(int client)
    {
        QByteArray header = "--frame\r\nContent-Type: image/jpeg\r\n";
        if (m_withLength)
            header += "Content-Length: " + QByteArray::number(static_cast<qlonglong>(m_hugeBytes)) + "\r\n";
        // The body starts with the picture's first two bytes, so it begins like a JPEG, then grows
        // in 1 MiB chunks of filler.
        bool open = send(client, header + "\r\n" + m_picture.left(2));
        const QByteArray chunk(1 << 20, 'x');
        // Counting from 2 with hugeBytes = 8 MiB, eight chunks go out, about 8 MiB in all, twice
        // the reader's bound.
        for (int64_t sent = 2; open && sent < m_hugeBytes; sent += chunk.size())
            open = send(client, chunk);
        return open && send(client, "\r\n");
    }
    // Gives up when the reader has stopped reading for a while.
    bool send(int client, const QByteArray& bytes)
    {
        qsizetype done = 0;
        while (done < bytes.size() && !m_stop.load()) {
            pollfd writable{client, POLLOUT, 0};
            // Three seconds without room to write is taken to mean the reader has stopped, for
            // example after it refused the huge part.
            if (::poll(&writable, 1, 3000) <= 0)
                return false;
            // MSG_NOSIGNAL makes a closed peer produce an error return instead of SIGPIPE.
            const ssize_t sent = ::send(client, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            done += sent;
        }
        return done == bytes.size();
    }

    const QByteArray m_picture;
    const int64_t m_hugeBytes;
    const bool m_withLength;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

QByteArray JpegPicture()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("picture.jpg");
    EXPECT_EQ(QProcess::execute("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=64x48", "-frames:v", "1", path}), 0);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(InputSession, HugeMultipartPartIsCutOffAtTheBound)
{
    const QByteArray picture = JpegPicture();
    ASSERT_FALSE(picture.isEmpty());
    // The capture unit's bound is 32 MiB; a smaller one keeps the test quick on a loaded machine.
    constexpr int64_t kLimit = int64_t{4} << 20;
    // The bound used here must not exceed the capture unit's own.
    static_assert(kLimit <= CFfmpegCaptureUnit::kMaxHttpPacketBytes);
    for (const bool withLength : {true, false}) {
        SCOPED_TRACE(withLength ? "with Content-Length" : "without Content-Length");
        // The huge part is twice the bound; it is sent once with its length announced and once
        // without.
        CMultipartServer server(picture, kLimit * 2, withLength);
        const std::atomic<bool> running{false};
        CInputSession session(running);
        session.SetPacketByteLimit(kLimit);
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "http,tcp", 0);
        ASSERT_EQ(session.Open(server.Url().constData(), &options, 10000, true), 0);
        AVPacket* packet = av_packet_alloc();
        int pictures = 0;
        int largest = 0;
        int result = 0;
        while (pictures < 3 * kPicturesBeforeTheHugePart) {
            // The deadline is renewed before every read.
            session.SetDeadline(60000);
            result = session.ReadPacket(packet);
            if (result < 0)
                break;
            ++pictures;
            largest = std::max(largest, packet->size);
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
        // Probing keeps some pictures back and hands them out first.
        EXPECT_GT(pictures, 0);
        // At most the thirty pictures that precede the huge part: reading ends there, so no
        // picture after it is seen.
        EXPECT_LE(pictures, kPicturesBeforeTheHugePart);
        // No packet larger than one picture is handed out, so the huge part is never delivered,
        // not even cut short.
        EXPECT_EQ(largest, picture.size());
        EXPECT_LT(result, 0);
        EXPECT_TRUE(session.PacketTooLarge());
    }
}

}  // namespace
