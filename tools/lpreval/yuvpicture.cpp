/*
 * Turns an RGB picture into one 4:2:0 buffer and wraps it in a library image. The buffer holds a
 * full-size Y plane followed by quarter-size U and V planes. The constructor crops to even sizes,
 * then fills the planes through libyuv or through the double-precision path here; both take chroma
 * from each 2 x 2 block's mean colour. ScaleToEvenSize prepares pictures at other scales before
 * conversion.
 */
#include "yuvpicture.h"

#include <libyuv/convert_from_argb.h>

#include <algorithm>
#include <cmath>

namespace Kesto::tools {

namespace {

uint8_t Clamp(double value)
{
    // Rounds to the nearest level, halves away from zero, and clips to 0..255.
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

void ConvertPerPixel(const QImage& rgb, uint8_t* luma, uint8_t* blue, uint8_t* red)
{
    const int width = rgb.width();
    const int height = rgb.height();
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x)
            luma[static_cast<std::size_t>(y) * width + x] =
                Clamp(0.299 * qRed(line[x]) + 0.587 * qGreen(line[x]) + 0.114 * qBlue(line[x]));
    }
    // Chroma of each 2 x 2 block from its mean colour.
    for (int y = 0; y + 1 < height; y += 2) {
        const auto* upper = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        const auto* lower = reinterpret_cast<const QRgb*>(rgb.constScanLine(y + 1));
        for (int x = 0; x + 1 < width; x += 2) {
            const QRgb block[4] = {upper[x], upper[x + 1], lower[x], lower[x + 1]};
            double r = 0.0, g = 0.0, b = 0.0;
            for (QRgb pixel : block) {
                r += qRed(pixel) / 4.0;
                g += qGreen(pixel) / 4.0;
                b += qBlue(pixel) / 4.0;
            }
            // Chroma planes have half the luma plane's width and height, so block (x, y) lands at
            // row y / 2, column x / 2.
            const std::size_t at = static_cast<std::size_t>(y / 2) * (width / 2) + x / 2;
            blue[at] = Clamp(128.0 - 0.168736 * r - 0.331264 * g + 0.5 * b);
            red[at] = Clamp(128.0 + 0.5 * r - 0.418688 * g - 0.081312 * b);
        }
    }
}

}  // namespace

CYuvPicture::CYuvPicture(const QImage& picture, ERounding rounding)
{
    // Format_RGB32 lies in memory as libyuv's "ARGB" (blue first) on little-endian machines.
    QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    // 4:2:0 needs even sizes: a last odd row or column is left out, as no chroma sample covers it.
    if ((rgb.width() | rgb.height()) & 1)
        rgb = rgb.copy(0, 0, rgb.width() & ~1, rgb.height() & ~1);
    const int width = rgb.width();
    const int height = rgb.height();
    // A 640 x 480 picture needs 307200 luma bytes and 76800 for each chroma plane.
    const std::size_t lumaSize = static_cast<std::size_t>(width) * height;
    const std::size_t chromaSize = lumaSize / 4;
    buffer_.resize(lumaSize + 2 * chromaSize);
    uint8_t* luma = buffer_.data();
    uint8_t* blue = luma + lumaSize;
    uint8_t* red = blue + chromaSize;
    if (rounding == ERounding::kPerPixel) {
        ConvertPerPixel(rgb, luma, blue, red);
    } else {
        // J420: full-range BT.601, chroma from the mean colour of each 2 x 2 block.
        libyuv::ARGBToJ420(rgb.constBits(), static_cast<int>(rgb.bytesPerLine()), luma, width, blue, width / 2, red,
                           width / 2, width, height);
    }
    // The image points into buffer_. image_ is declared after buffer_, so it is destroyed first
    // and never outlives those bytes.
    image_ = std::make_unique<razovu::CLprImage>(luma, blue, width, height, width, width / 2, 0, false, false,
                                                 razovu::CLprImage::kYuv420Format,
                                                 razovu::CLprImage::kLibraryFormat);
}

QImage ScaleToEvenSize(const QImage& picture, double factor)
{
    // Scales rather than crops: 1001 x 601 at factor 1 becomes 1000 x 600 through smooth scaling.
    const int width = static_cast<int>(std::lround(picture.width() * factor)) & ~1;
    const int height = static_cast<int>(std::lround(picture.height() * factor)) & ~1;
    // At an unchanged size the picture is returned unscaled.
    if (width == picture.width() && height == picture.height())
        return picture;
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace Kesto::tools
