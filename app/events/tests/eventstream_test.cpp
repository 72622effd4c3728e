// The event server against real TCP clients on 127.0.0.1.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "eventssource.h"
#include "logcapture.h"
#include "mainwidgetstub.h"
#include "slowsenders.h"
#include "streamclient.h"

namespace {

using namespace std::chrono_literals;
using Clients = std::vector<std::unique_ptr<CStreamClient>>;

// Starts an event server on a free loopback port and counts the clients it adds and drops through
// clientOp. It also offers helpers to connect clients, post numbered events and read frames back.
class StreamFixture : public ::testing::Test {
protected:
    // Each test gets its own free port, and a second Start in the same test reuses it.
    const uint16_t port = FindFreePort();
    CMainWidgetStub mainWidget;
    std::unique_ptr<CEventsSource> source;

    void Start(bool registerAtOnce)
    {
        // The third argument decides whether a connection is registered on accept or only after an
        // eight-byte request packet, as the tests with registerAtOnce false show.
        source = std::make_unique<CEventsSource>(true, port, registerAtOnce);
        QObject::connect(source.get(), &CEventsSource::onEventPosted, &mainWidget,
                         &CMainWidgetStub::slotEventTinyProcess, Qt::DirectConnection);
        // clientOp is connected directly, so the counters change in the server thread and are read
        // under the mutex from the test thread. Because the source is the context object, the
        // connection ends with it.
        QObject::connect(
            source.get(), &CEventsSource::clientOp, source.get(),
            [this](ulong, unsigned short, bool added) {
                std::lock_guard lock(m_opsMutex);
                // One expression increments whichever counter the added flag selects.
                ++(added ? m_added : m_dropped);
            },
            Qt::DirectConnection);
    }
    int Dropped() const
    {
        std::lock_guard lock(m_opsMutex);
        return m_dropped;
    }
    int Added() const
    {
        std::lock_guard lock(m_opsMutex);
        return m_added;
    }
    bool WaitForClients(int count) const
    {
        // Waits for an exact count, so a count that falls back also satisfies it.
        return WaitUntil([&] { return source->GetClientsCount() == count; }, 5s);
    }
    Clients Connect(int count, int receiveBuffer = 0)
    {
        Clients clients;
        for (int i = 0; i < count; ++i) {
            clients.push_back(std::make_unique<CStreamClient>(port, receiveBuffer));
            EXPECT_TRUE(clients.back()->IsConnected());
        }
        return clients;
    }
    void Post(int seq, qsizetype attachmentSize = 0)
    {
        CEvent event;
        event.SetValue("Class", "Status");
        event.SetValue("Seq", QString::number(seq));
        if (attachmentSize > 0) {
            event.SetValue("BinaryDataCount", "1");
            event.SetValue("BinaryData_1_Size", QString::number(attachmentSize));
            // Every attachment byte equals the sequence number cast to char; for example, seq 300
            // gives byte 44, and ExpectInOrder checks with the same cast.
            event.Attachment() = QByteArray(attachmentSize, static_cast<char>(seq));
        }
        // An assertion failure here returns only from Post, so the calling test keeps running.
        ASSERT_TRUE(source->PostEvent(&event));
    }
    void PostRange(int first, int count, qsizetype attachmentSize = 0)
    {
        for (int seq = first; seq < first + count; ++seq)
            Post(seq, attachmentSize);
    }
    // Every client reads at the same time, as real readers do.
    static std::vector<std::vector<ParsedFrame>> ReadAll(const Clients& clients, size_t count,
                                                         std::chrono::milliseconds timeout)
    {
        std::vector<std::future<std::vector<ParsedFrame>>> readers;
        for (const auto& client : clients)
            readers.push_back(std::async(std::launch::async, [&, c = client.get()] { return c->ReadFrames(count, timeout); }));
        std::vector<std::vector<ParsedFrame>> frames;
        for (auto& reader : readers)
            frames.push_back(reader.get());
        return frames;
    }
    // Frames carry the sequence numbers first, first + 1, ... and their announced attachments whole.
    static void ExpectInOrder(const std::vector<ParsedFrame>& frames, int first)
    {
        for (size_t i = 0; i < frames.size(); ++i) {
            const ParsedFrame& frame = frames[i];
            ASSERT_EQ(frame.Value("Seq"), std::to_string(first + static_cast<int>(i)));
            EXPECT_EQ(frame.Value("App"), "Marquell");
            EXPECT_FALSE(frame.Value("EventOriginationTimeStampMs").empty());
            const std::string size = frame.Value("BinaryData_1_Size");
            // A frame without a size key must carry no attachment.
            EXPECT_EQ(frame.attachment.size(), size.empty() ? 0u : std::stoul(size));
            // Every attachment byte must match the frame's position. An empty attachment passes
            // too, as find_first_not_of then gives npos.
            EXPECT_EQ(frame.attachment.find_first_not_of(static_cast<char>(first + static_cast<int>(i))),
                      std::string::npos);
        }
    }

private:
    // Mutable so that the const getters can lock it.
    mutable std::mutex m_opsMutex;
    int m_added = 0;
    int m_dropped = 0;
};

}  // namespace

