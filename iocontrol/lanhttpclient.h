#pragma once
// The driver's only HTTP layer (libcurl): GET requests to one controller over one kept-alive
// connection, every request bounded by time-outs and abandoned as soon as the owner stops.

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "authscheme.h"

namespace Kesto::iocontrol {

struct LanHttpReply {
    // False when no complete answer arrived (connection, send, receive, time-out or cancel).
    bool answered = false;
    long status = 0;
    std::string body;
    // AuthScheme bits of the schemes the answer offers (401 answers).
    unsigned offeredSchemes = 0;
};

class LanHttpClient {
public:
    static constexpr const char* kUserAgent = "Relvane/1.0";
    // Well under the 5 s a stopping host waits, so a dead controller never holds a stop up.
    static constexpr std::chrono::milliseconds kConnectTimeout{1000};
    static constexpr std::chrono::milliseconds kRequestTimeout{2000};
    // Status pages are a few hundred bytes; a peer sending more is not a controller.
    static constexpr size_t kMaxBodyBytes = 1 << 20;

    // cancel, when set, aborts a running request once it turns true.
    LanHttpClient(const std::string& host, unsigned port, const std::atomic<bool>* cancel);
    ~LanHttpClient();
    LanHttpClient(const LanHttpClient&) = delete;
    LanHttpClient& operator=(const LanHttpClient&) = delete;

    bool isOpen() const { return m_curl != nullptr; }
    // The credentials go with every later request; kAuthNone sends none. False when libcurl
    // refuses them (no such scheme in this build).
    bool setCredentials(AuthScheme scheme, const std::string& login, const std::string& password);
    LanHttpReply get(const char* path);
    // Drops the connection and every setting; the next request connects anew.
    void reconnect();

private:
    struct CurlDeleter {
        void operator()(void* curl) const;
    };

    void open();
    static size_t appendBody(char* data, size_t size, size_t count, void* reply);
    static int checkCancel(void* cancel, long long, long long, long long, long long);

    std::string m_baseUrl;
    const std::atomic<bool>* m_cancel;
    std::unique_ptr<void, CurlDeleter> m_curl;
};

}  // namespace Kesto::iocontrol
