/*
 * Cuts a plate region out of an RGB frame, then encodes it as BMP or draws a green outline around
 * it in place. ComputePlateCrop comes first: its PlateCrop, already clamped to the frame, is what
 * EncodePlateCropBmp and OutlinePlateCrop use to index the frame, without further bounds checks of
 * their own.
 */
#include "platepicture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "imageconvert.h"

namespace {

constexpr int kBytesPerPixel = 3;
// The crop moves in from the plate's left by (width / kMarginStep) / 2, from its right by twice that.
constexpr int kMarginStep = 120;
constexpr int kOutlineThickness = 3;
constexpr int kOutlineGroup = 4;
constexpr uint8_t kOutlineColour[kBytesPerPixel] = {0, 255, 0};

// Rounding helpers for non-negative values: roundDown(13, 4) is 12 and roundUp(13, 4) is 16.
int roundDown(int value, int step) { return value / step * step; }
int roundUp(int value, int step) { return (value + step - 1) / step * step; }

void paintRun(uint8_t* rgb, int frameWidth, int row, int column, int count)
{
    uint8_t* pixel = rgb + (size_t(row) * size_t(frameWidth) + size_t(column)) * kBytesPerPixel;
    for (int i = 0; i < count; ++i, pixel += kBytesPerPixel)
        std::memcpy(pixel, kOutlineColour, kBytesPerPixel);
}

}  // namespace

std::optional<PlateCrop> ComputePlateCrop(const PlateRectangle& plate, int frameWidth, int frameHeight)
{
    if (plate.left > plate.right || plate.top > plate.bottom)
        return std::nullopt;
    if (plate.left >= frameWidth || plate.top >= frameHeight)
        return std::nullopt;
    const int64_t plateWidth = plate.right - plate.left + 1;
    // A plate 480 pixels wide gives 480 / 120 / 2 = 2, so the crop starts 2 right of plate.left
    // and ends 4 left of plate.right; plates narrower than 240 pixels get no margin.
    const int64_t margin = plateWidth / kMarginStep / 2;
    const int64_t left = plate.left + margin;
    const int64_t right = std::min<int64_t>(plate.right - 2 * margin, frameWidth - 1);
    if (right < left)
        return std::nullopt;
    PlateCrop crop;
    crop.left = int(left);
    crop.top = int(plate.top);
    // A crop 101 pixels wide gives 303 bytes, rounded down to 300, so 100 pixels.
    crop.lineBytes = roundDown(int(right - left + 1) * kBytesPerPixel, 4);
    crop.pictureWidth = crop.lineBytes / kBytesPerPixel;
    // A plate reaching the frame's last row is cut at the frame's bottom instead of its own.
    crop.rows = plate.bottom + 1 >= frameHeight ? frameHeight - crop.top : int(plate.bottom - plate.top + 1);
    if (crop.pictureWidth <= 0 || crop.rows <= 0)
        return std::nullopt;
    return crop;
}

QByteArray EncodePlateCropBmp(const uint8_t* rgb, int frameWidth, const PlateCrop& crop)
{
    const size_t rowBytes = size_t(crop.pictureWidth) * kBytesPerPixel;
    std::vector<uint8_t> pixels(rowBytes * size_t(crop.rows));
    for (int row = 0; row < crop.rows; ++row) {
        const uint8_t* source = rgb + (size_t(crop.top + row) * size_t(frameWidth) + size_t(crop.left)) * kBytesPerPixel;
        std::memcpy(pixels.data() + rowBytes * size_t(row), source, rowBytes);
    }
    std::vector<uint8_t> bmp;
    if (!EncodeRgbToBmp(pixels.data(), crop.pictureWidth, crop.rows, bmp))
        return {};
    return QByteArray(reinterpret_cast<const char*>(bmp.data()), qsizetype(bmp.size()));
}

void OutlinePlateCrop(uint8_t* rgb, int frameWidth, int frameHeight, const PlateCrop& crop)
{
    const int firstRow = crop.top;
    const int lastRow = std::min(crop.top + crop.rows, frameHeight) - 1;
    // The bands are padded to a multiple of four pixels but never run past the frame's right edge.
    const int bandWidth = std::min(roundUp(crop.pictureWidth, kOutlineGroup), frameWidth - crop.left);
    const auto paintBand = [&](int from) {
        for (int row = std::max(from, firstRow); row < from + kOutlineThickness && row <= lastRow; ++row)
            paintRun(rgb, frameWidth, row, crop.left, bandWidth);
    };
    paintBand(firstRow);
    paintBand(lastRow - kOutlineThickness);
    const int sideWidth = std::min(kOutlineThickness, crop.pictureWidth);
    // The sides start below the top band and are at most three columns wide, so a narrow crop is
    // not drawn past its width.
    for (int row = firstRow + kOutlineThickness; row <= lastRow; ++row) {
        paintRun(rgb, frameWidth, row, crop.left, sideWidth);
        paintRun(rgb, frameWidth, row, crop.left + crop.pictureWidth - sideWidth, sideWidth);
    }
}
