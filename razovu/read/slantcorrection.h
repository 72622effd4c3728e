#pragma once
// Slant correction of plate pictures: a local-contrast copy, a horizontal shear, and the search
// for the shear that makes the symbols' columns most distinct. Pictures are width x height bytes.

#include <cstdint>

namespace Kesto::razovu::math {

// Each inner pixel becomes 128 x pixel / (weighted 5 x 5 local mean), clamped to 0..255; the
// two-pixel frame becomes 128.
void LocalContrast(std::uint8_t* picture, int width, int height);

// Shifts row y sideways by y x tan(angle degrees) with linear interpolation (left for positive
// angles); uncovered pixels are 255.
void ShearImage(std::uint8_t* destination, const std::uint8_t* source, int width, int height, int angle);

// Tries every whole angle from -maxAngle to +maxAngle on the contrast picture and returns the
// one whose fully covered columns differ most in mean value (0 when none wins).
int FindBestShearAngle(const std::uint8_t* contrast, int width, int height, int maxAngle);

// Shears the picture in place.
void ShearInPlace(std::uint8_t* picture, int width, int height, int angle);

// FindBestShearAngle, then both pictures sheared by that angle in place; returns the angle.
int GetBestNaklonPic1(std::uint8_t* contrast, int width, int height, int maxAngle, std::uint8_t* picture);

}  // namespace Kesto::razovu::math