TEST_F(StreamFixture, FourClientsReceiveEveryFrameInOrderAndAFifthIsClosed)
{
    Start(true);
    const Clients clients = Connect(4);
    ASSERT_TRUE(WaitForClients(4));
    CStreamClient fifth(port);
    // Every slot is taken, so the extra connection is closed and never counted as added.
    EXPECT_TRUE(fifth.WaitForClose(3s));

    constexpr int kEvents = 300;
    for (int seq = 0; seq < kEvents; ++seq) {
        // Every 25th event (0, 25, ..., 275) carries 60 KiB, twelve events in all.
        Post(seq, seq % 25 == 0 ? 60 * 1024 : 0);
        // An executable command after seq 100 must reach neither the clients nor the receiver. The
        // frames stay numbered 0 to 299, and the receiver counts exactly 300.
        if (seq == 100) {
            CEvent command;
            command.SetValue("EventProcessing", "executable");
            ASSERT_TRUE(source->PostEvent(&command));
        }
    }
    for (const auto& frames : ReadAll(clients, kEvents, 20s)) {
        ASSERT_EQ(frames.size(), static_cast<size_t>(kEvents));
        ExpectInOrder(frames, 0);
    }
    EXPECT_EQ(source->GetClientsCount(), 4);
    // The refused fifth connection was never added.
    EXPECT_EQ(Added(), 4);
    EXPECT_EQ(mainWidget.ReceivedCount(), static_cast<size_t>(kEvents));
}

TEST_F(StreamFixture, OversizedAttachmentArrivesDeclaredAbsent)
{
    Start(true);
    CStreamClient client(port);
    ASSERT_TRUE(WaitForClients(1));
    // 2 MiB is past the payload limit, so the frame arrives with no attachment, its size key
    // removed and its count set to zero.
    Post(0, 2 * 1024 * 1024);
    const std::vector<ParsedFrame> frames = client.ReadFrames(1, 5s);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Value("BinaryDataCount"), "0");
    EXPECT_TRUE(frames[0].Value("BinaryData_1_Size").empty());
    EXPECT_TRUE(frames[0].attachment.empty());
}

TEST_F(StreamFixture, StalledReaderIsDroppedWholeFramesOnlyAndDoesNotSlowTheOthers)
{
    Start(true);
    const Clients readers = Connect(3);
    CStreamClient stalled(port, 4096);
    ASSERT_TRUE(WaitForClients(4));

    // Events come in rounds the live readers can follow; the stalled reader falls further behind
    // each round until the server gives up on it.
    constexpr int kPerRound = 8;
    constexpr int kMaxRounds = 12;
    // Each round posts 8 MB. The loop ends at the first drop or after 12 rounds, which is 96 MB.
    constexpr qsizetype kAttachment = 1000 * 1000;
    int posted = 0;
    for (int round = 0; round < kMaxRounds && Dropped() == 0; ++round) {
        PostRange(posted, kPerRound, kAttachment);
        // The live readers must receive every round in full, so the stalled peer never holds them
        // back.
        for (const auto& frames : ReadAll(readers, kPerRound, 10s)) {
            ASSERT_EQ(frames.size(), static_cast<size_t>(kPerRound));
            ExpectInOrder(frames, posted);
        }
        posted += kPerRound;
    }
    ASSERT_EQ(Dropped(), 1);
    EXPECT_EQ(source->GetClientsCount(), 3);
    // The stalled reader was dropped only after more than the backlog limit had been posted.
    EXPECT_GT(static_cast<qsizetype>(posted) * kAttachment, CEventStreamClient::kMaxBacklogBytes);

    size_t leftover = 0;
    // After the drop, it reads whatever reached it until the close; leftover counts the bytes of
    // an incomplete trailing frame.
    const std::vector<ParsedFrame> frames = stalled.ReadToEnd(10s, &leftover);
    EXPECT_LT(frames.size(), static_cast<size_t>(posted));
    // Less than one frame's worth is left over, and the frames read must be complete and in order
    // from 0.
    EXPECT_LT(leftover, static_cast<size_t>(kAttachment + 1024));
    ExpectInOrder(frames, 0);
}

