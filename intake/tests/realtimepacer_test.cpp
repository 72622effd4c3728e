#include <gtest/gtest.h>

#include <vector>

#include "realtimepacer.h"

namespace {

struct Step {
    int64_t streamMs;
    int64_t nowMs;
    int64_t delay;
};

// Each step asks for the delay of one frame at one moment, as a reader that waits it out would.
void Play(CRealTimePacer& pacer, const std::vector<Step>& steps)
{
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(pacer.DelayFor(steps[i].streamMs, steps[i].nowMs), steps[i].delay) << "step " << i;
}

TEST(RealTimePacer, WaitsForEachFrameAtItsStreamTime)
{
    CRealTimePacer pacer;
    pacer.Restart(40);
    Play(pacer, {{1000, 500, 0}, {1040, 500, 40}, {1080, 540, 40}, {1120, 600, 20}, {1160, 700, 0}});
}

TEST(RealTimePacer, JumpsInTheStampsReBaseTheClockInsteadOfFreezing)
{
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        // A recording with a 600 s gap goes on at once after the gap.
        {"gap", {{0, 100, 0}, {40, 100, 40}, {600040, 140, 0}, {600080, 140, 40}}},
        // One corrupted stamp 31 s ahead, then the stream goes on where it was.
        {"corrupt stamp", {{0, 100, 0}, {40, 140, 0}, {31080, 180, 0}, {120, 180, 0}, {160, 180, 40}}},
        // Stamps that go back (a wrap, a rewind).
        {"backwards", {{5000, 100, 0}, {40, 100, 0}, {80, 100, 40}}},
        // A reader more than a second behind starts again at the present.
        {"lagging", {{0, 100, 0}, {40, 1200, 0}, {80, 1200, 40}}},
        // A short lead of a few intervals is still waited for.
        {"small lead", {{0, 100, 0}, {160, 100, 160}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRealTimePacer pacer;
        pacer.Restart(40);
        Play(pacer, c.steps);
    }
}

TEST(RealTimePacer, UnknownStampsFollowThePreviousFrameByOneInterval)
{
    CRealTimePacer pacer;
    pacer.Restart(0);
    // Without a frame rate the default interval paces them and bounds the lead.
    Play(pacer, {{-1, 100, 0}, {-1, 100, 40}, {-1, 140, 40}, {-1, 300, 0}, {CRealTimePacer::kDefaultFrameIntervalMs * 8, 300, 120},
                 {2000, 460, 0}});
    pacer.Restart(100);
    Play(pacer, {{-1, 0, 0}, {-1, 0, 100}, {-1, 100, 100}});
}

TEST(RealTimePacer, PassEndsOneIntervalAfterItsLastFrame)
{
    CRealTimePacer pacer;
    pacer.Restart(40);
    EXPECT_EQ(pacer.DelayUntilPassEnd(100), 0);
    // A one-picture pass lasts one interval.
    Play(pacer, {{0, 100, 0}});
    EXPECT_EQ(pacer.DelayUntilPassEnd(100), 40);
    EXPECT_EQ(pacer.DelayUntilPassEnd(150), 0);
    // A two-picture pass lasts two.
    pacer.Restart(40);
    Play(pacer, {{0, 200, 0}, {40, 200, 40}});
    EXPECT_EQ(pacer.DelayUntilPassEnd(200), 80);
}

}  // namespace
