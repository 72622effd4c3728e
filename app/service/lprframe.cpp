/*
 * Creates and frees the heap frames that carry a copied picture from a worker's slot to the result
 * callback. Create uses nothrow allocation for both the record and the pixel buffer, so running
 * out of memory yields null instead of an exception. RequiredSize gives the least byte count
 * PushFrame accepts for a width and height.
 */
#include "lprframe.h"

#include <cstring>
#include <new>

LprFrame* LprFrame::Create(const uint8_t* data, int size, int width, int height, uint64_t timestampMs, int port,
                           bool testFrame)
{
    if (!data || size <= 0)
        return nullptr;
    auto* frame = new (std::nothrow) LprFrame;
    if (!frame)
        return nullptr;
    frame->data.reset(new (std::nothrow) uint8_t[static_cast<size_t>(size)]);
    if (!frame->data) {
        delete frame;
        return nullptr;
    }
    std::memcpy(frame->data.get(), data, static_cast<size_t>(size));
    frame->size = size;
    frame->width = width;
    frame->height = height;
    frame->timestampMs = timestampMs;
    frame->port = port;
    frame->testFrame = testFrame;
    frame->queuedAt = std::chrono::steady_clock::now();
    return frame;
}

void LprFrame::Release(LprFrame* frame)
{
    if (!frame)
        return;
    frame->data.reset();
    frame->size = frame->width = frame->height = 0;
    frame->timestampMs = 0;
    frame->port = -1;
    frame->testFrame = false;
    delete frame;
}

int64_t LprFrame::RequiredSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return -1;
    const int64_t luma = int64_t{width} * height;
    // Chroma is counted as two planes of (width/2) x (height/2); for 1920x1080 this gives
    // 2,073,600 + 1,036,800 = 3,110,400 bytes.
    return luma + int64_t{width / 2} * height;
}
