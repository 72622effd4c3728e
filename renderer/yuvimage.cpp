/*
 * Computes the I420 plane sizes and wraps libyuv's conversions to RGB32 and packed RGB24. Both
 * conversions split the frame into Y, U and V planes through the same layout. They return false
 * for a null pointer, a picture without pixels, or libyuv's own failure.
 */
#include "yuvimage.h"

#include <libyuv/convert_argb.h>

namespace Kesto::vistrel {

I420Layout::I420Layout(int w, int h)
    : width(w), height(h), chromaWidth(w > 0 ? (w + 1) / 2 : 0), chromaHeight(h > 0 ? (h + 1) / 2 : 0)
{
}

namespace {

struct Planes {
    const uint8_t* y;
    const uint8_t* u;
    const uint8_t* v;
};

Planes SplitPlanes(const uint8_t* frame, const I420Layout& layout)
{
    const uint8_t* u = frame + layout.lumaBytes();
    return {frame, u, u + layout.chromaBytes()};
}

}  // namespace

bool ConvertI420ToRgb32(const uint8_t* frame, int width, int height, uint8_t* dst, int dstStride)
{
    const I420Layout layout(width, height);
    // The destination stride must hold at least 4 bytes per pixel of a row.
    if (!frame || !dst || !layout.valid() || dstStride < width * 4)
        return false;
    const Planes p = SplitPlanes(frame, layout);
    // libyuv's "ARGB" is B, G, R, A in memory, which is QImage's RGB32 on little-endian machines.
    return libyuv::I420ToARGB(p.y, width, p.u, layout.chromaWidth, p.v, layout.chromaWidth, dst, dstStride,
                              width, height) == 0;
}

bool ConvertI420ToRgb24(const uint8_t* frame, int width, int height, uint8_t* dst)
{
    const I420Layout layout(width, height);
    if (!frame || !dst || !layout.valid())
        return false;
    const Planes p = SplitPlanes(frame, layout);
    // libyuv's "RAW" is R, G, B in memory.
    return libyuv::I420ToRAW(p.y, width, p.u, layout.chromaWidth, p.v, layout.chromaWidth, dst, width * 3,
                             width, height) == 0;
}

}  // namespace Kesto::vistrel
