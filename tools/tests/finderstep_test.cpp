#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "trainer/finderstep.h"
#include "trainer/libraryfactory.h"

namespace Kesto::tools {
namespace {

struct SStepCase {
    const char* settings;
    SFinderStep expected;
};

TEST(FinderStep, FollowsTheFinderSettings)
{
    const SStepCase cases[] = {
        // Defaults: heights 1.2 apart; boxes two heights wide moved by 0.4 of their width.
        {"", {1.2, 0.8, 0.2}},
        {"AutoROI_stepScale 0.5\nAutoROI_stepX 0.25\nAutoROI_scaleX 4\nAutoROI_stepY 0.1\n", {1.5, 1.0, 0.1}},
    };
    for (const SStepCase& c : cases) {
        CLibraryFactory library(0, c.settings);
        const SFinderStep step = SFinderStep::Of(library.Get().GetSettings());
        EXPECT_NEAR(step.scale, c.expected.scale, 1e-6) << c.settings;
        EXPECT_NEAR(step.across, c.expected.across, 1e-6) << c.settings;
        EXPECT_NEAR(step.down, c.expected.down, 1e-6) << c.settings;
    }
}

// Over many draws the boxes fill one whole step around the plate and never leave it, keep the
// plate's shape, and come again with the same seed.
TEST(FinderStep, JitterCoversExactlyOneStep)
{
    const SFinderStep step{1.2, 0.8, 0.2};
    const SBox plate{300.0, 200.0, 235.0, 50.0};
    CSeededRandom random(7);
    CSeededRandom again(7);
    double minScale = 10.0, maxScale = 0.0, minAcross = 10.0, maxAcross = -10.0, minDown = 10.0, maxDown = -10.0;
    for (int i = 0; i < 4000; ++i) {
        const SBox box = JitteredAcrossStep(plate, step, random);
        const SBox repeated = JitteredAcrossStep(plate, step, again);
        ASSERT_EQ(box.left, repeated.left);
        ASSERT_EQ(box.width, repeated.width);
        const double scale = box.height / plate.height;
        EXPECT_NEAR(box.width / plate.width, scale, 1e-9);
        minScale = std::min(minScale, scale);
        maxScale = std::max(maxScale, scale);
        // Shifts of the centre in heights of the scaled box.
        const double across = (box.left + box.width / 2 - plate.left - plate.width / 2) / box.height;
        const double down = (box.top + box.height / 2 - plate.top - plate.height / 2) / box.height;
        minAcross = std::min(minAcross, across);
        maxAcross = std::max(maxAcross, across);
        minDown = std::min(minDown, down);
        maxDown = std::max(maxDown, down);
    }
    const double halfScale = std::sqrt(step.scale);
    EXPECT_GE(minScale, 1.0 / halfScale);
    EXPECT_LE(maxScale, halfScale);
    EXPECT_LT(minScale, 1.0 / halfScale + 0.005);
    EXPECT_GT(maxScale, halfScale - 0.005);
    EXPECT_GE(minAcross, -step.across / 2);
    EXPECT_LE(maxAcross, step.across / 2);
    EXPECT_LT(minAcross, -0.48 * step.across);
    EXPECT_GT(maxAcross, 0.48 * step.across);
    EXPECT_GE(minDown, -step.down / 2);
    EXPECT_LE(maxDown, step.down / 2);
    EXPECT_LT(minDown, -0.48 * step.down);
    EXPECT_GT(maxDown, 0.48 * step.down);
}

}  // namespace
}  // namespace Kesto::tools
