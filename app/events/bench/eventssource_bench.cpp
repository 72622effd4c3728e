// Events streamed to four loopback clients: events per second and bytes per second, every frame
// counted by every client (a run that loses one stops with an error).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "eventssource.h"

namespace {

using namespace std::chrono_literals;

// Four readers each receive every frame, and each timed iteration posts 10000 events.
constexpr int kClients = 4;
constexpr int kEventsPerIteration = 10000;

// Binding to port 0 lets the system pick an unused loopback port, read back with getsockname
// before the socket is closed.
uint16_t freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Reads frames until the server closes, counting whole frames and their bytes.
class CountingReader {
public:
    explicit CountingReader(uint16_t port)
    {
        // The 5 s receive timeout lets the reader thread end even when the stream stalls.
        const timeval timeout{5, 0};
        // Connection is retried up to 300 times, 10 ms apart, while the server starts listening;
        // each failed socket is closed.
        for (int attempt = 0; attempt < 300 && m_fd < 0; ++attempt) {
            m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(port);
            if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                ::close(m_fd);
                m_fd = -1;
                std::this_thread::sleep_for(10ms);
            }
        }
        m_thread = std::thread([this] { ReadUntilClosed(); });
    }
    ~CountingReader()
    {
        // Joining waits until recv reports close, error or timeout.
        m_thread.join();
        ::close(m_fd);
    }
    int64_t Frames() const { return m_frames.load(); }
    int64_t Bytes() const { return m_bytes.load(); }

private:
    void ReadUntilClosed()
    {
        std::vector<char> buffer(1 << 20);
        size_t filled = 0;
        for (;;) {
            const ssize_t received = ::recv(m_fd, buffer.data() + filled, buffer.size() - filled, 0);
            if (received <= 0)
                return;
            filled += static_cast<size_t>(received);
            size_t offset = 0;
            // Each frame has an 8-byte header whose bytes 4 to 7 hold the little-endian payload
            // length: a length of 300 makes a 308-byte frame.
            while (filled - offset >= 8) {
                int32_t length = 0;
                std::memcpy(&length, buffer.data() + offset + 4, sizeof length);
                const size_t frameSize = 8 + static_cast<size_t>(le32toh(static_cast<uint32_t>(length)));
                // The buffer grows to hold a frame larger than 1 MiB; the loop then waits for its
                // remaining bytes.
                if (frameSize > buffer.size())
                    buffer.resize(frameSize);
                if (filled - offset < frameSize)
                    break;
                offset += frameSize;
                m_bytes += static_cast<int64_t>(frameSize);
                ++m_frames;
            }
            // A partial frame is moved to the front, and the next recv appends to it.
            std::memmove(buffer.data(), buffer.data() + offset, filled - offset);
            filled -= offset;
        }
    }

    int m_fd = -1;
    // Atomics, because the benchmark thread reads these counts while the reader thread adds to
    // them.
    std::atomic<int64_t> m_frames{0};
    std::atomic<int64_t> m_bytes{0};
    std::thread m_thread;
};

CEvent benchmarkEvent(int64_t attachmentSize)
{
    CEvent event;
    event.SetValue("Class", "Status");
    event.SetValue("Type", "DARavedov.LPR");
    event.SetValue("State", "Detected");
    event.SetValue("Text", "A123BC77");
    event.SetValue("ZoneIndex", "0");
    event.SetValue("Confidence", "97");
    event.SetValue("Rect", "812,440,1010,492");
    event.SetValue("Country", "RUS");
    event.SetValue("Direction", "In");
    // With a nonzero size the event carries one binary attachment of that many bytes, declared by
    // the BinaryData keys.
    if (attachmentSize > 0) {
        event.SetValue("BinaryDataCount", "1");
        event.SetValue("BinaryData_1_Size", QString::number(attachmentSize));
        event.Attachment() = QByteArray(attachmentSize, 'J');
    }
    return event;
}

bool AllReceived(const std::vector<std::unique_ptr<CountingReader>>& readers, int64_t frames)
{
    // One 30 s deadline covers all readers together, polled every 20 µs.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    for (const auto& reader : readers) {
        while (reader->Frames() < frames) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(20us);
        }
    }
    return true;
}

void BM_StreamToFourClients(benchmark::State& state)
{
    const uint16_t port = freePort();
    auto source = std::make_unique<CEventsSource>(true, port, true);
    std::vector<std::unique_ptr<CountingReader>> readers;
    for (int i = 0; i < kClients; ++i)
        readers.push_back(std::make_unique<CountingReader>(port));
    // Posting starts only after the source reports all four clients, so none misses early frames.
    while (source->GetClientsCount() < kClients)
        std::this_thread::sleep_for(1ms);

    CEvent event = benchmarkEvent(state.range(0));
    int64_t posted = 0;
    // Each iteration waits until every reader has counted all frames posted so far, so the timing
    // includes delivery.
    for (auto _ : state) {
        for (int i = 0; i < kEventsPerIteration; ++i) {
            // A full queue refuses the post: wait for room, so that nothing is lost.
            while (!source->PostEvent(&event))
                std::this_thread::sleep_for(20us);
        }
        posted += kEventsPerIteration;
        if (!AllReceived(readers, posted)) {
            state.SkipWithError("a client lost frames");
            break;
        }
    }
    int64_t bytes = 0;
    for (const auto& reader : readers)
        bytes += reader->Bytes();
    state.SetItemsProcessed(posted);
    state.SetBytesProcessed(bytes);
    // Average bytes per delivered frame: total bytes over posted events times four clients.
    state.counters["frame_bytes"] = static_cast<double>(bytes) / static_cast<double>(posted * kClients);
    // The source goes first; each reader's join then ends when recv returns, within its 5 s
    // timeout at the latest.
    source.reset();
    readers.clear();
}
// Runs without an attachment and with a 100 KiB one, in real time, because the work happens on
// other threads.
BENCHMARK(BM_StreamToFourClients)->Arg(0)->Arg(100 * 1024)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
