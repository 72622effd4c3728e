/*
 * Runs a fake controller over loopback TCP. start() binds a listening socket and runs acceptLoop
 * on a thread, which starts one serveConnection thread per accepted socket. Each connection thread
 * reads request heads, logs them under m_lock while waking waitForRequests, and answers them from
 * the current settings through answer(). It keeps looping on the same socket until the peer
 * closes. stop() wakes the accept thread through an eventfd, then shuts down and joins every
 * connection. Settings, the request log and the connection lists share m_lock; counters and the
 * hanging flag are atomics read without it.
 */
#include "fakecontroller.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>

#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace Kesto::iocontrol::test {

namespace {

constexpr const char* kRealm = "fake";
constexpr const char* kNonce = "5f1c2a9d0b7e";
constexpr size_t kReadChunk = 4096;

// Reads the calling thread's own CPU time in nanoseconds, so answeringCpuTime sums only the
// connection threads.
int64_t threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Lowers ASCII letters only, whatever the locale is.
std::string lowerAscii(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Matches "\r\n" + name + ":" in a lowered copy, so header names match in any case, but only at
// the start of a line, and name must be passed lowercase. The value is cut from the original head,
// so it keeps its case. For "\r\nUser-Agent: Relvane/1.0\r\n", the name's 10 characters plus 3
// reach the space, which is skipped, and the result is "Relvane/1.0".
std::string headerValue(const std::string& head, const std::string& name)
{
    const std::string lowered = lowerAscii(head);
    const size_t start = lowered.find("\r\n" + name + ":");
    if (start == std::string::npos)
        return {};
    size_t value = start + name.size() + 3;
    while (value < head.size() && head[value] == ' ')
        ++value;
    return head.substr(value, head.find("\r\n", value) - value);
}

// The target is the text between the first two spaces: "GET /st0.xml HTTP/1.1" gives "/st0.xml".
FakeController::Request parseRequest(const std::string& head)
{
    FakeController::Request request;
    const size_t targetStart = head.find(' ') + 1;
    request.target = head.substr(targetStart, head.find(' ', targetStart) - targetStart);
    request.userAgent = headerValue(head, "user-agent");
    request.authorization = headerValue(head, "authorization");
    return request;
}

// Finds only quoted values, and only where a space comes before the name, as it does after "Digest
// " or ", ".
std::string digestField(const std::string& authorization, const std::string& name)
{
    const std::string key = " " + name + "=\"";
    const size_t start = authorization.find(key);
    if (start == std::string::npos)
        return {};
    const size_t value = start + key.size();
    return authorization.substr(value, authorization.find('"', value) - value);
}

// QByteArray::toHex writes lowercase hex, the form the Digest response is compared in.
std::string md5Hex(const std::string& text)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Md5).toHex().toStdString();
}

std::string reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    default: return "Status";
    }
}

// Content-Length lets the client keep the connection open for its next request. Each extra header
// must end in CRLF; the blank line after the headers is added here.
std::string response(int status, const std::string& body, const std::string& extraHeaders = {})
{
    return "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) + "\r\nContent-Type: text/xml\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\n" + extraHeaders + "\r\n" + body;
}

// Any other setting, UnknownScheme included, offers only Bearer; None never reaches here, because
// authorized() accepts every request then.
std::string challengeHeaders(FakeController::Auth auth)
{
    const std::string realm = std::string("realm=\"") + kRealm + "\"";
    switch (auth) {
    case FakeController::Auth::Basic: return "WWW-Authenticate: Basic " + realm + "\r\n";
    // NTLM named first: the driver must choose by its own preference, not by the order offered.
    case FakeController::Auth::BasicAndNtlm:
        return "WWW-Authenticate: NTLM\r\nWWW-Authenticate: Basic " + realm + "\r\n";
    case FakeController::Auth::Digest:
        return "WWW-Authenticate: Digest " + realm + ", nonce=\"" + kNonce + "\"\r\n";
    default: return "WWW-Authenticate: Bearer " + realm + "\r\n";
    }
}

