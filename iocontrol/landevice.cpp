#include "landevice.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "ipv4address.h"
#include "lanhttpclient.h"
#include "lanprobecode.h"

namespace Kesto::iocontrol {

namespace {

constexpr uint32_t kNoAddress = 0xFFFFFFFFu;
constexpr int kProbeSends = 3;
constexpr long kStatusOk = 200;
constexpr long kStatusUnauthorized = 401;
constexpr size_t kTagTextBytes = 16;
constexpr size_t kCommandPathBytes = 32;

void announceAuthentication() { std::fputs("The server requires authentication. Sending credentials\n", stderr); }

// "<out%d>" or "<di%d>" with index n.
std::string_view tagText(char (&buffer)[kTagTextBytes], const char* name, unsigned n)
{
    const int length = std::snprintf(buffer, sizeof buffer, "<%s%u>", name, n);
    return {buffer, static_cast<size_t>(length)};
}

// Visits the tags from index 0 up to the first one missing, each searched from the one before it,
// with its index and the text after it; returns how many there were.
template <typename Visit>
unsigned visitSequentialTags(std::string_view text, const char* name, Visit visit)
{
    char buffer[kTagTextBytes];
    size_t from = 0;
    unsigned count = 0;
    for (; count < LanDevice::kMaxTags; ++count) {
        const std::string_view tag = tagText(buffer, name, count);
        const size_t found = text.find(tag, from);
        if (found == std::string_view::npos)
            break;
        from = found;
        visit(count, text.substr(found + tag.size()));
    }
    return count;
}

unsigned countSequentialTags(std::string_view text, const char* name)
{
    return visitSequentialTags(text, name, [](unsigned, std::string_view) {});
}

bool startsWithUp(std::string_view text)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return text.size() >= 2 && lower(text[0]) == 'u' && lower(text[1]) == 'p';
}

std::string textOrEmpty(const char* text) { return text ? text : ""; }

// The status page is one XML document, so a whole page ends with the end tag of the element it
// opened first. A reply cut on the way (an HTTP/1.0 answer without a length ends wherever the
// connection broke) lacks it, and even its last input may read wrongly ("u" of "up").
bool isWholeDocument(std::string_view page)
{
    size_t open = page.find('<');
    // Declarations and comments ("<?xml ...?>", "<!-- -->") come before the root element.
    while (open != std::string_view::npos && open + 1 < page.size() && (page[open + 1] == '?' || page[open + 1] == '!'))
        open = page.find('<', open + 1);
    if (open == std::string_view::npos)
        return false;
    const size_t nameEnd = page.find_first_of(" \t\r\n/>", open + 1);
    if (nameEnd == std::string_view::npos || nameEnd == open + 1)
        return false;
    const std::string endTag = "</" + std::string(page.substr(open + 1, nameEnd - open - 1)) + ">";
    const size_t last = page.find_last_not_of(" \t\r\n");
    return last != std::string_view::npos && page.substr(0, last + 1).ends_with(endTag);
}

}  // namespace

LanDevice::LanDevice(const char* address, unsigned port, const char* login, const char* password,
                     Callback callback, void* user)
    : m_address(parseIPv4(address).value_or(kNoAddress)),
      m_host(m_address == kNoAddress ? std::string() : formatIPv4(m_address)),
      m_port(port),
      m_login(textOrEmpty(login)),
      m_password(textOrEmpty(password)),
      m_callback(callback),
      m_user(user)
{
}

LanDevice::~LanDevice() { stop(); }

bool LanDevice::probe(unsigned* error)
{
    unsigned code = kProbeOk;
    bool found = false;
    if (m_host.empty()) {
        code = kProbeNoAddress;
    } else {
        LanHttpClient http(m_host, m_port, &m_stop);
        code = http.isOpen() ? kProbeAuthRefused : kProbeNoConnection;
        for (int send = 0; http.isOpen() && send < kProbeSends; ++send) {
            // The scheme a 401 asked for goes with the next send.
            if (!applyCredentials(http)) {
                code = kProbeAuthSetupFailed;
                break;
            }
            if (handleProbeReply(http.get(kStatusPath), code, found) == ProbeStep::Done)
                break;
        }
    }
    if (error)
        *error = code;
    return found;
}

LanDevice::ProbeStep LanDevice::handleProbeReply(const LanHttpReply& reply, unsigned& code, bool& found)
{
    if (!reply.answered) {
        code = kProbeNoConnection;
        return ProbeStep::Done;
    }
    if (reply.status == kStatusOk) {
        found = countTags(reply.body);
        code = found ? kProbeOk : kProbeEmptyStatusPage;
        return ProbeStep::Done;
    }
    if (reply.status == kStatusUnauthorized) {
        announceAuthentication();
        m_scheme = chooseAuthScheme(reply.offeredSchemes);
        code = m_scheme == kAuthNone ? kProbeNoUsableScheme : kProbeAuthRefused;
        return m_scheme == kAuthNone ? ProbeStep::Done : ProbeStep::SendAgain;
    }
    std::fprintf(stderr, "Error. Status code %ld returned.\n", reply.status);
    code = kProbeNoConnection;
    return ProbeStep::Done;
}

bool LanDevice::applyCredentials(LanHttpClient& http)
{
    return m_scheme == kAuthNone || http.setCredentials(m_scheme, m_login, m_password);
}

