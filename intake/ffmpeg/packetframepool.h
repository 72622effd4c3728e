#pragma once
// Frames that carry a demuxed FFmpeg packet, recycled instead of allocated per packet. A frame
// still referenced when its pool goes frees itself on its last Release.

#include <memory>
#include <mutex>
#include <vector>

#include "videoframe.h"

class CPacketFramePool {
public:
    CPacketFramePool();
    ~CPacketFramePool();
    CPacketFramePool(const CPacketFramePool&) = delete;
    CPacketFramePool& operator=(const CPacketFramePool&) = delete;

    // A frame with one reference and an empty packet.
    CVideoFrame* Acquire();

private:
    class CPacketFrame;
    struct Shelf {
        std::mutex mutex;
        std::vector<CPacketFrame*> idle;
        bool closed = false;
    };

    std::shared_ptr<Shelf> m_shelf;
};
