#pragma once
// One TCP connection of the event stream: its socket, its peer, and the frames it has still to
// take. Frames are queued whole and sent in order, so a slow reader never sees a cut frame
// followed by the next one; it only falls behind, up to a bound.

#include <QByteArray>

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

#include <sys/types.h>

#include "filedescriptor.h"

class CEventStreamClient {
public:
    using Clock = std::chrono::steady_clock;

    // A client further behind than this (more than a second even on a 100 Mbit/s link) is dropped
    // rather than let the server's memory grow. Clients share the bytes of a frame.
    static constexpr qsizetype kMaxBacklogBytes = 16 * 1024 * 1024;
    // The request packet a client must send first, when the server asks for one.
    static constexpr qsizetype kRequestPacketBytes = 8;

    enum class RequestState { Waiting, Complete, Failed };

    // address and port as the socket layer gives them (network byte order).
    CEventStreamClient(CFileDescriptor socket, uint32_t address, uint16_t port);

    int Socket() const { return m_socket.Get(); }
    uint32_t Address() const { return m_address; }
    uint16_t Port() const { return m_port; }
    // Dotted address, a colon and the port in host order.
    std::string PeerText() const;

    // False when the frame would put the client more than kMaxBacklogBytes behind.
    bool Enqueue(const QByteArray& frame);
    bool HasPendingOutput() const { return !m_frames.empty(); }
    qsizetype BacklogBytes() const { return m_backlogBytes; }
    // Sends what the socket takes now; false when the connection is broken.
    bool Flush();

    bool WantsInput() const { return m_reading && !m_peerClosed; }
    // Reads and discards what the peer sent; false when the connection is broken. The peer's close
    // (end of stream) is only noted: a peer that shut down its sending side may still read.
    bool DiscardInput();
    // Nothing more is read from the peer; its close is still seen (POLLRDHUP).
    void StopReading();
    void NotePeerClosed() { m_peerClosed = true; }
    bool PeerClosed() const { return m_peerClosed; }

    // Counts request bytes as they arrive, in as many segments as the peer likes.
    RequestState ReadRequest();
    qsizetype RequestBytes() const { return m_requestBytes; }
    void SetRequestDeadline(Clock::time_point deadline) { m_requestDeadline = deadline; }
    Clock::time_point RequestDeadline() const { return m_requestDeadline; }

private:
    // One gathering send of the waiting frames; the result of sendmsg.
    ssize_t SendSome() const;
    // Drops the sent bytes from the front of the queue.
    void Consume(qsizetype sent);

    CFileDescriptor m_socket;
    uint32_t m_address;
    uint16_t m_port;
    std::deque<QByteArray> m_frames;
    qsizetype m_frontOffset = 0;
    qsizetype m_backlogBytes = 0;
    bool m_reading = true;
    bool m_peerClosed = false;
    qsizetype m_requestBytes = 0;
    Clock::time_point m_requestDeadline{};
};
