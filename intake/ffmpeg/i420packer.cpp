#include "i420packer.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <libyuv/convert.h>

#include <cstring>

CI420Packer::~CI420Packer() { sws_freeContext(m_scaler); }

bool CI420Packer::Pack(const AVFrame& picture)
{
    if (picture.width <= 0 || picture.height <= 0)
        return false;
    m_width = (picture.width + 1) & ~1;
    m_height = (picture.height + 1) & ~1;
    const size_t lumaSize = static_cast<size_t>(m_width) * m_height;
    m_buffer.resize(lumaSize * 3 / 2);
    uint8_t* y = m_buffer.data();
    uint8_t* u = y + lumaSize;
    uint8_t* v = u + lumaSize / 4;
    if (!convert(picture, y, u, v))
        return false;
    repeatLastColumnAndRow(picture.width, picture.height);
    return true;
}

bool CI420Packer::convert(const AVFrame& picture, uint8_t* y, uint8_t* u, uint8_t* v)
{
    const int w = picture.width;
    const int h = picture.height;
    const int chromaStride = m_width / 2;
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
    m_scaler = sws_getCachedContext(m_scaler, w, h, static_cast<AVPixelFormat>(picture.format), w, h,
                                    AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_scaler)
        return false;
    uint8_t* const planes[] = {y, u, v};
    const int strides[] = {m_width, chromaStride, chromaStride};
    return sws_scale(m_scaler, src, stride, 0, h, planes, strides) == h;
}

void CI420Packer::repeatLastColumnAndRow(int sourceWidth, int sourceHeight)
{
    uint8_t* y = m_buffer.data();
    if (sourceWidth != m_width) {
        for (int row = 0; row < sourceHeight; ++row)
            y[row * m_width + sourceWidth] = y[row * m_width + sourceWidth - 1];
    }
    if (sourceHeight != m_height)
        std::memcpy(y + static_cast<size_t>(sourceHeight) * m_width, y + static_cast<size_t>(sourceHeight - 1) * m_width, m_width);
}
