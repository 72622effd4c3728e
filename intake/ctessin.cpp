/*
 * Manages the intake's channels on the caller's thread. Each AddChannel creates a CTessinPort that
 * shares the backend and the current decoding setting, and the port is kept in m_ports under its
 * id. Removal, statistics and per-port errors find their port by id. Removing a port takes it out
 * of the list first and only then closes it.
 */
#include "ctessin.h"

#include <algorithm>
#include <exception>

#include "ffmpeg/ffmpegbackend.h"
#include "iintakebackend.h"
#include "log.h"
#include "tessinport.h"

// The default constructor delegates to the FFmpeg backend.
CTessin::CTessin() : CTessin(CreateFfmpegBackend()) {}

CTessin::CTessin(std::unique_ptr<IIntakeBackend> backend) : m_backend(std::move(backend)) {}

// The ports are closed while m_backend, to which each port holds a reference, is still alive.
CTessin::~CTessin() { RemoveAllChannels(); }

// The id is one past the largest live id: with 0, 1 and 3 open it gives 4. A removed top id can be
// reused: with 0 and 1, removing 1 makes the next id 1 again.
int CTessin::nextChannelId() const
{
    int largest = -1;
    for (const auto& port : m_ports)
        largest = std::max(largest, port->id());
    return largest + 1;
}

int CTessin::AddChannel(CMediaSourceDescriptor* descriptor, TessinFrameCallback callback, void* user)
{
    if (!descriptor)
        return -1;
    try {
        // The id is known before the port opens, so every state it emits carries it.
        const int id = nextChannelId();
        // The port starts with the current decoding-disabled flag.
        auto port = std::make_unique<CTessinPort>(*this, *m_backend, id, descriptor, callback, user, m_decodingDisabled);
        // If openPort throws, the port is never added, so no id is held by a failed channel.
        port->openPort();
        m_ports.push_back(std::move(port));
        return id;
    } catch (const std::exception& error) {
        Log(Kesto::log::kError, "CTessin::AddChannel: %s", error.what());
        return -1;
    }
}

void CTessin::RemoveChannel(int id)
{
    if (id < 0)
        return;
    const auto position = std::find_if(m_ports.begin(), m_ports.end(), [id](const auto& port) { return port->id() == id; });
    if (position == m_ports.end())
        return;
    // The port leaves the list before closePort runs, so findPort and nextChannelId no longer see
    // it while it closes.
    std::unique_ptr<CTessinPort> port = std::move(*position);
    m_ports.erase(position);
    port->closePort();
}

void CTessin::RemoveAllChannels()
{
    while (!m_ports.empty()) {
        // Ports close from the last added to the first.
        std::unique_ptr<CTessinPort> port = std::move(m_ports.back());
        m_ports.pop_back();
        port->closePort();
    }
}

void CTessin::setDisableDecoder(bool disable)
{
    // The flag is kept for ports added later and passed to every existing port.
    m_decodingDisabled = disable;
    for (const auto& port : m_ports)
        port->setDecodingDisabled(disable);
}

CTessinPort* CTessin::findPort(int id) const
{
    const auto position = std::find_if(m_ports.begin(), m_ports.end(), [id](const auto& port) { return port->id() == id; });
    return position == m_ports.end() ? nullptr : position->get();
}

bool CTessin::GetChannelStatistics(int id, uint64_t* frames, uint64_t* lostSum, uint64_t* unitCount) const
{
    // A null output pointer makes the call fail before any lookup is done.
    if (!frames || !lostSum || !unitCount)
        return false;
    const CTessinPort* port = findPort(id);
    return port && port->statistics(frames, lostSum, unitCount);
}

bool CTessin::ResetChannelStatistics(int id)
{
    CTessinPort* port = findPort(id);
    if (!port)
        return false;
    port->resetStatistics();
    return true;
}

// The error stays VCU_ERROR_PLAYER_CREATED until setPlayerError stores another value. The atomic
// lets threads other than the caller's read or write it.
VCUErrors CTessin::getLastError() const { return static_cast<VCUErrors>(m_lastError.load()); }

void CTessin::setPlayerError(VCUErrors error) { m_lastError.store(error); }

VCUErrors CTessin::getPortLastError(int id) const
{
    CTessinPort* port = findPort(id);
    // An unknown id gives VCU_ERROR_NO_CHANNEL.
    return port ? port->lastError() : VCU_ERROR_NO_CHANNEL;
}

void CTessin::emitSignalChannelStateChanged(int portId, int state) { emit signalChannelStateChanged(portId, state); }