bool LanDevice::start()
{
    if (m_worker.joinable())
        return true;
    try {
        m_worker = std::thread(&LanDevice::lanDeviceWorker, this);
    } catch (const std::system_error&) {
        return false;  // no exception leaves the library
    }
    return true;
}

void LanDevice::requestStop()
{
    {
        std::lock_guard lock(m_commandLock);
        m_stop = true;
    }
    m_wake.notify_all();
}

void LanDevice::stop()
{
    requestStop();
    if (m_worker.joinable())
        m_worker.join();
}

void LanDevice::lanDeviceWorker()
{
    LanHttpClient http(m_host, m_port, &m_stop);
    uint8_t scratch[kScratchBytes] = {};
    while (!m_stop) {
        int failure = kFailureNoConnection;
        if (http.isOpen()) {
            sendQueuedCommand(http);
            failure = pollStatus(http, scratch);
        }
        if (m_stop)
            break;  // a request cut short by the stop is no controller failure
        if (failure == 0) {
            rest(kPollPause, true);
            continue;
        }
        reportFailure(failure);
        http.reconnect();
        rest(kReconnectPause, false);
    }
    std::lock_guard lock(m_commandLock);
    m_commands.clear();
}

void LanDevice::sendQueuedCommand(LanHttpClient& http)
{
    const std::optional<Command> command = takeCommand();
    if (!command || command->relay < 0 || static_cast<unsigned>(command->relay) >= m_relayCount)
        return;
    char path[kCommandPathBytes];
    std::snprintf(path, sizeof path, "/outs.cgi?out%d=%d", command->relay, command->level ? 1 : 0);
    // Relay answers and failures are not reported; the status poll that follows notices a dead link.
    if (applyCredentials(http))
        http.get(path);
}

int LanDevice::pollStatus(LanHttpClient& http, uint8_t* scratch)
{
    if (!applyCredentials(http))
        return kFailureNoConnection;
    const LanHttpReply reply = http.get(kStatusPath);
    if (!reply.answered)
        return kFailureNoConnection;
    // A page cut short was not fully received: a failed poll, not a controller with fewer inputs.
    if (reply.status == kStatusOk)
        return parseInputs(scratch, reply.body) ? 0 : kFailureNoConnection;
    if (reply.status == kStatusUnauthorized)
        return answerAuthRequest(http, reply);
    return kFailureRefused;
}

int LanDevice::answerAuthRequest(LanHttpClient& http, const LanHttpReply& reply)
{
    announceAuthentication();
    const AuthScheme scheme = chooseAuthScheme(reply.offeredSchemes);
    // The same scheme again means our credentials were refused: a failure, not a reason to hammer
    // the controller with them.
    if (scheme == kAuthNone || scheme == m_scheme || !http.setCredentials(scheme, m_login, m_password))
        return kFailureRefused;
    m_scheme = scheme;
    return 0;
}

void LanDevice::reportFailure(int code)
{
    if (m_callback && m_address != kNoAddress)
        m_callback(m_address, code, nullptr, false, m_user);
    m_reportOwed = true;
}

void LanDevice::rest(std::chrono::milliseconds pause, bool wakeOnCommand)
{
    std::unique_lock lock(m_commandLock);
    m_wake.wait_for(lock, pause, [&] { return m_stop || (wakeOnCommand && !m_commands.empty()); });
}

bool LanDevice::pushCommand(uint8_t relay, uint8_t level)
{
    if (m_stop || relay >= m_relayCount)
        return false;
    {
        std::lock_guard lock(m_commandLock);
        m_commands.push_back({relay, level});
        if (m_commands.size() > kMaxCommands)
            m_commands.pop_front();
    }
    m_wake.notify_all();
    return true;
}

std::optional<LanDevice::Command> LanDevice::takeCommand()
{
    std::lock_guard lock(m_commandLock);
    if (m_commands.empty())
        return std::nullopt;
    const Command command = m_commands.front();
    m_commands.pop_front();
    return command;
}

bool LanDevice::countTags(std::string_view text)
{
    if (text.empty())
        return false;
    m_relayCount = countSequentialTags(text, "out");
    m_inputCount = countSequentialTags(text, "di");
    return true;
}

bool LanDevice::parseInputs(uint8_t* scratch, std::string_view text)
{
    if (!scratch || text.empty() || !isWholeDocument(text))
        return false;
    const unsigned previousCount = m_inputCount;
    const bool firstParse = previousCount == 0;
    if (firstParse)
        countTags(text);
    uint8_t* previous = scratch;
    uint8_t* current = scratch + kScratchBytes / 2;
    // Every whole page gives the count anew: inputs a page lacks are gone, and come back with it.
    const unsigned count = visitSequentialTags(
        text, "di", [current](unsigned n, std::string_view after) { current[n] = startsWithUp(after) ? 0 : 1; });
    m_inputCount = count;
    if (!firstParse && !m_reportOwed && count == previousCount && std::equal(current, current + count, previous))
        return true;
    std::copy(current, current + count, previous);
    if (m_callback && m_address != kNoAddress)
        m_callback(m_address, static_cast<int>(count), previous, false, m_user);
    m_reportOwed = false;
    return true;
}

}  // namespace Kesto::iocontrol
