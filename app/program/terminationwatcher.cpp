/*
 * Turns termination signals into a Qt signal through a self-pipe. The handler writes one byte into
 * a non-blocking pipe, and a QSocketNotifier on the read end wakes the GUI thread. drainPipe then
 * empties the pipe and emits signalTerminationRequested.
 */
#include "terminationwatcher.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace {

constexpr int kWatchedSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler only writes one byte into the pipe (async-signal-safe); the notifier reads it.
std::atomic<int> g_writeEnd{-1};

void OnTerminationSignal(int)
{
    const int fd = g_writeEnd.load();
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(fd, &byte, 1);
    }
}

void SetAction(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : kWatchedSignals)
        ::sigaction(signal, &action, nullptr);
}

}  // namespace

CTerminationWatcher::CTerminationWatcher(QObject* parent) : QObject(parent)
{
    // On failure the notifier stays null, no handler is installed and the signals keep their
    // default action.
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &CTerminationWatcher::drainPipe);
    g_writeEnd.store(m_pipe[1]);
    SetAction(OnTerminationSignal);
}

CTerminationWatcher::~CTerminationWatcher()
{
    if (!m_notifier)
        return;
    // Defaults return before the write end is withdrawn and the pipe closed, so a signal arriving
    // now ends the process instead of writing into the pipe.
    SetAction(SIG_DFL);
    g_writeEnd.store(-1);
    m_notifier.reset();
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void CTerminationWatcher::drainPipe()
{
    char bytes[16];
    // Reads until the non-blocking pipe is empty, so several signals that arrived together give
    // one emission.
    while (::read(m_pipe[0], bytes, sizeof(bytes)) > 0) {
    }
    emit signalTerminationRequested();
}
