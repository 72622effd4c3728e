/*
 * A move-only holder: a move hands the descriptor over and leaves the source at -1, so one object
 * closes it. reset closes any held descriptor before taking the new one.
 */
#pragma once
// Owns one POSIX file descriptor and closes it when dropped.

#include <unistd.h>

#include <utility>

namespace Kesto::settora {

class CUniqueFd {
public:
    CUniqueFd() = default;
    explicit CUniqueFd(int fd) : m_fd(fd) {}
    CUniqueFd(CUniqueFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    CUniqueFd& operator=(CUniqueFd&& other) noexcept
    {
        // Without this check a self-move would close the descriptor and then keep its number.
        if (this != &other)
            reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    CUniqueFd(const CUniqueFd&) = delete;
    CUniqueFd& operator=(const CUniqueFd&) = delete;
    ~CUniqueFd() { reset(); }

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

}  // namespace Kesto::settora
