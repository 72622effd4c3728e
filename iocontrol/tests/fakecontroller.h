#pragma once
// A LAN I/O controller on 127.0.0.1 for tests and benchmarks: HTTP/1.1 with keep-alive, serving
// "/st0.xml" (8 relays, 4 inputs by default) and "/outs.cgi", with switchable authentication,
// a forced status, status pages cut short, and a mode that accepts and never answers.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Kesto::iocontrol::test {

class FakeController {
public:
    enum class Auth { None, Basic, BasicAndNtlm, Digest, UnknownScheme };

    struct Request {
        std::string target;
        std::string userAgent;
        std::string authorization;
    };

    static constexpr const char* kLogin = "operator";
    static constexpr const char* kPassword = "gate:secret";
    static constexpr int kRelays = 8;

    FakeController();
    ~FakeController();
    FakeController(const FakeController&) = delete;
    FakeController& operator=(const FakeController&) = delete;

    uint16_t port() const { return m_port; }
    // Stops listening and drops every connection; start() listens again on the same port.
    void stop();
    void start();

    // The text after each input tag ("up" is normal); the page has as many inputs as texts.
    void setInputTexts(std::vector<std::string> texts);
    void setAuth(Auth auth);
    // 0 answers normally; any other status answers every request with it.
    void setForcedStatus(int status);
    void setEmptyStatusPage(bool empty);
    // Status pages answered as HTTP/1.0 without a length and broken off after input 1, the
    // connection closed: what a controller that resets mid-answer sends.
    void setCutStatusPages(bool cut);
    void setHanging(bool hanging);

    std::vector<Request> requests() const;
    size_t statusRequestCount() const { return m_statusRequests; }
    size_t acceptedConnections() const { return m_accepted; }
    // CPU time of the threads that answer, so a benchmark can take it out of the process total.
    std::chrono::nanoseconds answeringCpuTime() const { return std::chrono::nanoseconds(m_answeringCpuNs.load()); }
    // Waits until the predicate over the requests holds; false after the time-out.
    bool waitForRequests(const std::function<bool(const std::vector<Request>&)>& done,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // A port on 127.0.0.1 where nothing listens.
    static uint16_t refusedPort();
    // A status page with relays 0 .. relays - 1 and one input per text.
    static std::string statusPage(const std::vector<std::string>& inputTexts, int relays = kRelays);

private:
    void listen();
    void acceptLoop();
    void serveConnection(int fd);
    // closeAfter is set when the connection ends with this answer.
    std::string answer(const Request& request, bool& closeAfter);
    bool authorized(const Request& request) const;

    uint16_t m_port = 0;
    int m_listenFd = -1;
    int m_wakeFd = -1;
    std::thread m_acceptThread;

    mutable std::mutex m_lock;
    mutable std::condition_variable m_requestArrived;
    std::vector<Request> m_requests;
    std::vector<int> m_connectionFds;
    std::vector<std::thread> m_connectionThreads;
    std::vector<std::string> m_inputTexts{"up", "up", "up", "up"};
    Auth m_auth = Auth::None;
    int m_forcedStatus = 0;
    bool m_emptyStatusPage = false;
    bool m_cutStatusPages = false;
    std::atomic<bool> m_hanging{false};
    std::atomic<size_t> m_statusRequests{0};
    std::atomic<size_t> m_accepted{0};
    std::atomic<int64_t> m_answeringCpuNs{0};
};

}  // namespace Kesto::iocontrol::test
