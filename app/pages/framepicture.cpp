/*
 * Makes a QImage that owns its pixels. An RGB frame must hold width*height*4 bytes (640x480 needs
 * 1,228,800) and is deep-copied. Any other frame is converted from I420 into a newly allocated
 * picture.
 */
#include "framepicture.h"

#include "imageconvert.h"

QImage PictureOfFrame(const char* frame, unsigned long length, int width, int height, bool isRgb)
{
    if (!frame || width < 1 || height < 1)
        return {};
    if (isRgb) {
        if (length < static_cast<unsigned long>(width) * static_cast<unsigned long>(height) * 4)
            return {};
        return QImage(reinterpret_cast<const uchar*>(frame), width, height, QImage::Format_RGB32).copy();
    }
    QImage picture(width, height, QImage::Format_RGBX8888);
    if (picture.isNull() ||
        !ConvertI420ToRgba(reinterpret_cast<const uint8_t*>(frame), length, width, height, picture.bits()))
        return {};
    return picture;
}
