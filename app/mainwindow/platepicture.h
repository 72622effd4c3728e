#pragma once
// The plate crop and the outlined screenshot of a result, cut from the frame as RGB (3 bytes a
// pixel, rows of width x 3 bytes). Both stay inside the frame whatever the plate rectangle says.

#include <QByteArray>

#include <cstdint>
#include <optional>

#include "eventnumbers.h"

struct PlateCrop {
    int left = 0;
    int top = 0;
    // Bytes the crop takes from each frame row: 3 x its width rounded down to a multiple of 4.
    int lineBytes = 0;
    int pictureWidth = 0;
    int rows = 0;
};

// The crop of a plate: moved in from the plate's sides by a margin that grows with the plate's
// width (twice as much on the right), clamped to the frame. Nothing for an empty rectangle or
// one that starts outside the frame.
std::optional<PlateCrop> ComputePlateCrop(const PlateRectangle& plate, int frameWidth, int frameHeight);
// The crop as BMP file bytes; empty when encoding fails.
QByteArray EncodePlateCropBmp(const uint8_t* rgb, int frameWidth, const PlateCrop& crop);
// Draws a green frame into the RGB picture around the crop: three rows at its top and bottom,
// three columns at its sides, all kept inside the crop and the frame.
void OutlinePlateCrop(uint8_t* rgb, int frameWidth, int frameHeight, const PlateCrop& crop);
