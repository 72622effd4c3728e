#include "imageconvert.h"

#include <libyuv/convert.h>
#include <libyuv/convert_argb.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Larger pictures than any camera delivers; keeps every stride and byte count inside an int.
constexpr int kMaxSide = 16384;
constexpr int kRgbBytes = 3;
constexpr int kRgbaBytes = 4;
constexpr size_t kBmpFileHeaderBytes = 14;
constexpr size_t kBmpInfoHeaderBytes = 40;
constexpr int kBmpPixelsPerMetre = 2835;  // 72 dpi

bool IsValidSize(int width, int height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

// Where the planes of one packed I420 buffer start, and their strides.
struct I420Layout {
    size_t uOffset;
    size_t vOffset;
    int yStride;
    int chromaStride;
};

I420Layout LayoutOf(int width, int height)
{
    const int chromaWidth = (width + 1) / 2;
    const size_t lumaBytes = static_cast<size_t>(width) * height;
    const size_t chromaBytes = static_cast<size_t>(chromaWidth) * ((height + 1) / 2);
    return {lumaBytes, lumaBytes + chromaBytes, width, chromaWidth};
}

bool IsConvertibleI420(const uint8_t* i420, size_t size, int width, int height, const uint8_t* out)
{
    return i420 && out && IsValidSize(width, height) && size >= I420BufferSize(width, height);
}

void PutLe16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void PutLe32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

struct TurboJpegDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};

// The shape of libyuv's conversions from three I420 planes into one packed picture.
using FromI420Conversion = int (*)(const uint8_t*, int, const uint8_t*, int, const uint8_t*, int, uint8_t*, int, int,
                                   int);

bool ConvertFromI420(FromI420Conversion convert, int bytesPerPixel, const uint8_t* i420, size_t size, int width,
                     int height, uint8_t* out)
{
    if (!IsConvertibleI420(i420, size, width, height, out))
        return false;
    const I420Layout l = LayoutOf(width, height);
    return convert(i420, l.yStride, i420 + l.uOffset, l.chromaStride, i420 + l.vOffset, l.chromaStride, out,
                   width * bytesPerPixel, width, height) == 0;
}

}  // namespace

size_t I420BufferSize(int width, int height)
{
    if (!IsValidSize(width, height))
        return 0;
    const size_t chroma = static_cast<size_t>((width + 1) / 2) * ((height + 1) / 2);
    return static_cast<size_t>(width) * height + 2 * chroma;
}

bool ConvertI420ToRgb(const uint8_t* i420, size_t size, int width, int height, uint8_t* rgb)
{
    // libyuv's RAW is R, G, B in memory (its RGB24 is B, G, R).
    return ConvertFromI420(libyuv::I420ToRAW, kRgbBytes, i420, size, width, height, rgb);
}

bool ConvertI420ToRgba(const uint8_t* i420, size_t size, int width, int height, uint8_t* rgba)
{
    // libyuv names formats by the little-endian word: ABGR is R, G, B, A in memory.
    return ConvertFromI420(libyuv::I420ToABGR, kRgbaBytes, i420, size, width, height, rgba);
}

bool ConvertRgbaToI420(const uint8_t* rgba, int width, int height, uint8_t* i420, size_t size)
{
    if (!IsConvertibleI420(i420, size, width, height, rgba))
        return false;
    const I420Layout l = LayoutOf(width, height);
    return libyuv::ABGRToI420(rgba, width * kRgbaBytes, i420, l.yStride, i420 + l.uOffset, l.chromaStride,
                              i420 + l.vOffset, l.chromaStride, width, height) == 0;
}

bool EncodeRgbToJpeg(const uint8_t* rgb, int width, int height, int quality, std::vector<uint8_t>& jpeg)
{
    if (!rgb || !IsValidSize(width, height))
        return false;
    std::unique_ptr<void, TurboJpegDeleter> compressor(tjInitCompress());
    if (!compressor)
        return false;
    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;
    const int result = tjCompress2(compressor.get(), rgb, width, width * kRgbBytes, height, TJPF_RGB, &encoded,
                                   &encodedSize, TJSAMP_420, std::clamp(quality, 1, 100), TJFLAG_ACCURATEDCT);
    std::unique_ptr<unsigned char, decltype(&tjFree)> owned(encoded, &tjFree);
    if (result != 0 || !encoded)
        return false;
    jpeg.assign(encoded, encoded + encodedSize);
    return true;
}

bool EncodeRgbToBmp(const uint8_t* rgb, int width, int height, std::vector<uint8_t>& bmp)
{
    if (!rgb || !IsValidSize(width, height))
        return false;
    const size_t rowBytes = (static_cast<size_t>(width) * kRgbBytes + 3) & ~size_t{3};
    const size_t pixelBytes = rowBytes * height;
    const size_t headerBytes = kBmpFileHeaderBytes + kBmpInfoHeaderBytes;
    std::vector<uint8_t> file(headerBytes + pixelBytes, 0);

    uint8_t* h = file.data();
    h[0] = 'B';
    h[1] = 'M';
    PutLe32(h + 2, static_cast<uint32_t>(file.size()));
    PutLe32(h + 10, static_cast<uint32_t>(headerBytes));
    uint8_t* info = h + kBmpFileHeaderBytes;
    PutLe32(info + 0, static_cast<uint32_t>(kBmpInfoHeaderBytes));
    PutLe32(info + 4, static_cast<uint32_t>(width));
    PutLe32(info + 8, static_cast<uint32_t>(height));  // positive: bottom-up rows
    PutLe16(info + 12, 1);
    PutLe16(info + 14, 24);
    PutLe32(info + 20, static_cast<uint32_t>(pixelBytes));
    PutLe32(info + 24, kBmpPixelsPerMetre);
    PutLe32(info + 28, kBmpPixelsPerMetre);

    for (int row = 0; row < height; ++row) {
        const uint8_t* source = rgb + static_cast<size_t>(height - 1 - row) * width * kRgbBytes;
        uint8_t* target = file.data() + headerBytes + row * rowBytes;
        for (int x = 0; x < width; ++x) {
            target[x * 3 + 0] = source[x * 3 + 2];
            target[x * 3 + 1] = source[x * 3 + 1];
            target[x * 3 + 2] = source[x * 3 + 0];
        }
    }
    bmp = std::move(file);
    return true;
}