// send may write only part of the data, so it is repeated; an error ends the loop silently.
// MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE.
void sendAll(int fd, const std::string& data)
{
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t written = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (written <= 0)
            return;
        sent += static_cast<size_t>(written);
    }
}

sockaddr_in loopback(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

}  // namespace

FakeController::FakeController() : m_wakeFd(eventfd(0, EFD_CLOEXEC))
{
    start();
}

FakeController::~FakeController()
{
    stop();
    ::close(m_wakeFd);
}

// Binding port 0 lets the kernel pick a free port; closing the socket right away leaves nothing
// listening there.
uint16_t FakeController::refusedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// The first call binds port 0 and keeps the port it is given; later calls bind that same port
// again. SO_REUSEADDR allows this while old connections linger.
void FakeController::listen()
{
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address = loopback(m_port);
    socklen_t length = sizeof address;
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listenFd, SOMAXCONN) != 0)
        throw std::runtime_error("fake controller cannot listen");
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
}

void FakeController::start()
{
    // Already running: the constructor has started it, so a second start does nothing.
    if (m_acceptThread.joinable())
        return;
    listen();
    m_acceptThread = std::thread(&FakeController::acceptLoop, this);
}

// The accept thread is joined first so that no connection is added while the lists are taken.
// shutdown wakes each recv with 0, so the connection threads return and can be joined. Fds are
// closed only after the joins, so no thread uses an fd number that is reused. Draining the eventfd
// keeps a later start from seeing the wake at once.
void FakeController::stop()
{
    if (!m_acceptThread.joinable())
        return;
    const uint64_t wake = 1;
    ::write(m_wakeFd, &wake, sizeof wake);
    m_acceptThread.join();
    uint64_t drained = 0;
    ::read(m_wakeFd, &drained, sizeof drained);
    ::close(m_listenFd);
    m_listenFd = -1;

    std::vector<std::thread> threads;
    std::vector<int> fds;
    {
        std::lock_guard lock(m_lock);
        threads.swap(m_connectionThreads);
        fds.swap(m_connectionFds);
    }
    for (const int fd : fds)
        ::shutdown(fd, SHUT_RDWR);
    for (std::thread& thread : threads)
        thread.join();
    for (const int fd : fds)
        ::close(fd);
}