TEST_F(StreamFixture, AbruptResetMidStreamDropsTheClientWithoutSigpipe)
{
    Start(true);
    CStreamClient steady(port);
    CStreamClient aborting(port);
    ASSERT_TRUE(WaitForClients(2));

    // The steady client reads concurrently, so its socket does not fill during the 100 posts of
    // 100 KiB each.
    auto received = std::async(std::launch::async, [&] { return steady.ReadFrames(100, 20s); });
    PostRange(0, 50, 100 * 1024);
    EXPECT_EQ(aborting.ReadFrames(5, 5s).size(), 5u);
    // The server goes on sending to this socket, and the test process must survive those sends
    // without a SIGPIPE.
    aborting.Reset();
    PostRange(50, 50, 100 * 1024);

    const std::vector<ParsedFrame> frames = received.get();
    EXPECT_EQ(frames.size(), 100u);
    ExpectInOrder(frames, 0);
    // The drop may be reported after the posts have returned, hence the wait.
    EXPECT_TRUE(WaitUntil([&] { return Dropped() == 1; }, 5s));
    EXPECT_EQ(source->GetClientsCount(), 1);
}

TEST_F(StreamFixture, RequestPacketOfZeroSevenAndEightBytesInTwoSegments)
{
    // Registration waits for a request packet: silent sends nothing, seven sends 7 bytes, and
    // eight sends 8 bytes in two segments 300 ms apart.
    Start(false);
    CStreamClient silent(port);
    CStreamClient seven(port);
    CStreamClient eight(port);
    seven.Send("1234567");
    eight.Send("1234");
    std::this_thread::sleep_for(300ms);
    eight.Send("5678");

    // Only the eight-byte sender becomes a client; its two segments still count as one packet.
    ASSERT_TRUE(WaitForClients(1));
    // The silent and the short sender are closed without ever being added.
    EXPECT_TRUE(silent.WaitForClose(3s));
    EXPECT_TRUE(seven.WaitForClose(3s));
    Post(0);
    EXPECT_EQ(eight.ReadFrames(1, 5s).size(), 1u);
    EXPECT_EQ(Added(), 1);
}

TEST_F(StreamFixture, ConnectionStormLeavesTheThreadCountBounded)
{
    Start(false);
    CStreamClient first(port);  // the server is listening
    first.Send("request!");
    ASSERT_TRUE(WaitForClients(1));
    // The baseline is taken while the server is serving one client.
    const int threadsBefore = ThreadCount();

    std::vector<int> storm;
    for (int i = 0; i < 200; ++i) {
        // Non-blocking sockets make connect return at once, and none of these connections ever
        // sends a request packet.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        storm.push_back(fd);
    }
    int mostThreads = 0;
    // Samples the thread count 40 times over about 400 ms while the storm is pending.
    for (int sample = 0; sample < 40; ++sample) {
        mostThreads = std::max(mostThreads, ThreadCount());
        std::this_thread::sleep_for(10ms);
    }
    // Pending connections must add no threads and must not become clients.
    EXPECT_LE(mostThreads, threadsBefore);
    EXPECT_EQ(source->GetClientsCount(), 1);
    for (int fd : storm)
        ::close(fd);

    // After the storm closes, a new client is still admitted, and the first one still receives.
    CStreamClient late(port);
    late.Send("12345678");
    ASSERT_TRUE(WaitForClients(2));
    Post(0);
    EXPECT_EQ(late.ReadFrames(1, 5s).size(), 1u);
    EXPECT_EQ(first.ReadFrames(1, 5s).size(), 1u);
}

