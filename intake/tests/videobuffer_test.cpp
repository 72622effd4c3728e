#include <gtest/gtest.h>

#include "fakebackend.h"
#include "videobuffer.h"

namespace {

// Holds its own reference, so the test sees how many the buffer took and gave back.
struct CountedFrame {
    explicit CountedFrame(uint64_t stamp) : frame(new CFakeFrame(1, stamp)) {}
    ~CountedFrame() { frame->Release(); }
    CFakeFrame* frame;
};

TEST(VideoBuffer, TakesFramesInTimeStampOrderKeepingArrivalOrderForTies)
{
    CVideoBuffer buffer(CVideoBuffer::Options{true, true, true, true});
    CountedFrame f30(30), f10(10), f20(20), second20(20);
    for (CountedFrame* f : {&f30, &f10, &f20, &second20})
        ASSERT_TRUE(buffer.AddFrame(f->frame));
    EXPECT_EQ(buffer.Count(), 4);
    EXPECT_EQ(buffer.IndexOf(second20.frame), 2);
    for (CountedFrame* expected : {&f10, &f20, &second20, &f30}) {
        CVideoFrame* taken = buffer.TakeFirst();
        EXPECT_EQ(taken, expected->frame);
        buffer.FreeFrame(taken);
    }
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(buffer.TakeFirst(), nullptr);
    EXPECT_FALSE(buffer.AddFrame(nullptr));
}

TEST(VideoBuffer, DefaultOptionsRefuseRepeatsAndEqualStamps)
{
    CVideoBuffer strict;
    CountedFrame a(5), b(5);
    EXPECT_TRUE(strict.AddFrame(a.frame));
    EXPECT_FALSE(strict.AddFrame(b.frame));
    EXPECT_FALSE(strict.AddFrame(a.frame));

    CVideoBuffer lenient(CVideoBuffer::Options{true, true, true, true});
    EXPECT_TRUE(lenient.AddFrame(a.frame));
    EXPECT_TRUE(lenient.AddFrame(a.frame));
    EXPECT_TRUE(lenient.AddFrame(b.frame));
    lenient.Clear();
    strict.Clear();
    strict.Clear();
    EXPECT_TRUE(strict.IsEmpty());
}

TEST(VideoBuffer, UnorderedBufferPutsFramesAtTheFrontWhenNotAppending)
{
    CVideoBuffer buffer(CVideoBuffer::Options{false, false, true, false});
    CountedFrame first(1), second(2);
    buffer.AddFrame(first.frame);
    buffer.AddFrame(second.frame);
    EXPECT_EQ(buffer.IndexOf(second.frame), 0);
    buffer.Clear();
}

TEST(VideoBuffer, WaitEndsOnWakeOrFrame)
{
    CVideoBuffer buffer;
    buffer.Wake();
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(buffer.WaitTakeFirst(std::chrono::seconds(5)), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
    CountedFrame frame(3);
    buffer.AddFrame(frame.frame);
    CVideoFrame* taken = buffer.WaitTakeFirst(std::chrono::seconds(5));
    EXPECT_EQ(taken, frame.frame);
    buffer.FreeFrame(taken);
}

}  // namespace
