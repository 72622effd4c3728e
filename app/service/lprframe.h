#pragma once
// One decoded frame copied for recognition: a YUV 4:2:0 picture (luma plane, then U and V planes).

#include <chrono>
#include <cstdint>
#include <memory>

struct LprFrame {
    // Copies size bytes of data. Null when the copy cannot be made.
    static LprFrame* Create(const uint8_t* data, int size, int width, int height, uint64_t timestampMs, int port,
                            bool testFrame);
    // Frees the pixels and the job; null is allowed.
    static void Release(LprFrame* frame);

    // Bytes a YUV 4:2:0 frame of width x height needs (the chroma planes rounded down, as the
    // library reads them).
    static int64_t RequiredSize(int width, int height);

    std::unique_ptr<uint8_t[]> data;
    int size = 0;
    int width = 0;
    int height = 0;
    uint64_t timestampMs = 0;
    int port = -1;
    bool testFrame = false;
    // When the service took the frame; the offline test reports the time from here to its result.
    std::chrono::steady_clock::time_point queuedAt{};
};

struct LprFrameDeleter {
    void operator()(LprFrame* frame) const { LprFrame::Release(frame); }
};
using LprFramePtr = std::unique_ptr<LprFrame, LprFrameDeleter>;
