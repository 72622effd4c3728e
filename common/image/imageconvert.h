#pragma once
// Picture conversions the program needs (decoder YUV 4:2:0 to RGB/RGBA for drawing and screenshots,
// RGBA back to YUV 4:2:0, RGB to JPEG and BMP files), over libyuv and libjpeg-turbo.
// Every call checks its sizes and answers false on bad input; nothing throws.

#include <cstddef>
#include <cstdint>
#include <vector>

// Packed I420: the Y plane (w * h), then U, then V, each ((w + 1) / 2) * ((h + 1) / 2).
// 0 for a non-positive side or a side larger than the conversions accept.
size_t I420BufferSize(int width, int height);

// rgb receives width * height * 3 bytes in R, G, B order.
bool ConvertI420ToRgb(const uint8_t* i420, size_t size, int width, int height, uint8_t* rgb);
// rgba receives width * height * 4 bytes in R, G, B, A order, A = 255.
bool ConvertI420ToRgba(const uint8_t* i420, size_t size, int width, int height, uint8_t* rgba);
// i420 must hold at least I420BufferSize(width, height) bytes.
bool ConvertRgbaToI420(const uint8_t* rgba, int width, int height, uint8_t* i420, size_t size);

// Baseline JPEG, 4:2:0; quality is clamped into 1..100. jpeg is replaced by the file bytes.
bool EncodeRgbToJpeg(const uint8_t* rgb, int width, int height, int quality, std::vector<uint8_t>& jpeg);
// 24-bit bottom-up BMP file bytes; bmp is replaced by them.
bool EncodeRgbToBmp(const uint8_t* rgb, int width, int height, std::vector<uint8_t>& bmp);
