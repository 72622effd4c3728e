#pragma once
// A frame handed out by the renderer's frame store as a picture of its own: 32-bit RGB pixels are
// copied, packed YUV 4:2:0 is converted.

#include <QImage>

// A null picture when the frame is malformed or cannot be converted.
QImage PictureOfFrame(const char* frame, unsigned long length, int width, int height, bool isRgb);
