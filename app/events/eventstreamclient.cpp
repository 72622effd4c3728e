/*
 * Holds one stream connection's socket and outgoing frame queue, and reads what the peer sends.
 * Enqueue appends whole frames and counts m_backlogBytes. Flush repeatedly gathers up to
 * kMaxFramesPerSend frames into one sendmsg, and Consume removes what went out, keeping
 * m_frontOffset into a partly sent front frame. Input is either discarded (DiscardInput) or
 * counted as a request packet (ReadRequest). Both read non-blocking and at most kMaxReadsPerWake
 * times per call.
 */
#include "eventstreamclient.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <sys/uio.h>

#include <algorithm>
#include <cerrno>

#include "log.h"

namespace {

constexpr size_t kReadChunkBytes = 1024;
// Bounds the time one chatty peer can hold the server thread in one wake.
constexpr int kMaxReadsPerWake = 16;
// Frames handed to the kernel in one call when a client has several waiting.
constexpr size_t kMaxFramesPerSend = 64;

bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

}  // namespace

CEventStreamClient::CEventStreamClient(CFileDescriptor socket, uint32_t address, uint16_t port)
    : m_socket(std::move(socket)), m_address(address), m_port(port)
{
}

std::string CEventStreamClient::PeerText() const
{
    in_addr address{};
    address.s_addr = m_address;
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address, text, sizeof text);
    return std::string(text) + ':' + std::to_string(ntohs(m_port));
}

bool CEventStreamClient::Enqueue(const QByteArray& frame)
{
    // Example: with a backlog of 16 MiB minus 100 bytes, a 200-byte frame is refused and nothing
    // is queued.
    if (m_backlogBytes + frame.size() > kMaxBacklogBytes)
        return false;
    m_frames.push_back(frame);
    m_backlogBytes += frame.size();
    return true;
}

bool CEventStreamClient::Flush()
{
    while (!m_frames.empty()) {
        const ssize_t sent = SendSome();
        if (sent < 0) {
            // An interrupted call is retried. EAGAIN leaves frames queued and reports the
            // connection alive; the server then asks poll for POLLOUT, since HasPendingOutput is
            // true.
            if (errno == EINTR)
                continue;
            return wouldBlock(errno);
        }
        Consume(sent);
    }
    return true;
}

ssize_t CEventStreamClient::SendSome() const
{
    iovec pieces[kMaxFramesPerSend];
    size_t count = 0;
    qsizetype offset = m_frontOffset;
    // Only the first piece starts at m_frontOffset; every later frame is offered whole.
    for (auto frame = m_frames.begin(); frame != m_frames.end() && count < kMaxFramesPerSend; ++frame) {
        pieces[count].iov_base = const_cast<char*>(frame->constData() + offset);
        pieces[count].iov_len = static_cast<size_t>(frame->size() - offset);
        ++count;
        offset = 0;
    }
    msghdr message{};
    message.msg_iov = pieces;
    message.msg_iovlen = count;
    // MSG_NOSIGNAL turns a broken connection into an error return instead of SIGPIPE, and
    // MSG_DONTWAIT keeps a full socket buffer from blocking the thread.
    return ::sendmsg(m_socket.Get(), &message, MSG_NOSIGNAL | MSG_DONTWAIT);
}

void CEventStreamClient::Consume(qsizetype sent)
{
    m_backlogBytes -= sent;
    while (sent > 0) {
        const qsizetype frameSize = m_frames.front().size();
        // Example: frames of 100 and 50 bytes, offset 30, 90 sent. 70 finish the first frame,
        // which is popped. The remaining 20 leave offset 20 in the second frame.
        const qsizetype taken = std::min(sent, frameSize - m_frontOffset);
        m_frontOffset += taken;
        sent -= taken;
        if (m_frontOffset == frameSize) {
            Log(Kesto::log::kTrace, "EventsSource: socket %d, sent %d bytes. Ok.", m_socket.Get(),
                static_cast<int>(frameSize));
            m_frames.pop_front();
            m_frontOffset = 0;
        }
    }
}

bool CEventStreamClient::DiscardInput()
{
    char buffer[kReadChunkBytes];
    for (int read = 0; read < kMaxReadsPerWake && WantsInput(); ++read) {
        const ssize_t received = ::recv(m_socket.Get(), buffer, sizeof buffer, MSG_DONTWAIT);
        // End of stream only marks the peer closed, which makes WantsInput false and ends the
        // loop.
        if (received == 0)
            NotePeerClosed();
        // Positive counts are simply dropped; EAGAIN means all was read and the connection is
        // fine, other errors mean it is broken.
        if (received < 0 && errno != EINTR)
            return wouldBlock(errno);
    }
    return true;
}

void CEventStreamClient::StopReading() { m_reading = false; }

CEventStreamClient::RequestState CEventStreamClient::ReadRequest()
{
    char buffer[kReadChunkBytes];
    for (int read = 0; read < kMaxReadsPerWake; ++read) {
        const ssize_t received = ::recv(m_socket.Get(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (received > 0) {
            m_requestBytes += received;
            // Bytes beyond the packet that arrive in the same read are counted and discarded with
            // it.
            if (m_requestBytes >= kRequestPacketBytes)
                return RequestState::Complete;
        } else if (received == 0) {
            // A peer that ends the stream before sending the whole packet fails.
            return RequestState::Failed;
        } else if (errno != EINTR) {
            return wouldBlock(errno) ? RequestState::Waiting : RequestState::Failed;
        }
    }
    return RequestState::Waiting;
}
