#include "eventstreamclient.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cerrno>

#include "log.h"

namespace {

constexpr size_t kReadChunkBytes = 1024;
// Bounds the time one chatty peer can hold the server thread in one wake.
constexpr int kMaxReadsPerWake = 16;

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
    if (m_backlogBytes + frame.size() > kMaxBacklogBytes)
        return false;
    m_frames.push_back(frame);
    m_backlogBytes += frame.size();
    return true;
}

bool CEventStreamClient::Flush()
{
    while (!m_frames.empty()) {
        const QByteArray& frame = m_frames.front();
        const ssize_t sent = ::send(m_socket.Get(), frame.constData() + m_frontOffset,
                                    static_cast<size_t>(frame.size() - m_frontOffset), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            return wouldBlock(errno);
        }
        m_frontOffset += sent;
        m_backlogBytes -= sent;
        if (m_frontOffset == frame.size()) {
            Log(Kesto::log::kTrace, "EventsSource: socket %d, sent %d bytes. Ok.", m_socket.Get(),
                static_cast<int>(frame.size()));
            m_frames.pop_front();
            m_frontOffset = 0;
        }
    }
    return true;
}

bool CEventStreamClient::DiscardInput()
{
    char buffer[kReadChunkBytes];
    for (int read = 0; read < kMaxReadsPerWake && m_reading; ++read) {
        const ssize_t received = ::recv(m_socket.Get(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (received == 0)
            m_reading = false;
        else if (received < 0 && errno != EINTR)
            return wouldBlock(errno);
    }
    return true;
}

void CEventStreamClient::StopReading()
{
    m_reading = false;
    ::shutdown(m_socket.Get(), SHUT_RD);
}

CEventStreamClient::RequestState CEventStreamClient::ReadRequest()
{
    char buffer[kReadChunkBytes];
    for (int read = 0; read < kMaxReadsPerWake; ++read) {
        const ssize_t received = ::recv(m_socket.Get(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (received > 0) {
            m_requestBytes += received;
            if (m_requestBytes >= kRequestPacketBytes)
                return RequestState::Complete;
        } else if (received == 0) {
            return RequestState::Failed;
        } else if (errno != EINTR) {
            return wouldBlock(errno) ? RequestState::Waiting : RequestState::Failed;
        }
    }
    return RequestState::Waiting;
}