TEST_F(StreamFixture, DeletedWithClientsConnectedAndConnectionsWaiting)
{
    Start(false);
    Clients registered = Connect(2);
    for (const auto& client : registered)
        client->Send("12345678");
    ASSERT_TRUE(WaitForClients(2));
    const Clients waiting = Connect(3);
    // Twenty 50 KiB events may still be queued or in flight when the source is destroyed.
    PostRange(0, 20, 50 * 1024);
    source.reset();
    // Only the two registered clients report a drop; the three waiting connections were never
    // added, yet they are closed too.
    EXPECT_EQ(Dropped(), 2);
    for (const auto& client : registered)
        EXPECT_TRUE(client->WaitForClose(3s));
    for (const auto& client : waiting)
        EXPECT_TRUE(client->WaitForClose(3s));
}

TEST_F(StreamFixture, RestartsOnTheSamePortAtOnce)
{
    Start(true);
    {
        CStreamClient client(port);
        ASSERT_TRUE(WaitForClients(1));
        Post(0);
        ASSERT_EQ(client.ReadFrames(1, 5s).size(), 1u);
        source.reset();  // the server closes first: its side of the connection lingers in TIME_WAIT
    }
    // A new server on the same port must accept clients at once.
    Start(true);
    CStreamClient client(port, 0, 1s);
    ASSERT_TRUE(client.IsConnected());
    ASSERT_TRUE(WaitForClients(1));
    Post(1);
    const std::vector<ParsedFrame> frames = client.ReadFrames(1, 5s);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Value("Seq"), "1");
}

// An idle server sends nothing that would show a full close, so a newcomer frees the slot of a
// peer whose close was seen.
TEST_F(StreamFixture, ClientsThatClosedOnAnIdleServerGiveTheirSlotsToNewcomers)
{
    // Two more connect-and-close cycles than there are client slots, so the last connections get
    // in only if the slots of closed peers are freed.
    constexpr int kCycles = CEventStreamServer::kMaxClients + 2;
    for (const bool registerAtOnce : {true, false}) {
        SCOPED_TRACE(registerAtOnce ? "registered at once" : "after a request packet");
        Start(registerAtOnce);
        // The counters add up across both passes, so each pass counts from its own start.
        const int addedBefore = Added();
        const auto connect = [&](int count) {
            auto client = std::make_unique<CStreamClient>(port);
            if (!registerAtOnce)
                client->Send("12345678");
            // Each connection must be added, making count 1 to kCycles + 1 within this pass.
            EXPECT_TRUE(WaitUntil([&] { return Added() == addedBefore + count; }, 5s)) << "client " << count;
            return client;
        };
        for (int cycle = 1; cycle <= kCycles; ++cycle)
            connect(cycle).reset();
        const std::unique_ptr<CStreamClient> last = connect(kCycles + 1);
        // Freed slots keep the client count within the limit.
        EXPECT_LE(source->GetClientsCount(), CEventStreamServer::kMaxClients);
        Post(0);
        EXPECT_EQ(last->ReadFrames(1, 5s).size(), 1u);
        // Each pass ends with the server destroyed, so the next Start reuses the port.
        source.reset();
    }
}

// A peer that shut down its sending side still reads: it stays a client until a send fails.
TEST_F(StreamFixture, HalfClosedClientsReceiveEveryEvent)
{
    struct Case {
        const char* name;
        bool registerAtOnce;
        // Chooses whether the client shuts its sending side before being registered or only after
        // its first event arrives.
        bool halfCloseWhenRegistered;
    };
    const Case cases[] = {
        {"listening only, half-closed at once", true, false},
        {"listening only, half-closed later", true, true},
        {"request packet and half-close together", false, false},
        {"request packet, half-closed later", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.registerAtOnce);
        // Drop counts carry over between cases, so each case compares against its own starting
        // value.
        const int droppedBefore = Dropped();
        CStreamClient client(port);
        if (!c.registerAtOnce)
            client.Send("12345678");
        if (!c.halfCloseWhenRegistered)
            client.ShutdownSending();
        ASSERT_TRUE(WaitForClients(1));
        Post(0);
        const std::vector<ParsedFrame> first = client.ReadFrames(1, 5s);
        ASSERT_EQ(first.size(), 1u);
        if (c.halfCloseWhenRegistered)
            client.ShutdownSending();
        // Gives the server time to see the close before the next event.
        std::this_thread::sleep_for(300ms);
        PostRange(1, 3);
        const std::vector<ParsedFrame> rest = client.ReadFrames(3, 5s);
        ASSERT_EQ(rest.size(), 3u);
        ExpectInOrder(rest, 1);
        // A half-closed reader is never dropped while sends to it succeed.
        EXPECT_EQ(Dropped(), droppedBefore);
        EXPECT_EQ(source->GetClientsCount(), 1);
        source.reset();
    }
}

