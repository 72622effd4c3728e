#include "videobuffer.h"

#include <algorithm>

#include "videoframe.h"

namespace {
// Room for the port's limit of waiting frames, so that steady use never reallocates.
constexpr size_t kReservedFrames = 64;
}  // namespace

CVideoBuffer::CVideoBuffer() : CVideoBuffer(Options{}) {}

CVideoBuffer::CVideoBuffer(Options options) : m_options(options) { m_queue.reserve(kReservedFrames); }

CVideoBuffer::~CVideoBuffer() { Clear(); }

bool CVideoBuffer::AddFrame(CVideoFrame* frame)
{
    if (!frame)
        return false;
    {
        std::lock_guard lock(m_mutex);
        const auto sameStamp = [frame](const CVideoFrame* queued) { return queued->timeStampMs == frame->timeStampMs; };
        if (!m_options.acceptEqualTimeStamps && std::any_of(m_queue.begin(), m_queue.end(), sameStamp))
            return false;
        if (!m_options.acceptAlreadyQueued && std::find(m_queue.begin(), m_queue.end(), frame) != m_queue.end())
            return false;
        m_queue.insert(insertPosition(frame), frame);
        frame->AddRef();
        m_count.store(static_cast<int>(m_queue.size()), std::memory_order_relaxed);
    }
    m_frameArrived.notify_one();
    return true;
}

std::vector<CVideoFrame*>::iterator CVideoBuffer::insertPosition(const CVideoFrame* frame)
{
    if (m_options.ordered) {
        return std::find_if(m_queue.begin(), m_queue.end(),
                            [frame](const CVideoFrame* queued) { return queued->timeStampMs > frame->timeStampMs; });
    }
    return m_options.append ? m_queue.end() : m_queue.begin();
}

void CVideoBuffer::FreeFrame(CVideoFrame* frame)
{
    if (!frame)
        return;
    {
        std::lock_guard lock(m_mutex);
        const auto position = std::find(m_queue.begin(), m_queue.end(), frame);
        if (position != m_queue.end()) {
            m_queue.erase(position);
            m_count.store(static_cast<int>(m_queue.size()), std::memory_order_relaxed);
        }
    }
    frame->Release();
}

CVideoFrame* CVideoBuffer::takeFirstLocked()
{
    if (m_queue.empty())
        return nullptr;
    CVideoFrame* first = m_queue.front();
    m_queue.erase(m_queue.begin());
    m_count.store(static_cast<int>(m_queue.size()), std::memory_order_relaxed);
    return first;
}

CVideoFrame* CVideoBuffer::TakeFirst()
{
    std::lock_guard lock(m_mutex);
    return takeFirstLocked();
}

CVideoFrame* CVideoBuffer::WaitTakeFirst(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    m_frameArrived.wait_for(lock, timeout, [this] { return !m_queue.empty() || m_wakeRequested; });
    m_wakeRequested = false;
    return takeFirstLocked();
}

void CVideoBuffer::Wake()
{
    {
        std::lock_guard lock(m_mutex);
        m_wakeRequested = true;
    }
    m_frameArrived.notify_all();
}

void CVideoBuffer::Clear()
{
    while (CVideoFrame* frame = TakeFirst())
        frame->Release();
}

int CVideoBuffer::IndexOf(const CVideoFrame* frame) const
{
    std::lock_guard lock(m_mutex);
    const auto position = std::find(m_queue.begin(), m_queue.end(), frame);
    return position == m_queue.end() ? -1 : static_cast<int>(position - m_queue.begin());
}
