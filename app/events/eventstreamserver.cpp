/*
 * Runs the listening socket and all connections on the serving thread through one poll per round.
 * WaitAndService builds the poll set in a fixed order: wake descriptor, listener, registered
 * clients, then connections waiting for a request packet. It then serves them in that order,
 * expires late waiters and accepts last, so the saved indices still match the vectors. Accepted
 * connections go straight into m_clients or first into m_waiting. A client leaves m_clients only
 * through DropClient, which lowers m_clientsCount and reports the removal through m_clientOp.
 */
#include "eventstreamserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

#include "log.h"

namespace {

using Kesto::log::kError;
using Kesto::log::kInfo;
using Kesto::log::kLifeCycle;

// How long a failed listen or accept rests before the next try.
constexpr std::chrono::milliseconds kRetryInterval{250};
// Bounds the time a connection storm can hold the server thread in one wake.
constexpr int kMaxAcceptsPerWake = 16;
// A backlog this large goes out at once instead of waiting for the end of the run of events.
constexpr qsizetype kEagerSendBytes = 64 * 1024;

bool setIntOption(int fd, int level, int option, int value)
{
    return ::setsockopt(fd, level, option, &value, sizeof value) == 0;
}

bool isBroken(short revents) { return (revents & (POLLERR | POLLHUP | POLLNVAL)) != 0; }
bool isClosedByPeer(short revents) { return (revents & POLLRDHUP) != 0; }

}  // namespace

CEventStreamServer::CEventStreamServer(unsigned port, bool registerAtOnce, ClientOp clientOp)
    : m_port(port), m_registerAtOnce(registerAtOnce), m_clientOp(std::move(clientOp))
{
    // With a port outside 1 to 65535, EnsureListening never tries to open a socket.
    if (!IsListenPort(port))
        Log(kError, "EventsSource: port %u is outside 1 to 65535, the server does not listen", port);
}

void CEventStreamServer::EnsureListening()
{
    const auto now = std::chrono::steady_clock::now();
    // m_nextListenAttempt starts at the clock's epoch, so the first call tries at once; later
    // failures retry at most every kRetryInterval.
    if (m_listener.IsOpen() || now < m_nextListenAttempt || !IsListenPort(m_port))
        return;
    m_nextListenAttempt = now + kRetryInterval;
    OpenListener();
}

