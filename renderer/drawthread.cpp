/*
 * Emits signalUpdate about 25 times a second from its own thread. It keeps going until stop() sets
 * m_stop under m_mutex and wakes the wait, then joins.
 */
#include "drawthread.h"

#include <QDebug>

#include <chrono>

CDrawThread::CDrawThread(CRenderScene* scene, QObject* parent) : QThread(parent), m_scene(scene) {}

CDrawThread::~CDrawThread()
{
    stop();
}

void CDrawThread::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    wait();
}

void CDrawThread::run()
{
    constexpr auto kPeriod = std::chrono::milliseconds(1000 / kFramesPerSecond);
    // Without a scene the thread ends at once and never ticks.
    if (!m_scene) {
        qDebug() << "CDrawThread terminated";
        return;
    }
    auto deadline = std::chrono::steady_clock::now();
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        // Deadlines step by whole periods from the start, so a late wake does not shift the later
        // ticks.
        deadline += kPeriod;
        emit signalUpdate();
        m_wake.wait_until(lock, deadline, [this] { return m_stop; });
        // After a long stall start a fresh period instead of catching up with a burst.
        const auto now = std::chrono::steady_clock::now();
        if (now > deadline + kPeriod)
            deadline = now;
    }
}
