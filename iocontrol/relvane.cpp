/*
 * Each object drives one controller through a LanDeviceRegistry that it owns. addDevice probes the
 * controller and stores its relay count, input count and device id. Later Get and Set calls check
 * the id against m_deviceId, then read the cached input levels or queue relay commands on the
 * registry. Registry workers call back through deviceCallBack into sendConnState or sendEvent,
 * which turn connection changes and input changes into "AlarmBoard" events for the sink. Input
 * levels live in a vector guarded by one lock shared by every object. StopAllDevices returns the
 * object to holding no device.
 */
#include "relvane.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "event.h"
#include "ieventssource.h"
#include "ipv4address.h"
#include "landeviceregistry.h"

using Kesto::iocontrol::formatIPv4;
using Kesto::iocontrol::LanDeviceRegistry;
using Kesto::iocontrol::parseIPv4;

namespace {

// Reports are clamped to this so an input count always fits the unsigned char counters.
constexpr int kMaxInputs = 255;
constexpr uint8_t kLevelOn = 0;
constexpr uint8_t kLevelOff = 1;

// Shared by every object of the process; constant-initialised, so it exists before the first
// object and outlives the last.
std::mutex g_inputStatesLock;

// A null states pointer marks a connection report, with value holding the code; otherwise value is
// the input count. Input reports with flag set are dropped. user is the Relvane that the
// constructor gave the registry.
void deviceCallBack(uint32_t address, int value, const uint8_t* states, bool flag, void* user)
{
    auto* driver = static_cast<Relvane*>(user);
    if (!driver)
        return;
    if (!states)
        driver->sendConnState(address, static_cast<unsigned>(value));
    else if (!flag)
        driver->sendEvent(address, value, states);
}

// Gives the text for the event's "Flag" field; any code outside the four named, such as 7, reads
// "Unknown error".
QString connectionText(unsigned code)
{
    switch (code) {
    case Relvane::kConnected: return QStringLiteral("Connected");
    case Relvane::kDisconnected: return QStringLiteral("Disconnected");
    case Relvane::kAuthenticationError: return QStringLiteral("Authentication error");
    case Relvane::kParametersError: return QStringLiteral("Parameters error");
    default: return QStringLiteral("Unknown error");
    }
}

// Holds the fields every posted event shares; DeviceId is the dotted text of the address, not its
// number.
CEvent alarmBoardEvent(const char* type, uint32_t address)
{
    CEvent event;
    event.SetValue(QStringLiteral("Class"), QStringLiteral("AlarmBoard"));
    event.SetValue(QStringLiteral("Type"), QString::fromLatin1(type));
    event.SetValue(QStringLiteral("DeviceId"), QString::fromStdString(formatIPv4(address)));
    return event;
}

}  // namespace

// The registry gets this as its callback's user pointer, so once a device is added its worker may
// call into this object.
Relvane::Relvane(IEventsSource* sink)
    : m_sink(sink), m_registry(std::make_unique<LanDeviceRegistry>(&deviceCallBack, this))
{
}

Relvane::~Relvane()
{
    // Workers report into this object until they are joined; the registry itself stays until then.
    m_registry->stopAllDevices();
    std::lock_guard lock(g_inputStatesLock);
    m_inputStates.clear();
}

// Id 0 never matches, so calls made before a device is added, or after StopAllDevices, fail even
// when they pass 0.
bool Relvane::matches(uint64_t deviceId) const { return deviceId != 0 && deviceId == m_deviceId; }

bool Relvane::addDevice(const char* address, unsigned int port, const char* login, const char* password,
                        bool addEvenIfOffline, unsigned int* error)
{
    if (!address)
        return false;
    // An address parseIPv4 rejects becomes 0, which matches nothing, so it takes the probing path
    // below.
    const uint64_t deviceId = parseIPv4(address).value_or(0);
    // The registry answers an address it holds without probing; what was found for it stays.
    if (matches(deviceId))
        return m_registry->addDevice(address, port, login, password, nullptr, nullptr, addEvenIfOffline, error);
    unsigned relays = 0;
    unsigned inputs = 0;
    if (!m_registry->addDevice(address, port, login, password, &relays, &inputs, addEvenIfOffline, error))
        return false;
    // Counts, levels and id change under the shared lock, the same lock adoptReport takes when a
    // report arrives from the worker. Levels start at 0, which reads as normal, so the first
    // report posts only the inputs that are not normal.
    std::lock_guard lock(g_inputStatesLock);
    m_relayCount = static_cast<unsigned char>(relays);
    m_inputCount = static_cast<unsigned char>(inputs);
    m_inputStates.assign(inputs, 0);
    // Also for a controller without inputs: its relays must still be reachable by id.
    m_deviceId = deviceId;
    return true;
}

// Answers from the levels of the latest report and does not ask the controller; for example, input
// 4 on a 4-input controller fails.
bool Relvane::GetDeviceInputState(uint64_t deviceId, unsigned char input, unsigned char* state, unsigned int)
{
    if (!state || !matches(deviceId))
        return false;
    std::lock_guard lock(g_inputStatesLock);
    if (input >= m_inputStates.size())
        return false;
    *state = m_inputStates[input];
    return true;
}