TEST_F(StreamFixture, OnlyPeersWhoseCloseWasSeenGiveWayAndTheEarliestFirst)
{
    Start(true);
    // Fills every slot with peers that all still send and read.
    Clients clients = Connect(CEventStreamServer::kMaxClients);
    ASSERT_TRUE(WaitForClients(CEventStreamServer::kMaxClients));
    CStreamClient refused(port);
    EXPECT_TRUE(refused.WaitForClose(3s)) << "no client has closed: a fifth is refused";

    // Client 2 half-closes before client 1.
    clients[2]->ShutdownSending();
    clients[1]->ShutdownSending();
    CStreamClient newcomer(port);
    // The newcomer is added once a single slot is freed, so exactly one peer is dropped.
    ASSERT_TRUE(WaitUntil([&] { return Added() == CEventStreamServer::kMaxClients + 1; }, 5s));
    EXPECT_EQ(Dropped(), 1);
    Post(0);
    EXPECT_EQ(newcomer.ReadFrames(1, 5s).size(), 1u);
    EXPECT_EQ(clients[2]->ReadFrames(1, 5s).size(), 1u) << "the later half-close keeps its slot";
    // Client 1 connected earlier than client 2, so it is the one that gives way, even though
    // client 2 closed first.
    EXPECT_TRUE(clients[1]->WaitForClose(3s)) << "the earlier registered peer gave way";
    // Client 0 never closed and keeps receiving.
    EXPECT_EQ(clients[0]->ReadFrames(1, 5s).size(), 1u);
}

// Slow senders may hold places in the waiting list, but never keep a real client out.
TEST_F(StreamFixture, SlowSendersCannotKeepAClientWithItsRequestPacketOut)
{
    Start(false);
    CStreamClient first(port);  // the server is listening
    first.Send("request!");
    ASSERT_TRUE(WaitForClients(1));
    // Twice as many slow senders as there are waiting places keep the waiting list under pressure.
    const CSlowSenders attack(port, 2 * CEventStreamServer::kMaxWaitingConnections, 400ms);
    // Places are freed and taken again many times over.
    ASSERT_TRUE(WaitUntil([&] { return attack.Reconnects() > 4 * CEventStreamServer::kMaxWaitingConnections; }, 10s));

    constexpr int kAttempts = 20;
    int admitted = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int before = Added();
        CStreamClient client(port);
        client.Send("request!");
        // An attempt counts as admitted if the client is added within 2 s of sending its packet.
        admitted += WaitUntil([&] { return Added() > before; }, 2s) ? 1 : 0;
    }
    // Up to two of the twenty attempts may miss.
    EXPECT_GE(admitted, kAttempts - 2);
    Post(0);
    EXPECT_EQ(first.ReadFrames(1, 5s).size(), 1u);
}

TEST_F(StreamFixture, APortOutsideTheTcpRangeListensNowhere)
{
    const CLogCapture log;
    // A value above 65535 whose low 16 bits equal the test's port. For port 40000 it is 105536, so
    // a narrowing conversion would listen on port 40000 itself.
    const unsigned wrapped = 65536u + port;
    for (const unsigned bad : {0u, wrapped, 0xFFFFFFFFu}) {
        SCOPED_TRACE(testing::Message() << "port " << bad);
        source = std::make_unique<CEventsSource>(true, bad, true);
        // No listen may start within a second for any of the bad values.
        EXPECT_FALSE(WaitUntil([&] { return log.Text().contains("start listen on port"); }, 1s));
        EXPECT_TRUE(log.Text().contains(QStringLiteral("EventsSource: port %1 is outside 1 to 65535").arg(bad)));
        const CStreamClient client(port, 0, 0ms);
        EXPECT_FALSE(client.IsConnected()) << "the port must not wrap";
        source.reset();
    }
}
