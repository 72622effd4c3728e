/*
 * Tests the angle in degrees between two motion vectors and the mapping from a camera angle and a
 * shift in the picture to a direction: 1, 2, or 0 when none can be told.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "direction.h"

using namespace Kesto::analytics;

TEST(Direction, VectorsAngle)
{
    // (0,-100) and (50,0) are perpendicular, and opposite vectors give 180. A zero-length vector
    // has no angle and gives -1.
    EXPECT_DOUBLE_EQ(vectorsAngle(0, -100, 50, 0), 90.0);
    EXPECT_DOUBLE_EQ(vectorsAngle(0, 100, 0, -7), 180.0);
    EXPECT_EQ(vectorsAngle(0, 0, 5, 5), -1.0);
    // Rounding of nearly parallel vectors must not leave arccos's domain.
    const double parallel = vectorsAngle(46341, 46341, 46341, 46341);
    EXPECT_FALSE(std::isnan(parallel));
    EXPECT_NEAR(parallel, 0.0, 1e-6);
}

TEST(Direction, ByCameraAngle)
{
    struct Case {
        std::optional<int> angle;
        int dx;
        int dy;
        int expected;
    };
    // With angle 180, moving down the picture (dy +50) is 1, and with angle 0 moving up is 1. A
    // sideways shift, no shift, or no camera angle gives 0.
    const Case cases[] = {
        {180, 0, 50, 1}, {180, 0, -50, 2}, {0, 0, -50, 1}, {0, 0, 50, 2},
        {0, 50, 0, 0},      // across the picture
        {0, 30, -40, 1},    // 37 degrees off the camera's direction
        {0, 0, 0, 0},       {std::nullopt, 0, -50, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(directionByCameraAngle(c.angle, c.dx, c.dy), c.expected) << c.dx << "," << c.dy;
}
