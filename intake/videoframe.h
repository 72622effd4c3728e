#pragma once
// One frame as a capture unit delivers it: compressed data waiting for the decoder, or (type
// kFrameTypePicture) a finished YUV 4:2:0 picture. Frames are shared by reference count and never
// copied; the last Release hands the frame back to whoever made it. A frame without data marks
// the end of a stream.

#include <atomic>
#include <cstddef>
#include <cstdint>

struct AVPacket;

class CVideoFrame {
public:
    CVideoFrame(const CVideoFrame&) = delete;
    CVideoFrame& operator=(const CVideoFrame&) = delete;

    void AddRef() { m_references.fetch_add(1, std::memory_order_relaxed); }
    void Release()
    {
        if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            recycle();
    }

    const uint8_t* data = nullptr;
    size_t length = 0;
    int frameType = 0;
    // Milliseconds since 1970 when the unit received the frame; never decreases within one unit.
    uint64_t timeStampMs = 0;
    int width = 0;
    int height = 0;
    // The demuxed packet behind data, when there is one: the decoder then takes a reference
    // instead of copying the bytes.
    AVPacket* packet = nullptr;

protected:
    // The maker holds the first reference.
    CVideoFrame() = default;
    virtual ~CVideoFrame() = default;

private:
    virtual void recycle() = 0;

    std::atomic<int> m_references{1};
};
