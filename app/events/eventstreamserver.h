#pragma once
// The TCP side of the event server: the listening socket, up to four registered clients and the
// connections still owing their request packet, all served by one thread through poll().
// Only ClientsCount may be called from another thread.

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <poll.h>

#include "eventstreamclient.h"
#include "filedescriptor.h"

class CEventStreamServer {
public:
    // Called in the serving thread when a client is registered (true) or dropped (false);
    // address and port in network byte order.
    using ClientOp = std::function<void(uint32_t address, uint16_t port, bool added)>;

    static constexpr int kMaxClients = 4;
    static constexpr int kListenBacklog = 4;
    static constexpr std::chrono::milliseconds kRequestWait{1000};
    // Connections allowed to wait for their request packet at the same time; a newcomer beyond
    // them closes the one waiting longest.
    static constexpr int kMaxWaitingConnections = 16;

    // Port 0 would let the system pick one no client knows; larger values would wrap.
    static constexpr bool IsListenPort(long long port) { return port >= 1 && port <= 65535; }

    // A port that is not a listen port is logged and nothing listens.
    CEventStreamServer(unsigned port, bool registerAtOnce, ClientOp clientOp);

    bool IsListening() const { return m_listener.IsOpen(); }
    // Opens the listening socket when it is not open yet, at most once per retry interval.
    void EnsureListening();
    // Sleeps until wakeFd becomes readable, a socket needs service or the timeout passes, then
    // serves the sockets: accepts, reads request packets, sends queued frames, drops the broken.
    void WaitAndService(int wakeFd, std::chrono::milliseconds timeout);
    // Queues the frame for every client; a client with a large backlog is sent to at once, the
    // others with the next Flush, so that a run of small frames leaves in few calls.
    void Broadcast(const QByteArray& frame);
    // Sends what each socket takes now.
    void Flush();
    int ClientsCount() const { return m_clientsCount.load(); }
    // Closes every connection and the listening socket.
    void CloseAll();

private:
    using ClientPtr = std::unique_ptr<CEventStreamClient>;

    void OpenListener();
    void SetListenerOptions();
    void AcceptConnections();
    void Admit(ClientPtr connection);
    void Register(ClientPtr client);
    // True when a client slot is free, freeing the slot of the first client whose peer closed
    // when all are taken.
    bool MakeRoomForClient();
    // Notes the closes that arrived since the last poll.
    void NoteClosedPeers();
    void ServeClients(const std::vector<pollfd>& polled, size_t first);
    void ServeWaiting(const std::vector<pollfd>& polled, size_t first);
    void ExpireWaiting();
    void DropClient(const CEventStreamClient& client);
    // Drops (and erases) the clients for which keep returns false.
    void KeepClientsIf(const std::function<bool(CEventStreamClient&)>& keep);
    int WaitTimeoutMs(std::chrono::milliseconds roundTimeout) const;

    const unsigned m_port;
    const bool m_registerAtOnce;
    const ClientOp m_clientOp;
    CFileDescriptor m_listener;
    std::chrono::steady_clock::time_point m_nextListenAttempt{};
    std::chrono::steady_clock::time_point m_acceptPausedUntil{};
    std::vector<ClientPtr> m_clients;
    std::vector<ClientPtr> m_waiting;
    std::atomic<int> m_clientsCount{0};
};