void FakeController::acceptLoop()
{
    pollfd watched[2] = {{m_listenFd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
    // The loop ends when poll fails or the wake fd becomes readable.
    while (::poll(watched, 2, -1) >= 0 && !(watched[1].revents & POLLIN)) {
        if (!(watched[0].revents & POLLIN))
            continue;
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        ++m_accepted;
        std::lock_guard lock(m_lock);
        m_connectionFds.push_back(fd);
        m_connectionThreads.emplace_back(&FakeController::serveConnection, this, fd);
    }
}

// Handles keep-alive: several requests in a row on one socket, even when they arrive in one read.
void FakeController::serveConnection(int fd)
{
    int64_t lastCpu = threadCpuNs();
    std::string buffer;
    char chunk[kReadChunk];
    for (;;) {
        size_t headEnd;
        // Only heads are read, since every request handled is a GET with no body.
        while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t received = ::recv(fd, chunk, sizeof chunk, 0);
            if (received <= 0)
                return;
            buffer.append(chunk, static_cast<size_t>(received));
        }
        // The head keeps the last header's CRLF, so headerValue finds where that value ends.
        const Request request = parseRequest(buffer.substr(0, headEnd + 2));
        buffer.erase(0, headEnd + 4);
        {
            std::lock_guard lock(m_lock);
            m_requests.push_back(request);
        }
        m_requestArrived.notify_all();
        if (request.target == "/st0.xml")
            ++m_statusRequests;
        // Logged and counted but never answered; the loop goes on reading, so the client waits
        // until its own time-out.
        if (m_hanging)
            continue;  // heard, never answered
        bool closeAfter = false;
        sendAll(fd, answer(request, closeAfter));
        if (closeAfter) {
            // The fd stays listed: stop() closes it.
            ::shutdown(fd, SHUT_RDWR);
            return;
        }
        // The CPU time since the last sample is added after each answered request.
        const int64_t now = threadCpuNs();
        m_answeringCpuNs += now - lastCpu;
        lastCpu = now;
    }
}

std::string FakeController::answer(const Request& request, bool& closeAfter)
{
    std::lock_guard lock(m_lock);
    // Credentials are checked first, so the forced status and every page need them.
    if (!authorized(request))
        return response(401, {}, challengeHeaders(m_auth));
    if (m_forcedStatus != 0)
        return response(m_forcedStatus, {});
    // Sent as HTTP/1.0 without a length, so the body ends only when the connection closes; the
    // page stops right after "</di1>".
    if (request.target == "/st0.xml" && m_cutStatusPages) {
        closeAfter = true;
        const std::string page = statusPage(m_inputTexts);
        return "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n" + page.substr(0, page.find("</di1>") + 6);
    }
    if (request.target == "/st0.xml")
        return response(200, m_emptyStatusPage ? std::string() : statusPage(m_inputTexts));
    // Any "/outs.cgi?" query is answered "ok" without its parameters being read.
    if (request.target.starts_with("/outs.cgi?"))
        return response(200, "<response>ok</response>");
    return response(404, {});
}

// Basic needs the exact header "Basic " + base64("login:password"). Digest recomputes
// MD5(HA1:nonce:HA2), where HA1 is MD5 of login, realm and password and HA2 is MD5 of "GET:" +
// uri. The uri field must equal the request target.
bool FakeController::authorized(const Request& request) const
{
    switch (m_auth) {
    case Auth::None: return true;
    case Auth::Basic:
    case Auth::BasicAndNtlm:
        return request.authorization ==
               "Basic " + QByteArray(std::string(kLogin).append(":").append(kPassword).c_str()).toBase64().toStdString();
    case Auth::Digest: {
        const std::string& header = request.authorization;
        const std::string secret = md5Hex(std::string(kLogin) + ":" + kRealm + ":" + kPassword);
        const std::string expected =
            md5Hex(secret + ":" + kNonce + ":" + md5Hex("GET:" + digestField(header, "uri")));
        return header.starts_with("Digest ") && digestField(header, "username") == kLogin &&
               digestField(header, "uri") == request.target && digestField(header, "response") == expected;
    }
    default: return false;
    }
}

// statusPage({"up"}, 1) gives "<response><out0>0</out0><di0>up</di0></response>".
std::string FakeController::statusPage(const std::vector<std::string>& inputTexts, int relays)
{
    std::string page = "<response>";
    for (int relay = 0; relay < relays; ++relay)
        page += "<out" + std::to_string(relay) + ">0</out" + std::to_string(relay) + ">";
    for (size_t input = 0; input < inputTexts.size(); ++input)
        page += "<di" + std::to_string(input) + ">" + inputTexts[input] + "</di" + std::to_string(input) + ">";
    return page + "</response>";
}

void FakeController::setInputTexts(std::vector<std::string> texts)
{
    std::lock_guard lock(m_lock);
    m_inputTexts = std::move(texts);
}

void FakeController::setAuth(Auth auth)
{
    std::lock_guard lock(m_lock);
    m_auth = auth;
}

void FakeController::setForcedStatus(int status)
{
    std::lock_guard lock(m_lock);
    m_forcedStatus = status;
}

void FakeController::setEmptyStatusPage(bool empty)
{
    std::lock_guard lock(m_lock);
    m_emptyStatusPage = empty;
}

void FakeController::setCutStatusPages(bool cut)
{
    std::lock_guard lock(m_lock);
    m_cutStatusPages = cut;
}

void FakeController::setHanging(bool hanging) { m_hanging = hanging; }

std::vector<FakeController::Request> FakeController::requests() const
{
    std::lock_guard lock(m_lock);
    return m_requests;
}

// The predicate is checked under m_lock at the start and on each notification; the result is its
// last value.
bool FakeController::waitForRequests(const std::function<bool(const std::vector<Request>&)>& done,
                                     std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_lock);
    return m_requestArrived.wait_for(lock, timeout, [&] { return done(m_requests); });
}

}  // namespace Kesto::iocontrol::test
