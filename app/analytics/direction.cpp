/*
 * Turns a car's motion in the frame into IN, OUT or undefined by measuring, in degrees, the angle
 * between the motion and a vector pointing along the camera's direction.
 */
#include "direction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "movementtypes.h"

namespace Kesto::analytics {
namespace {

constexpr double kCameraVectorLength = 100.0;
constexpr double kSameDirectionDegrees = 45.0;
constexpr double kOppositeDirectionDegrees = 135.0;

}  // namespace

double vectorsAngle(int ax, int ay, int bx, int by)
{
    const double lengths = std::sqrt(double(bx) * bx + double(by) * by) * std::sqrt(double(ax) * ax + double(ay) * ay);
    if (lengths == 0.0)
        return -1.0;
    const double dot = double(ax) * bx + double(ay) * by;
    // Rounding can push the cosine just past +-1, where arccos has no value.
    const double cosine = std::clamp(dot / lengths, -1.0, 1.0);
    return std::acos(cosine) * 180.0 / std::numbers::pi;
}

int directionByCameraAngle(std::optional<int> cameraAngleDegrees, int dx, int dy)
{
    if (!cameraAngleDegrees || (dx == 0 && dy == 0))
        return kMovementUndefined;
    // Angle 0 points up the picture: (0, -100); 180 points down: (0, 100).
    const double r = *cameraAngleDegrees / 180.0 * std::numbers::pi + std::numbers::pi;
    // Truncating to int snaps near-zero components to 0, so 90 degrees gives exactly (-100, 0).
    const auto vx = static_cast<int>(std::sin(r) * kCameraVectorLength);
    const auto vy = static_cast<int>(std::cos(r) * kCameraVectorLength);
    const double angle = vectorsAngle(vx, vy, dx, dy);
    if (angle < 0)
        return kMovementUndefined;
    // Example: camera at 0 and motion (10, -50) give a cosine of 0.98, about 11 degrees, so IN.
    // Angles from 45 to 135 degrees inclusive stay undefined.
    if (angle < kSameDirectionDegrees)
        return kMovementIn;
    if (angle > kOppositeDirectionDegrees)
        return kMovementOut;
    return kMovementUndefined;
}

}  // namespace Kesto::analytics
