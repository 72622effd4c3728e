/*
 * Acquire takes a frame from the shared shelf's idle list, or allocates one when the list is
 * empty. When a frame is recycled, its packet is unreferenced and the frame goes back on the
 * shelf. The pool and every frame each hold the shelf through a shared_ptr, so a frame that
 * outlives the pool still finds the mutex and the closed flag, and then deletes itself.
 */
#include "packetframepool.h"

extern "C" {
#include <libavcodec/packet.h>
}

#include <new>

class CPacketFramePool::CPacketFrame : public CVideoFrame {
public:
    explicit CPacketFrame(std::shared_ptr<Shelf> shelf) : m_shelf(std::move(shelf))
    {
        packet = av_packet_alloc();
        if (!packet)
            throw std::bad_alloc();
    }
    ~CPacketFrame() override { av_packet_free(&packet); }

    void Reuse()
    {
        // Restores the single reference that Acquire promises and drops data and length, which
        // pointed into the packet that recycle unreferenced.
        AddRef();
        data = nullptr;
        length = 0;
    }

private:
    void recycle() override
    {
        av_packet_unref(packet);
        std::unique_lock lock(m_shelf->mutex);
        // A closed shelf means the pool is gone and nothing will Acquire again. The lock is
        // released before the delete because deleting the frame may drop the last shared_ptr to
        // the shelf and so destroy the mutex while it is still held.
        if (m_shelf->closed) {
            lock.unlock();
            delete this;
            return;
        }
        m_shelf->idle.push_back(this);
    }

    std::shared_ptr<Shelf> m_shelf;
};

CPacketFramePool::CPacketFramePool() : m_shelf(std::make_shared<Shelf>()) {}

CPacketFramePool::~CPacketFramePool()
{
    std::vector<CPacketFrame*> idle;
    {
        std::lock_guard lock(m_shelf->mutex);
        m_shelf->closed = true;
        idle.swap(m_shelf->idle);
    }
    for (CPacketFrame* frame : idle)
        delete frame;
}

CVideoFrame* CPacketFramePool::Acquire()
{
    {
        std::lock_guard lock(m_shelf->mutex);
        if (!m_shelf->idle.empty()) {
            CPacketFrame* frame = m_shelf->idle.back();
            m_shelf->idle.pop_back();
            frame->Reuse();
            return frame;
        }
    }
    return new CPacketFrame(m_shelf);
}
