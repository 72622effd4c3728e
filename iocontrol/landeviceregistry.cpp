/*
 * Keeps the controllers of one driver object in a map from the network-order IPv4 value to the
 * device, guarded by one lock shared by every registry in the process. Adding parses the address,
 * probes the controller without that lock and only then inserts the started device, so lookups
 * never wait on HTTP. Removal moves devices out of the map under the lock and stops or joins them
 * after releasing it. Relay commands and relay counts are looked up under the same lock and
 * forwarded to the device.
 */
#include "landeviceregistry.h"

#include <vector>

#include "ipv4address.h"

namespace Kesto::iocontrol {

LanDeviceRegistry::LanDeviceRegistry(LanDevice::Callback callback, void* user) : m_callback(callback), m_user(user) {}

LanDeviceRegistry::~LanDeviceRegistry() { stopAllDevices(); }

void LanDeviceRegistry::stopAllDevices()
{
    std::vector<std::unique_ptr<LanDevice>> devices;
    {
        std::lock_guard lock(sharedLock());
        for (auto& [address, device] : m_devices)
            devices.push_back(std::move(device));
        m_devices.clear();
    }
    // All are told first so their stops run side by side; each is joined by its destructor.
    for (const auto& device : devices)
        device->requestStop();
}

// A function-local static, so the single mutex exists before any registry uses it.
std::mutex& LanDeviceRegistry::sharedLock()
{
    static std::mutex lock;
    return lock;
}

bool LanDeviceRegistry::addDevice(const char* address, unsigned port, const char* login, const char* password,
                                  unsigned* relayCount, unsigned* inputCount, bool addEvenIfOffline, unsigned* error)
{
    const std::optional<uint32_t> key = parseIPv4(address);
    if (!key)
        return false;
    std::lock_guard adding(m_addLock);
    {
        std::lock_guard lock(sharedLock());
        if (m_devices.contains(*key))
            return true;
    }
    auto device = std::make_unique<LanDevice>(address, port, login, password, m_callback, m_user);
    const bool found = device->probe(error);
    // After a failed probe with addEvenIfOffline set, the worker still starts and both counts
    // below are reported as 0.
    if ((!found && !addEvenIfOffline) || !device->start())
        return false;
    if (relayCount)
        *relayCount = found ? device->relayCount() : 0;
    if (inputCount)
        *inputCount = found ? device->inputCount() : 0;
    std::lock_guard lock(sharedLock());
    m_devices.emplace(*key, std::move(device));
    return true;
}

void LanDeviceRegistry::stopDevice(uint32_t address)
{
    std::unique_ptr<LanDevice> device;
    {
        std::lock_guard lock(sharedLock());
        const auto found = m_devices.find(address);
        if (found == m_devices.end())
            return;
        device = std::move(found->second);
        m_devices.erase(found);
    }
    // Joined outside the lock: the worker's own reports may look up the registry meanwhile.
    device->stop();
}

bool LanDeviceRegistry::queueRelayCommand(uint32_t address, uint8_t relay, uint8_t level)
{
    std::lock_guard lock(sharedLock());
    const auto found = m_devices.find(address);
    // pushCommand runs under the shared lock, so the device cannot leave the map meanwhile.
    return found != m_devices.end() && found->second->pushCommand(relay, level);
}

int LanDeviceRegistry::relayCount(uint32_t address)
{
    std::lock_guard lock(sharedLock());
    const auto found = m_devices.find(address);
    return found == m_devices.end() ? 0 : static_cast<int>(found->second->relayCount());
}

}  // namespace Kesto::iocontrol
