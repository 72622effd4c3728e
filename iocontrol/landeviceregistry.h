#pragma once
// The controllers of one driver object, keyed by IPv4 address, each with its polling worker.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "landevice.h"

namespace Kesto::iocontrol {

class LanDeviceRegistry {
public:
    LanDeviceRegistry(LanDevice::Callback callback, void* user);
    // Stops every worker and waits for them.
    ~LanDeviceRegistry();
    LanDeviceRegistry(const LanDeviceRegistry&) = delete;
    LanDeviceRegistry& operator=(const LanDeviceRegistry&) = delete;

    // Probes the controller and starts its worker (also after a failed probe when addEvenIfOffline).
    // An address already registered gives true at once, counts and error untouched. error gets a
    // LanProbeCode whenever a probe ran.
    bool addDevice(const char* address, unsigned port, const char* login, const char* password, unsigned* relayCount,
                   unsigned* inputCount, bool addEvenIfOffline, unsigned* error);
    void stopDevice(uint32_t address);
    // Stops every worker and waits for them; the registry stays usable.
    void stopAllDevices();
    // False for an unknown address or a command the device refuses (relay out of range, stopping).
    bool queueRelayCommand(uint32_t address, uint8_t relay, uint8_t level);
    // 0 for an unknown address.
    int relayCount(uint32_t address);

private:
    // Guards the map of every registry of the process, as the controllers' system-wide lock did.
    static std::mutex& sharedLock();

    const LanDevice::Callback m_callback;
    void* const m_user;
    // One add at a time, so two adds of one address never start two workers; the shared lock is
    // not held across the probe's HTTP exchange.
    std::mutex m_addLock;
    std::map<uint32_t, std::unique_ptr<LanDevice>> m_devices;
};

}  // namespace Kesto::iocontrol
