#include "yuvpicture.h"

#include <libyuv/convert_from_argb.h>

#include <cmath>

namespace Kesto::tools {

CYuvPicture::CYuvPicture(const QImage& picture)
{
    // Format_RGB32 lies in memory as libyuv's "ARGB" (blue first) on little-endian machines.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    const std::size_t lumaSize = static_cast<std::size_t>(width) * height;
    const std::size_t chromaSize = lumaSize / 4;
    buffer_.resize(lumaSize + 2 * chromaSize);
    uint8_t* luma = buffer_.data();
    uint8_t* blue = luma + lumaSize;
    uint8_t* red = blue + chromaSize;
    // J420: full-range BT.601, chroma from the mean colour of each 2 x 2 block.
    libyuv::ARGBToJ420(rgb.constBits(), static_cast<int>(rgb.bytesPerLine()), luma, width, blue, width / 2, red,
                       width / 2, width, height);
    image_ = std::make_unique<razovu::CLprImage>(luma, blue, width, height, width, width / 2, 0, false, false,
                                                 razovu::CLprImage::kYuv420Format,
                                                 razovu::CLprImage::kLibraryFormat);
}

QImage ScaleToEvenSize(const QImage& picture, double factor)
{
    const int width = static_cast<int>(std::lround(picture.width() * factor)) & ~1;
    const int height = static_cast<int>(std::lround(picture.height() * factor)) & ~1;
    if (width == picture.width() && height == picture.height())
        return picture;
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace Kesto::tools
