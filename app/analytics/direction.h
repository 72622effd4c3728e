#pragma once
// Direction of a car from its motion in the frame and the camera's direction.

#include <optional>

namespace Kesto::analytics {

// Angle between two vectors in degrees; -1 when either vector has no length.
double vectorsAngle(int ax, int ay, int bx, int by);
// IN (1) when the motion runs within 45 degrees of the camera's direction, OUT (2) within 45 degrees of
// the opposite, otherwise 0; 0 as well without a camera direction or without motion.
int directionByCameraAngle(std::optional<int> cameraAngleDegrees, int dx, int dy);

}  // namespace Kesto::analytics
