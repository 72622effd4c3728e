#pragma once
// One LAN I/O controller: the first read of its status page, then one worker thread that polls it,
// sends queued relay commands and reports input states and connection failures.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "authscheme.h"

namespace Kesto::iocontrol {

class LanHttpClient;
struct LanHttpReply;

class LanDevice {
public:
    // With states null, value is a failure code (kFailure...); with states set, value is the input
    // count and states holds one byte per input (0 normal, 1 alarm). flag is always false. Runs on
    // the worker thread.
    using Callback = void (*)(uint32_t address, int value, const uint8_t* states, bool flag, void* user);

    struct Command {
        int relay;
        uint8_t level;
    };

    static constexpr size_t kMaxCommands = 100;
    static constexpr unsigned kMaxTags = 255;
    // Previous input states in the first half, new ones in the second.
    static constexpr size_t kScratchBytes = 2 * 256;
    static constexpr int kFailureNoConnection = 1;
    static constexpr int kFailureRefused = 255;
    static constexpr std::chrono::milliseconds kReconnectPause{1000};
    // Short rest between good polls: the poll rate stays far above any gate's needs at a small
    // fraction of the CPU; a queued command or a stop cuts it short.
    static constexpr std::chrono::milliseconds kPollPause{50};
    static constexpr const char* kStatusPath = "/st0.xml";

    LanDevice(const char* address, unsigned port, const char* login, const char* password, Callback callback,
              void* user);
    // Stops the worker and waits for it.
    ~LanDevice();
    LanDevice(const LanDevice&) = delete;
    LanDevice& operator=(const LanDevice&) = delete;

    // Reads the status page once and counts relays and inputs; error gets a LanProbeCode.
    bool probe(unsigned* error);
    // False when no thread could be started.
    bool start();
    // Asks the worker to stop without waiting for it.
    void requestStop();
    void stop();

    // False while stopping or for a relay beyond the relay count. At most kMaxCommands wait: the
    // oldest is pushed out.
    bool pushCommand(uint8_t relay, uint8_t level);
    std::optional<Command> takeCommand();

    // Counts the relay tags and input tags of a status page.
    bool countTags(std::string_view text);
    // Reads the input states of a status page into scratch, its inputs counted anew, and reports
    // them when they or their count changed or a report is owed (first parse, or the first after a
    // reported failure). False for an empty page or one cut short before the end of its document.
    bool parseInputs(uint8_t* scratch, std::string_view text);

    uint32_t address() const { return m_address; }
    unsigned relayCount() const { return m_relayCount; }
    unsigned inputCount() const { return m_inputCount; }

private:
    enum class ProbeStep { Done, SendAgain };

    void lanDeviceWorker();
    void sendQueuedCommand(LanHttpClient& http);
    int pollStatus(LanHttpClient& http, uint8_t* scratch);
    int answerAuthRequest(LanHttpClient& http, const LanHttpReply& reply);
    void reportFailure(int code);
    ProbeStep handleProbeReply(const LanHttpReply& reply, unsigned& code, bool& found);
    bool applyCredentials(LanHttpClient& http);
    // Waits until the pause ends, a stop is asked or (when wakeOnCommand) a command waits.
    void rest(std::chrono::milliseconds pause, bool wakeOnCommand);

    const uint32_t m_address;
    const std::string m_host;
    const unsigned m_port;
    const std::string m_login;
    const std::string m_password;
    const Callback m_callback;
    void* const m_user;

    // The next good parse reports even without a change: set at creation and after a failure was
    // reported, so the host hears of every (re)connection.
    bool m_reportOwed = true;
    std::atomic<unsigned> m_relayCount{0};
    std::atomic<unsigned> m_inputCount{0};
    // Chosen once the controller asks; then sent with every request. Set by the probe before the
    // worker starts, afterwards only by the worker.
    AuthScheme m_scheme = kAuthNone;

    std::atomic<bool> m_stop{false};
    std::mutex m_commandLock;
    std::condition_variable m_wake;
    std::deque<Command> m_commands;
    std::thread m_worker;
};

}  // namespace Kesto::iocontrol