void CEventStreamServer::OpenListener()
{
    CFileDescriptor listener(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!listener.IsOpen()) {
        Log(kError, "EventsSource: Socket creation failed! LastWsaError: %d", errno);
        return;
    }
    // A restart on the same port must not wait for the old connections' TIME_WAIT.
    if (!setIntOption(listener.Get(), SOL_SOCKET, SO_REUSEADDR, 1))
        Log(kError, "EventsSource: Unable to set address reuse! LastWsaError: %d", errno);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // INADDR_ANY takes connections on every local interface.
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(static_cast<uint16_t>(m_port));
    if (::bind(listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        Log(kError, "EventsSource: Unable to bind socket! LastWsaError: %d", errno);
        return;
    }
    Log(kInfo, "EventsSource: Socket binded.");
    if (::listen(listener.Get(), kListenBacklog) != 0) {
        Log(kError, "EventsSource: Unable to listen socket! LastWsaError: %d", errno);
        return;
    }
    Log(kInfo, "EventsSource: Socket listen.");
    // The descriptor is kept only once listen succeeds, so IsOpen means a listening socket and a
    // failed step is retried by EnsureListening.
    m_listener = std::move(listener);
    SetListenerOptions();
    Log(kInfo, "EventsSource: socket: %d, start listen on port %d", m_listener.Get(), static_cast<int>(m_port));
}

void CEventStreamServer::SetListenerOptions()
{
    // Created non-blocking; accepted sockets are made non-blocking by accept4.
    Log(kLifeCycle, "EventsSource: Nonblocking mode was set.");
    // Accepted connections inherit keep-alive from the listening socket.
    if (setIntOption(m_listener.Get(), SOL_SOCKET, SO_KEEPALIVE, 1))
        Log(kLifeCycle, "EventsSource: KeepAlive mode was set.");
    else
        Log(kError, "EventsSource: Unable to set KeepAlive mode! LastWsaError: %d", errno);
}

int CEventStreamServer::WaitTimeoutMs(std::chrono::milliseconds roundTimeout) const
{
    auto timeout = roundTimeout;
    const auto now = std::chrono::steady_clock::now();
    for (const ClientPtr& waiting : m_waiting) {
        // Rounding up keeps poll from waking just before a deadline. Example: round 250 ms, a
        // deadline 40.3 ms away gives 41. A passed deadline gives 0, so poll returns at once and
        // ExpireWaiting drops the connection.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(waiting->RequestDeadline() - now);
        timeout = std::clamp(left, std::chrono::milliseconds{0}, timeout);
    }
    return static_cast<int>(timeout.count());
}

void CEventStreamServer::WaitAndService(int wakeFd, std::chrono::milliseconds timeout)
{
    std::vector<pollfd> polled;
    polled.reserve(2 + m_clients.size() + m_waiting.size());
    polled.push_back({wakeFd, POLLIN, 0});
    // poll ignores a negative descriptor: a closed or resting listener.
    const bool acceptNow = std::chrono::steady_clock::now() >= m_acceptPausedUntil;
    // While accepting rests after an error, the listener is left out so its still-readable queue
    // does not end every poll at once.
    polled.push_back({acceptNow ? m_listener.Get() : -1, POLLIN, 0});
    const size_t firstClient = polled.size();
    for (const ClientPtr& client : m_clients) {
        // A close already seen stays signalled: asking again would wake every round.
        const short events = static_cast<short>((client->PeerClosed() ? 0 : POLLRDHUP) |
                                                (client->WantsInput() ? POLLIN : 0) |
                                                (client->HasPendingOutput() ? POLLOUT : 0));
        // POLLERR and POLLHUP are reported even when events is 0, so a client with nothing asked
        // is still seen breaking.
        polled.push_back({client->Socket(), events, 0});
    }
    const size_t firstWaiting = polled.size();
    for (const ClientPtr& waiting : m_waiting)
        polled.push_back({waiting->Socket(), POLLIN, 0});

    // A failed poll serves nothing this round; the caller simply loops.
    if (::poll(polled.data(), polled.size(), WaitTimeoutMs(timeout)) < 0) {
        if (errno != EINTR)
            Log(kError, "EventsSource: poll() failed! errno: %d", errno);
        return;
    }
    // Clients are served before anything changes m_clients, since polled entries are matched to
    // them by position. Accepting comes last for the same reason.
    ServeClients(polled, firstClient);
    ServeWaiting(polled, firstWaiting);
    ExpireWaiting();
    // An entry given as -1 reports no events, so a closed or resting listener is never accepted
    // from.
    if (polled[1].revents & POLLIN)
        AcceptConnections();
}

void CEventStreamServer::ServeClients(const std::vector<pollfd>& polled, size_t first)
{
    size_t index = first;
    KeepClientsIf([&](CEventStreamClient& client) {
        // The index advances for every client, dropped or kept, since erase_if visits them in
        // order.
        const short revents = polled[index++].revents;
        const bool closedBefore = client.PeerClosed();
        bool alive = !isBroken(revents);
        if (alive && (revents & POLLIN))
            alive = client.DiscardInput();
        if (alive && (revents & POLLOUT))
            alive = client.Flush();
        // A close is noted even for a client being dropped, so that it is logged only once, when
        // first seen.
        if (isClosedByPeer(revents))
            client.NotePeerClosed();
        if (alive && !closedBefore && client.PeerClosed())
            Log(kInfo, "EventsSource: socket %d, the peer closed its side; it is served until a send fails",
                client.Socket());
        return alive;
    });
}

void CEventStreamServer::ServeWaiting(const std::vector<pollfd>& polled, size_t first)
{
    std::vector<ClientPtr> complete;
    size_t index = first;
    std::erase_if(m_waiting, [&](ClientPtr& waiting) {
        const short revents = polled[index++].revents;
        if (revents == 0)
            return false;
        // A broken socket fails without a read. Otherwise ReadRequest counts new bytes, and
        // Waiting keeps the connection for a later round.
        const auto state = isBroken(revents) ? CEventStreamClient::RequestState::Failed : waiting->ReadRequest();
        if (state == CEventStreamClient::RequestState::Waiting)
            return false;
        if (state == CEventStreamClient::RequestState::Complete)
            complete.push_back(std::move(waiting));
        else
            Log(kError, "_WaitThread: EventsSource: Received data to small: %d! SOCKET: %d, WSA error: %d",
                static_cast<int>(waiting->RequestBytes()), waiting->Socket(), errno);
        return true;
    });
    for (ClientPtr& client : complete) {
        // Reads what followed the packet. A connection that breaks here is closed without
        // registering, so no clientOp is reported.
        if (!client->DiscardInput())
            continue;
        // Nothing more is read from a client that has shown its request packet.
        client->StopReading();
        Register(std::move(client));
    }
}

void CEventStreamServer::ExpireWaiting()
{
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(m_waiting, [&](const ClientPtr& waiting) {
        // Deadlines are set once in Admit, kRequestWait after the accept.
        if (now < waiting->RequestDeadline())
            return false;
        Log(kError, "_WaitThread: EventsSource: FD_ISSET failed! SOCKET: %d, WSA error: %d", waiting->Socket(),
            ETIMEDOUT);
        return true;
    });
}

void CEventStreamServer::AcceptConnections()
{
    for (int accepted = 0; accepted < kMaxAcceptsPerWake; ++accepted) {
        sockaddr_in peer{};
        socklen_t peerSize = sizeof peer;
        CFileDescriptor socket(
            ::accept4(m_listener.Get(), reinterpret_cast<sockaddr*>(&peer), &peerSize, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (socket.IsOpen()) {
            Admit(std::make_unique<CEventStreamClient>(std::move(socket), peer.sin_addr.s_addr, peer.sin_port));
            continue;
        }
        // Both leave the queue usable; they still count toward the 16 accepts of this wake.
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            // Out of descriptors, for instance: the pending connection stays readable, so rest a
            // round instead of spinning on it.
            Log(kError, "EventsSource: accept() failed! errno: %d", errno);
            m_acceptPausedUntil = std::chrono::steady_clock::now() + kRetryInterval;
        }
        // EAGAIN means the queue is empty; any error ends this wake's accepting.
        return;
    }
}

void CEventStreamServer::Admit(ClientPtr connection)
{
    const std::string peer = connection->PeerText();
    // A connection with no free client slot is refused before it may wait, even when a request
    // packet is required; the check is repeated in Register.
    if (!MakeRoomForClient()) {
        Log(kInfo, "EventsSource: socket: %d, limit connections exceeded, connection from %s", connection->Socket(),
            peer.c_str());
        return;
    }
    Log(kInfo, "EventsSource: socket: %d, new connection from %s", connection->Socket(), peer.c_str());
    if (m_registerAtOnce) {
        Register(std::move(connection));
        return;
    }
    if (static_cast<int>(m_waiting.size()) >= kMaxWaitingConnections) {
        // Refusing the newcomer would let slow senders that come back at once hold every place; a
        // client sends its request packet with its connection, so the longest waiting gives way.
        Log(kError, "EventsSource: socket: %d, too many connections waiting for a request packet, closed",
            m_waiting.front()->Socket());
        // The front entry is the oldest, since newcomers are appended.
        m_waiting.erase(m_waiting.begin());
    }
    connection->SetRequestDeadline(std::chrono::steady_clock::now() + kRequestWait);
    m_waiting.push_back(std::move(connection));
}

bool CEventStreamServer::MakeRoomForClient()
{
    if (static_cast<int>(m_clients.size()) < kMaxClients)
        return true;
    // A peer whose close was seen may still read (a half-close), so it keeps its slot while the
    // slot is not needed; an idle server sends nothing that would show a full close.
    NoteClosedPeers();
    // Example: four clients, and the second one's peer has closed. It is dropped and erased, and
    // the newcomer takes its slot.
    const auto closed = std::ranges::find_if(m_clients, [](const ClientPtr& client) { return client->PeerClosed(); });
    if (closed == m_clients.end())
        return false;
    DropClient(**closed);
    m_clients.erase(closed);
    return true;
}

void CEventStreamServer::NoteClosedPeers()
{
    std::vector<pollfd> polled;
    for (const ClientPtr& client : m_clients)
        polled.push_back({client->Socket(), POLLRDHUP, 0});
    // A zero timeout only samples the sockets without sleeping.
    if (::poll(polled.data(), polled.size(), 0) <= 0)
        return;
    for (size_t index = 0; index < polled.size(); ++index) {
        // Any returned event, including errors and hang-ups, marks the client closed, so it can
        // give up its slot.
        if (polled[index].revents != 0)
            m_clients[index]->NotePeerClosed();
    }
}

void CEventStreamServer::Register(ClientPtr client)
{
    // A slot may have been taken while this connection waited for its request packet.
    if (!MakeRoomForClient()) {
        Log(kInfo, "EventsSource: socket: %d, limit connections exceeded, connection from %s", client->Socket(),
            client->PeerText().c_str());
        return;
    }
    const uint32_t address = client->Address();
    const uint16_t port = client->Port();
    Log(kInfo, "EventsSource: client %d added, total clients %d", client->Socket(),
        static_cast<int>(m_clients.size()) + 1);
    m_clients.push_back(std::move(client));
    // The count is published only after the push, so another thread never sees a client that is
    // not in the vector yet.
    m_clientsCount.store(static_cast<int>(m_clients.size()));
    m_clientOp(address, port, true);
}

void CEventStreamServer::Broadcast(const QByteArray& frame)
{
    KeepClientsIf([&](CEventStreamClient& client) {
        if (!client.Enqueue(frame)) {
            Log(kError, "EventsSource: socket %d, fell more than %lld bytes behind, dropped.", client.Socket(),
                static_cast<long long>(CEventStreamClient::kMaxBacklogBytes));
            return false;
        }
        // Example: a backlog of 70000 bytes after enqueuing passes kEagerSendBytes and is sent
        // now; a client whose send fails is dropped.
        return client.BacklogBytes() < kEagerSendBytes || client.Flush();
    });
}

void CEventStreamServer::Flush()
{
    // Any client whose send fails is dropped.
    KeepClientsIf([](CEventStreamClient& client) { return client.Flush(); });
}

void CEventStreamServer::KeepClientsIf(const std::function<bool(CEventStreamClient&)>& keep)
{
    std::erase_if(m_clients, [&](const ClientPtr& client) {
        if (keep(*client))
            return false;
        // DropClient runs before the erase, so every removal through here lowers the count and
        // reports to m_clientOp.
        DropClient(*client);
        return true;
    });
}

void CEventStreamServer::DropClient(const CEventStreamClient& client)
{
    // The caller erases the client right after; the count already leaves it out.
    const int remaining = m_clientsCount.fetch_sub(1) - 1;
    Log(kError, "EventsSource: socket %d, close due NdNrNcUaRT. Clients count: %d", client.Socket(), remaining);
    m_clientOp(client.Address(), client.Port(), false);
}

void CEventStreamServer::CloseAll()
{
    for (const ClientPtr& client : m_clients)
        m_clientOp(client->Address(), client->Port(), false);
    m_clients.clear();
    m_clientsCount.store(0);
    m_waiting.clear();
    if (m_listener.IsOpen())
        ::shutdown(m_listener.Get(), SHUT_RDWR);
    m_listener.Reset();
}
