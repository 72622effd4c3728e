/*
 * Wraps one libcurl easy handle for plain-HTTP GET requests to one controller. open creates the
 * handle afresh, with the protocol limited to HTTP, timeouts, a size-capped body writer and, when
 * a cancel flag is given, a progress callback that aborts transfers once the flag is set. get runs
 * one blocking request into a LanHttpReply and fills in the status and offered schemes only after
 * a completed transfer. After reconnect, setCredentials has to be called again, because the fresh
 * handle carries none of the earlier authentication options.
 */
#include "lanhttpclient.h"

#include <curl/curl.h>

#include <mutex>

namespace Kesto::iocontrol {

namespace {

constexpr unsigned kDefaultPort = 80;

// libcurl's global init is not thread-safe, so it runs once per process before any easy handle is
// made.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

unsigned toCurlAuth(AuthScheme scheme)
{
    switch (scheme) {
    case kAuthBasic: return CURLAUTH_BASIC;
    case kAuthNtlm: return CURLAUTH_NTLM;
    case kAuthDigest: return CURLAUTH_DIGEST;
    case kAuthNegotiate: return CURLAUTH_NEGOTIATE;
    default: return CURLAUTH_NONE;  // libcurl knows no Passport
    }
}

// Digest IE counts as Digest; offered bits with no AuthScheme counterpart are dropped.
unsigned fromCurlAuth(long offered)
{
    unsigned schemes = kAuthNone;
    if (offered & CURLAUTH_BASIC)
        schemes |= kAuthBasic;
    if (offered & CURLAUTH_NTLM)
        schemes |= kAuthNtlm;
    if (offered & (CURLAUTH_DIGEST | CURLAUTH_DIGEST_IE))
        schemes |= kAuthDigest;
    if (offered & CURLAUTH_NEGOTIATE)
        schemes |= kAuthNegotiate;
    return schemes;
}

CURL* asCurl(void* handle) { return static_cast<CURL*>(handle); }

}  // namespace

void LanHttpClient::CurlDeleter::operator()(void* curl) const { curl_easy_cleanup(static_cast<CURL*>(curl)); }

LanHttpClient::LanHttpClient(const std::string& host, unsigned port, const std::atomic<bool>* cancel)
    : m_baseUrl("http://" + host + ":" + std::to_string(port ? port : kDefaultPort)), m_cancel(cancel)
{
    initCurlOnce();
    open();
}

LanHttpClient::~LanHttpClient() = default;

void LanHttpClient::open()
{
    // reset drops the old handle along with its connection and credentials; if init fails, m_curl
    // stays null, and get and setCredentials then fail.
    m_curl.reset(curl_easy_init());
    CURL* curl = asCurl(m_curl.get());
    if (!curl)
        return;
    curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    // Keeps libcurl from using signals for its timeouts, as is required when requests run on
    // worker threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(kConnectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(kRequestTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &LanHttpClient::appendBody);
    if (m_cancel) {
        // Progress callbacks are off by default; turning them on lets checkCancel abort a request
        // in flight.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &LanHttpClient::checkCancel);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, m_cancel);
    }
}

void LanHttpClient::reconnect() { open(); }

bool LanHttpClient::setCredentials(AuthScheme scheme, const std::string& login, const std::string& password)
{
    CURL* curl = asCurl(m_curl.get());
    if (!curl)
        return false;
    // kAuthNone removes the login and password and restores Basic as the only allowed scheme.
    if (scheme == kAuthNone) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, nullptr);
        curl_easy_setopt(curl, CURLOPT_PASSWORD, nullptr);
        return curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC) == CURLE_OK;
    }
    const unsigned curlScheme = toCurlAuth(scheme);
    // Passport maps to CURLAUTH_NONE and so yields false before any option is changed.
    return curlScheme != CURLAUTH_NONE &&
           curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<unsigned long>(curlScheme)) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_USERNAME, login.c_str()) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str()) == CURLE_OK;
}

LanHttpReply LanHttpClient::get(const char* path)
{
    LanHttpReply reply;
    CURL* curl = asCurl(m_curl.get());
    if (!curl)
        return reply;
    const std::string url = m_baseUrl + path;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    // A failed transfer, including a cancel or a body over kMaxBodyBytes, leaves answered false
    // and discards the partial body.
    if (curl_easy_perform(curl) != CURLE_OK) {
        reply.body.clear();
        return reply;
    }
    long offered = 0;
    // answered only means a status code was read; callers still tell 200 from 401 and the rest.
    reply.answered = curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status) == CURLE_OK;
    // libcurl reports the schemes the last response offered, as in the authentication headers of a
    // 401.
    if (curl_easy_getinfo(curl, CURLINFO_HTTPAUTH_AVAIL, &offered) == CURLE_OK)
        reply.offeredSchemes = fromCurlAuth(offered);
    return reply;
}

size_t LanHttpClient::appendBody(char* data, size_t size, size_t count, void* reply)
{
    std::string& body = static_cast<LanHttpReply*>(reply)->body;
    const size_t bytes = size * count;
    // The check comes before appending, so the body never grows past kMaxBodyBytes.
    if (body.size() + bytes > kMaxBodyBytes)
        return 0;  // libcurl ends the request with a write error
    body.append(data, bytes);
    return bytes;
}

int LanHttpClient::checkCancel(void* cancel, long long, long long, long long, long long)
{
    // A nonzero result makes libcurl abort the transfer, so get sees a failed perform.
    return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

}  // namespace Kesto::iocontrol
