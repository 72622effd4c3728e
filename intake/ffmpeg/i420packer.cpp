/*
 * Converts each decoded AVFrame into one I420 buffer owned by the packer: Pack rounds the size up
 * to even, converts the planes, maps full-range samples to limited range and fills any padding
 * column or row. Four common layouts use libyuv directly, and any other goes through a cached
 * swscale context. Data, Size, Width and Height describe the last successful Pack and stay valid
 * until the next call.
 */
#include "i420packer.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <libyuv/convert.h>

#include <array>
#include <cstring>

namespace {

// Limited ("TV") range of 8-bit YUV: luma 16 to 235, chroma 16 to 240 around 128.
constexpr int kLimitedBlack = 16;
// Limited-range spans: luma 16 to 235 is 219 steps, chroma 16 to 240 is 224 steps.
constexpr int kLimitedLumaSpan = 219;
constexpr int kLimitedChromaSpan = 224;
constexpr int kFullSpan = 255;
constexpr int kChromaZero = 128;

using RangeTable = std::array<uint8_t, 256>;

// Rounds to nearest. For example, 0 maps to 16 + 127 / 255 = 16, and 255 maps to 16 + (255 × 219 +
// 127) / 255 = 235.
constexpr RangeTable MakeLumaTable()
{
    RangeTable table{};
    for (int value = 0; value < 256; ++value)
        table[value] = static_cast<uint8_t>(kLimitedBlack + (value * kLimitedLumaSpan + kFullSpan / 2) / kFullSpan);
    return table;
}

constexpr RangeTable MakeChromaTable()
{
    RangeTable table{};
    for (int value = 0; value < 256; ++value) {
        const int offset = value - kChromaZero;
        // Adding half the span away from zero before the truncating division rounds to nearest in
        // both directions. For example, 0 gives (−128 × 224 − 127) / 255 = −112, so 16; 255 gives
        // (127 × 224 + 127) / 255 = 112, so 240.
        const int scaled = (offset * kLimitedChromaSpan + (offset < 0 ? -kFullSpan / 2 : kFullSpan / 2)) / kFullSpan;
        table[value] = static_cast<uint8_t>(kChromaZero + scaled);
    }
    return table;
}

constexpr RangeTable kFullToLimitedLuma = MakeLumaTable();
constexpr RangeTable kFullToLimitedChroma = MakeChromaTable();

void MapBytes(uint8_t* bytes, size_t count, const RangeTable& table)
{
    for (size_t i = 0; i < count; ++i)
        bytes[i] = table[bytes[i]];
}

// The YUVJ formats are FFmpeg's full-range variants; any other layout is full range only if its
// colour range says so.
bool IsFullRange(const AVFrame& picture)
{
    switch (picture.format) {
    case AV_PIX_FMT_YUVJ420P:
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_YUVJ444P:
    case AV_PIX_FMT_YUVJ440P:
    case AV_PIX_FMT_YUVJ411P:
        return true;
    default:
        return picture.color_range == AVCOL_RANGE_JPEG;
    }
}

}  // namespace

CI420Packer::~CI420Packer() { sws_freeContext(m_scaler); }

bool CI420Packer::Pack(const AVFrame& picture)
{
    if (picture.width <= 0 || picture.height <= 0)
        return false;
    // Odd sizes round up, for example 641 × 481 becomes 642 × 482. The buffer holds 309444 luma
    // bytes followed by two 77361-byte chroma planes.
    m_width = (picture.width + 1) & ~1;
    m_height = (picture.height + 1) & ~1;
    const size_t lumaSize = static_cast<size_t>(m_width) * m_height;
    // resize keeps the allocation when the size repeats, so a steady stream reuses the same
    // memory.
    m_buffer.resize(lumaSize * 3 / 2);
    uint8_t* y = m_buffer.data();
    uint8_t* u = y + lumaSize;
    uint8_t* v = u + lumaSize / 4;
    if (!convert(picture, y, u, v))
        return false;
    // Applied after every conversion path, so each layout leaves in limited range.
    if (IsFullRange(picture))
        limitRange();
    repeatLastColumnAndRow(picture.width, picture.height);
    return true;
}

void CI420Packer::limitRange()
{
    const size_t lumaSize = static_cast<size_t>(m_width) * m_height;
    MapBytes(m_buffer.data(), lumaSize, kFullToLimitedLuma);
    // Both chroma planes together are half the luma size.
    MapBytes(m_buffer.data() + lumaSize, lumaSize / 2, kFullToLimitedChroma);
}

bool CI420Packer::convert(const AVFrame& picture, uint8_t* y, uint8_t* u, uint8_t* v)
{
    const int w = picture.width;
    const int h = picture.height;
    const int chromaStride = m_width / 2;
    // The destination rows are m_width wide with no padding; the source keeps its own line sizes.
    uint8_t* const* const src = picture.data;
    const int* const stride = picture.linesize;
    switch (picture.format) {
    case AV_PIX_FMT_YUV420P:
    case AV_PIX_FMT_YUVJ420P:
        return libyuv::I420Copy(src[0], stride[0], src[1], stride[1], src[2], stride[2], y, m_width, u, chromaStride, v,
                                chromaStride, w, h) == 0;
    case AV_PIX_FMT_YUV422P:
    case AV_PIX_FMT_YUVJ422P:
        return libyuv::I422ToI420(src[0], stride[0], src[1], stride[1], src[2], stride[2], y, m_width, u, chromaStride,
                                  v, chromaStride, w, h) == 0;
    case AV_PIX_FMT_YUV444P:
    case AV_PIX_FMT_YUVJ444P:
        return libyuv::I444ToI420(src[0], stride[0], src[1], stride[1], src[2], stride[2], y, m_width, u, chromaStride,
                                  v, chromaStride, w, h) == 0;
    case AV_PIX_FMT_NV12:
        return libyuv::NV12ToI420(src[0], stride[0], src[1], stride[1], y, m_width, u, chromaStride, v, chromaStride, w,
                                  h) == 0;
    default:
        break;
    }
    // Reuses the context while the size and format stay the same; the output has the source size,
    // only the layout changes.
    m_scaler = sws_getCachedContext(m_scaler, w, h, static_cast<AVPixelFormat>(picture.format), w, h,
                                    AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_scaler)
        return false;
    // The range stays as it is here: limitRange does the one conversion for every layout.
    const int range = IsFullRange(picture) ? 1 : 0;
    const int* coefficients = sws_getCoefficients(SWS_CS_DEFAULT);
    // The same range on both sides means no range conversion here; brightness 0, contrast and
    // saturation 1 << 16 (1.0 in 16.16 fixed point) leave the samples unchanged.
    sws_setColorspaceDetails(m_scaler, coefficients, range, coefficients, range, 0, 1 << 16, 1 << 16);
    uint8_t* const planes[] = {y, u, v};
    const int strides[] = {m_width, chromaStride, chromaStride};
    return sws_scale(m_scaler, src, stride, 0, h, planes, strides) == h;
}

void CI420Packer::repeatLastColumnAndRow(int sourceWidth, int sourceHeight)
{
    uint8_t* y = m_buffer.data();
    // Only luma gets the padding column and row here.
    if (sourceWidth != m_width) {
        for (int row = 0; row < sourceHeight; ++row)
            y[row * m_width + sourceWidth] = y[row * m_width + sourceWidth - 1];
    }
    if (sourceHeight != m_height)
        std::memcpy(y + static_cast<size_t>(sourceHeight) * m_width, y + static_cast<size_t>(sourceHeight - 1) * m_width, m_width);
}
