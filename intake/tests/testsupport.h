#pragma once
// What the intake tests share: a recorder of channel states and pictures, and bounded waiting.

#include <QObject>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "ctessin.h"

// Polls until the condition holds or the time is up; the result says which.
inline bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A TCP listener on 127.0.0.1 at a free port; *port stays 0 when it could not be set up.
inline int ListenOnLoopback(int* port)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(listener, 4) == 0 &&
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        *port = ntohs(address.sin_port);
    return listener;
}

class CChannelRecorder {
public:
    explicit CChannelRecorder(CTessin& player)
    {
        QObject::connect(&player, &CTessin::signalChannelStateChanged, &player,
                         [this](int id, int state) { record(id, state); }, Qt::DirectConnection);
    }

    static bool OnPicture(const char* data, unsigned long size, unsigned width, unsigned height, unsigned format,
                          uint64_t stampMs, void* user, uint64_t reserved)
    {
        static_cast<CChannelRecorder*>(user)->picture(data, size, width, height, format, stampMs, reserved);
        return true;
    }

    std::vector<std::pair<int, int>> States() const
    {
        std::lock_guard lock(m_mutex);
        return m_states;
    }
    // Emissions of the state, from one channel or (id -2) from any.
    int CountState(int state, int id = kAnyChannel) const
    {
        std::lock_guard lock(m_mutex);
        int count = 0;
        for (const auto& entry : m_states)
            count += entry.second == state && (id == kAnyChannel || entry.first == id) ? 1 : 0;
        return count;
    }
    static constexpr int kAnyChannel = -2;
    bool HasState(int state) const { return CountState(state) > 0; }

    struct Pictures {
        int count = 0;
        int finished = 0;
        int wrongSize = 0;
        int stampsBackwards = 0;
        unsigned width = 0;
        unsigned height = 0;
        uint64_t lastStampMs = 0;
    };
    Pictures Seen() const
    {
        std::lock_guard lock(m_mutex);
        return m_pictures;
    }
    int PictureCount() const { return Seen().count; }

private:
    void record(int id, int state)
    {
        std::lock_guard lock(m_mutex);
        m_states.emplace_back(id, state);
    }

    void picture(const char* data, unsigned long size, unsigned width, unsigned height, unsigned format,
                 uint64_t stampMs, uint64_t reserved)
    {
        std::lock_guard lock(m_mutex);
        ++m_pictures.count;
        m_pictures.finished += format == 0 ? 1 : 0;
        const bool fits = data && size == static_cast<unsigned long>(width) * height * 3 / 2 && width % 2 == 0 &&
                          height % 2 == 0 && reserved == 0;
        m_pictures.wrongSize += fits ? 0 : 1;
        m_pictures.stampsBackwards += stampMs < m_pictures.lastStampMs ? 1 : 0;
        m_pictures.lastStampMs = stampMs;
        m_pictures.width = width;
        m_pictures.height = height;
    }

    mutable std::mutex m_mutex;
    std::vector<std::pair<int, int>> m_states;
    Pictures m_pictures;
};