// The buffer's size is never passed in, so only the caller's sizing protects it; a controller with
// no inputs fails.
bool Relvane::GetDeviceInputStates(uint64_t deviceId, unsigned char** buffer, unsigned char* count, unsigned int)
{
    if (!buffer || !*buffer || !count || !matches(deviceId))
        return false;
    std::lock_guard lock(g_inputStatesLock);
    const size_t inputs = m_inputStates.size();
    if (inputs == 0)
        return false;
    *count = static_cast<unsigned char>(inputs);
    std::copy_n(m_inputStates.begin(), inputs, *buffer);
    return true;
}

bool Relvane::SetDeviceRelayState(uint64_t deviceId, unsigned char relay, bool on, unsigned int)
{
    if (!matches(deviceId) || relay >= m_relayCount)
        return false;
    // True means the command was queued, not that the relay switched; device ids are IPv4 values,
    // so the 32-bit cast keeps them whole.
    return m_registry->queueRelayCommand(static_cast<uint32_t>(deviceId), relay, on ? kLevelOn : kLevelOff);
}

bool Relvane::SetDeviceRelayGroupState(uint64_t deviceId, unsigned char count, unsigned char** states, unsigned int)
{
    if (!matches(deviceId) || count == 0 || count > m_relayCount || !states || !*states)
        return false;
    bool allQueued = true;
    for (unsigned char relay = 0; relay < count; ++relay) {
        const uint8_t level = (*states)[relay] ? kLevelOn : kLevelOff;
        // The queue call stands before && so that a failed relay does not stop the later relays
        // from being queued.
        allQueued = m_registry->queueRelayCommand(static_cast<uint32_t>(deviceId), relay, level) && allQueued;
    }
    return allQueued;
}

bool Relvane::GetDeviceRelayState(uint64_t, unsigned char**, unsigned char*, unsigned int) { return false; }

void Relvane::StopAllDevices()
{
    // Only the one controller this object holds is stopped; an object with no device does nothing.
    const uint64_t deviceId = m_deviceId;
    if (deviceId == 0)
        return;
    m_registry->stopDevice(static_cast<uint32_t>(deviceId));
    std::lock_guard lock(g_inputStatesLock);
    m_inputStates.clear();
    m_inputCount = 0;
    m_relayCount = 0;
    m_deviceId = 0;
    // Resetting to Unknown lets the next controller's first failure be posted.
    m_link = Link::Unknown;
}

void Relvane::sendConnState(uint32_t address, unsigned int code)
{
    // Only repeated failures are silenced. Connected, then Failed, posts both events; a second
    // Failed posts nothing; each Connected posts.
    const Link previous = m_link.exchange(code == kConnected ? Link::Connected : Link::Failed);
    if (code != kConnected && previous == Link::Failed)
        return;
    CEvent event = alarmBoardEvent("Alarm", address);
    event.SetValue(QStringLiteral("Flag"), connectionText(code));
    event.SetValue(QStringLiteral("IntFlag"), QString::number(code));
    if (m_sink)
        m_sink->PostEvent(&event);
}

void Relvane::sendEvent(uint32_t address, int count, const unsigned char* states)
{
    if (address == 0 || !states)
        return;
    // A negative count passes through unchanged, and neither adoptReport nor postInputChanges acts
    // on it.
    count = std::min(count, kMaxInputs);
    adoptReport(address, count);
    // This checks the id after adoptReport, which may have just taken this address over.
    if (address != m_deviceId)
        return;
    if (count > 0)
        postInputChanges(address, count, states);
    // A report shows the controller answers, so the first one after Unknown or Failed posts
    // "Connected".
    if (m_link != Link::Connected)
        sendConnState(address, kConnected);
}

// A report with more inputs than are stored resets all levels to 0 at the new size and takes its
// address as the device id. The relay count is then read from the registry outside the lock. It is
// also read again while it is still 0 for the address held.
void Relvane::adoptReport(uint32_t address, int count)
{
    bool grown = false;
    {
        std::lock_guard lock(g_inputStatesLock);
        if (count > 0 && m_inputStates.size() < static_cast<size_t>(count)) {
            m_inputStates.assign(static_cast<size_t>(count), 0);
            m_inputCount = static_cast<unsigned char>(count);
            m_deviceId = address;
            grown = true;
        }
    }
    if (grown || (m_relayCount == 0 && address == m_deviceId))
        m_relayCount = static_cast<unsigned char>(m_registry->relayCount(address));
}

void Relvane::postInputChanges(uint32_t address, int count, const unsigned char* states)
{
    // Changes are collected under the lock and posted after it is released, so the sink is never
    // called with the shared lock held. Levels beyond the stored size are ignored. Stored levels
    // update even when there is no sink.
    std::vector<std::pair<int, unsigned char>> changes;
    {
        std::lock_guard lock(g_inputStatesLock);
        const size_t inputs = std::min(static_cast<size_t>(count), m_inputStates.size());
        for (size_t i = 0; i < inputs; ++i) {
            if (states[i] != m_inputStates[i])
                changes.emplace_back(static_cast<int>(i), states[i]);
            m_inputStates[i] = states[i];
        }
    }
    if (changes.empty() || !m_sink)
        return;
    CEvent event = alarmBoardEvent("InputState", address);
    // One event is reused; each pass overwrites the same three keys before posting, so every post
    // carries one input.
    for (const auto& [input, state] : changes) {
        event.SetValue(QStringLiteral("State"), state ? QStringLiteral("Alarm") : QStringLiteral("Normal"));
        event.SetValue(QStringLiteral("StateUInt"), QString::number(state));
        event.SetValue(QStringLiteral("ChannelIndex"), QString::number(input));
        m_sink->PostEvent(&event);
    }
}
