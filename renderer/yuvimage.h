#pragma once
// The one place that knows the I420 layout (Y plane, then U, then V; chroma planes half size,
// rounded up) and converts it with libyuv.

#include <cstddef>
#include <cstdint>

namespace Kesto::vistrel {

struct I420Layout {
    int width = 0;
    int height = 0;
    int chromaWidth = 0;
    int chromaHeight = 0;

    I420Layout(int w, int h);
    bool valid() const { return width > 0 && height > 0; }
    size_t lumaBytes() const { return size_t(width) * size_t(height); }
    size_t chromaBytes() const { return size_t(chromaWidth) * size_t(chromaHeight); }
    // Bytes of a whole picture; 0 for a picture without pixels.
    size_t frameBytes() const { return valid() ? lumaBytes() + 2 * chromaBytes() : 0; }
};

// Into 32-bit pixels in QImage RGB32 byte order (B, G, R, 0xFF in memory). False on a bad size.
bool ConvertI420ToRgb32(const uint8_t* frame, int width, int height, uint8_t* dst, int dstStride);
// Into 24-bit pixels in R, G, B byte order, rows packed.
bool ConvertI420ToRgb24(const uint8_t* frame, int width, int height, uint8_t* dst);

}  // namespace Kesto::vistrel
