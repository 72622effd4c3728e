#include "streamclient.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

constexpr int32_t kFrameType = 33;

int32_t readLittleEndian(const std::string& buffer, size_t offset)
{
    uint32_t value = 0;
    for (int byte = 3; byte >= 0; --byte)
        value = (value << 8) | static_cast<uint8_t>(buffer[offset + static_cast<size_t>(byte)]);
    return static_cast<int32_t>(value);
}

std::map<std::string, std::string> parseText(const std::string& text)
{
    std::map<std::string, std::string> properties;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\x05', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(start, end - start);
        const size_t equals = item.find('=');
        if (!item.empty())
            properties[item.substr(0, equals)] = equals == std::string::npos ? std::string() : item.substr(equals + 1);
        start = end + 1;
    }
    return properties;
}

sockaddr_in loopback(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

}  // namespace

std::string ParsedFrame::Value(const std::string& key) const
{
    const auto found = properties.find(key);
    return found == properties.end() ? std::string() : found->second;
}

std::optional<ParsedFrame> TakeFrame(std::string& buffer)
{
    if (buffer.size() < 8)
        return std::nullopt;
    ParsedFrame frame;
    frame.type = readLittleEndian(buffer, 0);
    const int32_t length = readLittleEndian(buffer, 4);
    EXPECT_EQ(frame.type, kFrameType);
    EXPECT_GE(length, 2);
    if (length < 0 || buffer.size() < 8 + static_cast<size_t>(length))
        return std::nullopt;
    const std::string payload = buffer.substr(8, static_cast<size_t>(length));
    buffer.erase(0, 8 + static_cast<size_t>(length));
    const size_t textEnd = payload.find('\0');
    EXPECT_NE(textEnd, std::string::npos);
    EXPECT_LT(textEnd + 1, payload.size());
    EXPECT_EQ(payload[textEnd + 1], '\0');
    frame.properties = parseText(payload.substr(0, textEnd));
    frame.attachment = payload.substr(std::min(textEnd + 2, payload.size()));
    return frame;
}

uint16_t FindFreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

int ThreadCount()
{
    int count = 0;
    if (DIR* tasks = ::opendir("/proc/self/task")) {
        while (const dirent* entry = ::readdir(tasks))
            count += entry->d_name[0] != '.';
        ::closedir(tasks);
    }
    return count;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

CStreamClient::CStreamClient(uint16_t port, int receiveBuffer, std::chrono::milliseconds retryFor)
{
    const auto deadline = std::chrono::steady_clock::now() + retryFor;
    do {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (receiveBuffer > 0)
            ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        const sockaddr_in address = loopback(port);
        if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return;
        ::close(m_fd);
        m_fd = -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
}

CStreamClient::~CStreamClient()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void CStreamClient::Send(const std::string& bytes)
{
    ASSERT_EQ(::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

bool CStreamClient::ReadSome(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd polled{m_fd, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&polled, 1, static_cast<int>(left.count())) <= 0)
        return false;
    char chunk[65536];
    const ssize_t received = ::recv(m_fd, chunk, sizeof chunk, 0);
    if (received <= 0)
        m_closed = true;
    else
        m_buffer.append(chunk, static_cast<size_t>(received));
    return true;
}

std::vector<ParsedFrame> CStreamClient::ReadFrames(size_t count, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<ParsedFrame> frames;
    while (frames.size() < count) {
        if (auto frame = TakeFrame(m_buffer)) {
            frames.push_back(std::move(*frame));
            continue;
        }
        if (m_closed || !ReadSome(deadline))
            break;
    }
    return frames;
}

std::vector<ParsedFrame> CStreamClient::ReadToEnd(std::chrono::milliseconds timeout, size_t* leftoverBytes)
{
    std::vector<ParsedFrame> frames = ReadFrames(SIZE_MAX, timeout);
    EXPECT_TRUE(m_closed) << "the server did not close the connection";
    *leftoverBytes = m_buffer.size();
    return frames;
}

bool CStreamClient::WaitForClose(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!m_closed && ReadSome(deadline)) {
    }
    return m_closed;
}

void CStreamClient::Reset()
{
    const linger abortive{1, 0};
    ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    ::close(m_fd);
    m_fd = -1;
}

void CStreamClient::ShutdownSending() { ASSERT_EQ(::shutdown(m_fd, SHUT_WR), 0); }
