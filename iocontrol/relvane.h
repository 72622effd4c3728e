#pragma once
// The LAN I/O controller driver as a host program sees it: one controller added by address, its
// inputs read, its relays switched, and "AlarmBoard" events about its connection and input changes
// posted to the host's event sink from the driver's worker thread.
//
// Device ids are the controller's IPv4 value in network byte order, 0 meaning none. The last
// unsigned argument of the Get and Set calls is not used.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "lanprobecode.h"
#include "relvaneexport.h"

class IEventsSource;

namespace Kesto::iocontrol {
class LanDeviceRegistry;
}

class RELVANE_EXPORT Relvane {
public:
    // Codes of the connection event ("Flag" and "IntFlag"); any other code posts "Unknown error".
    enum ConnectionCode : unsigned {
        kConnected = 0,
        kDisconnected = 1,
        kAuthenticationError = 2,
        kParametersError = 3,
    };

    // The sink is not owned; it must be thread-safe and outlive this object.
    explicit Relvane(IEventsSource* sink);
    // Stops every controller's worker and waits for it.
    ~Relvane();
    // A copy would share the workers that report into its source.
    Relvane(const Relvane&) = delete;
    Relvane& operator=(const Relvane&) = delete;

    // Port 0 means 80. error receives a LanProbeCode. With addEvenIfOffline a controller that does
    // not answer is added anyway and polled until it does.
    bool addDevice(const char* address, unsigned int port, const char* login, const char* password,
                   bool addEvenIfOffline, unsigned int* error);
    bool GetDeviceInputState(uint64_t deviceId, unsigned char input, unsigned char* state, unsigned int);
    // *buffer must hold at least getInputsCount() bytes.
    bool GetDeviceInputStates(uint64_t deviceId, unsigned char** buffer, unsigned char* count, unsigned int);
    // on sends level 0, off level 1.
    bool SetDeviceRelayState(uint64_t deviceId, unsigned char relay, bool on, unsigned int);
    // Relays 0 .. count - 1: a non-zero (*states)[i] switches relay i on.
    bool SetDeviceRelayGroupState(uint64_t deviceId, unsigned char count, unsigned char** states, unsigned int);
    // Relay states are not read back: always false.
    bool GetDeviceRelayState(uint64_t deviceId, unsigned char** states, unsigned char* count, unsigned int);
    void StopAllDevices();

    uint64_t getDeviceId() const { return m_deviceId; }
    unsigned char getCoilCount() const { return m_relayCount; }
    unsigned char getInputsCount() const { return m_inputCount; }

    // Posts a connection event; a failure while one is already reported posts nothing.
    void sendConnState(uint32_t address, unsigned int code);
    // Posts one input event per changed input, then "Connected" unless the connection is known good.
    void sendEvent(uint32_t address, int count, const unsigned char* states);

private:
    enum class Link { Unknown, Connected, Failed };

    bool matches(uint64_t deviceId) const;
    // Takes a controller that reports before (or beyond) what adding it found.
    void adoptReport(uint32_t address, int count);
    void postInputChanges(uint32_t address, int count, const unsigned char* states);

    IEventsSource* const m_sink;
    // The size of m_inputStates, set with it under its lock; read alone without the lock.
    std::atomic<unsigned char> m_inputCount{0};
    std::atomic<unsigned char> m_relayCount{0};
    // Guarded by the lock all objects share.
    std::vector<unsigned char> m_inputStates;
    std::atomic<uint64_t> m_deviceId{0};
    std::atomic<Link> m_link{Link::Unknown};
    // Last member: its workers report into the fields above until it is gone.
    const std::unique_ptr<Kesto::iocontrol::LanDeviceRegistry> m_registry;
};
