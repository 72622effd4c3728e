#pragma once
// A client of the event stream written from the wire description alone (it shares no code with
// the server): little-endian int32 type 33, int32 payload length, payload = UTF-8 text of
// key=value pairs each followed by 0x05, two zero bytes, attachment.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct ParsedFrame {
    int32_t type = 0;
    std::map<std::string, std::string> properties;
    std::string attachment;

    std::string Value(const std::string& key) const;
};

// Splits one whole frame off the front of the buffer; nullopt while the frame is incomplete.
// A malformed frame (wrong type, negative length, no text terminator) fails the current test.
std::optional<ParsedFrame> TakeFrame(std::string& buffer);

// A port that was free a moment ago (the tests' servers listen on it).
uint16_t FindFreePort();
int ThreadCount();
// Polls the condition every few milliseconds until it holds or the time is up.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

class CStreamClient {
public:
    // receiveBuffer > 0 shrinks the socket's receive buffer before connecting. A refused connection
    // is retried for retryFor (the server starts listening in its first round).
    explicit CStreamClient(uint16_t port, int receiveBuffer = 0,
                           std::chrono::milliseconds retryFor = std::chrono::seconds(3));
    ~CStreamClient();
    CStreamClient(const CStreamClient&) = delete;
    CStreamClient& operator=(const CStreamClient&) = delete;

    bool IsConnected() const { return m_fd >= 0; }
    void Send(const std::string& bytes);
    // Reads until count frames arrived, the peer closed, or the time is up.
    std::vector<ParsedFrame> ReadFrames(size_t count, std::chrono::milliseconds timeout);
    // Reads everything until the peer closes; the whole frames, and how many bytes were left over.
    std::vector<ParsedFrame> ReadToEnd(std::chrono::milliseconds timeout, size_t* leftoverBytes);
    // True when the server closed the connection within the time.
    bool WaitForClose(std::chrono::milliseconds timeout);
    // Closes with a reset instead of an orderly shutdown.
    void Reset();
    // Shuts down the sending side only (a half-close): the client goes on reading.
    void ShutdownSending();

private:
    // False on timeout; sets m_closed when the peer closed.
    bool ReadSome(std::chrono::steady_clock::time_point deadline);

    int m_fd = -1;
    bool m_closed = false;
    std::string m_buffer;
};
