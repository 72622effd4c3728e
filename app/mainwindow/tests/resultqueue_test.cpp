// The bounded result queue and its callback thread: order, the bound, and one owner per record.
#include <gtest/gtest.h>

#include <QTest>

#include <future>
#include <mutex>
#include <vector>

#include "eventfixtures.h"
#include "tarncallbackqueue.h"

namespace {

// Each record holds one CCountedEvent, so CCountedEvent::alive counts the records not yet freed,
// and its Seq value lets the tests read back the order of processing.
std::unique_ptr<TarnCallbackStruct> CountedRecord(int seq)
{
    auto events = std::make_unique<CEventList>();
    auto* event = new CCountedEvent;
    event->SetValue("Seq", QString::number(seq));
    events->Append(event);
    const uint8_t pixels[6] = {};
    // The event list is released into the record, and the TearDown check expects whoever holds the
    // record to free it.
    return std::make_unique<TarnCallbackStruct>(events.release(), LprFrame::Create(pixels, 6, 2, 2, 0, 0, false), 0,
                                                true);
}

class ResultQueueTest : public ::testing::Test {
protected:
    void SetUp() override { CCountedEvent::alive = 0; }
    void TearDown() override { EXPECT_EQ(CCountedEvent::alive.load(), 0) << "every record freed exactly once"; }
};

}  // namespace

// The checks below take kMaxWaiting as 100. The refused record is freed at once, since alive stays
// at 100, and clear frees the rest and returns their count.
TEST_F(ResultQueueTest, TheHundredAndFirstWaitingResultIsDropped)
{
    TarnCallbackQueue queue;
    for (int seq = 0; seq < TarnCallbackQueue::kMaxWaiting; ++seq)
        ASSERT_TRUE(queue.push(CountedRecord(seq)));
    EXPECT_FALSE(queue.push(CountedRecord(100)));
    EXPECT_EQ(queue.size(), 100);
    EXPECT_EQ(CCountedEvent::alive.load(), 100);
    EXPECT_EQ(queue.clear(), 100);
}

TEST_F(ResultQueueTest, ThreadProcessesInOrderAndStopFreesWhatWaits)
{
    TarnCallbackQueue queue;
    std::mutex mutex;
    std::vector<int> seen;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    ASSERT_TRUE(queue.start([&](TarnCallbackStruct& record) {
        // The first record holds the thread until the test has queued the rest.
        released.wait();
        std::lock_guard lock(mutex);
        seen.push_back((*record.events)[0]->GetValue("Seq").toInt());
    }));
    EXPECT_TRUE(queue.isAccepting());
    for (int seq = 0; seq < 5; ++seq)
        queue.push(CountedRecord(seq));
    release.set_value();
    // Once the first five have drained, 45 more are pushed and stop follows at once, so stop meets
    // records still waiting. Those it does not process it frees, and seen must hold 0, 1, 2 and so
    // on in push order.
    ASSERT_TRUE(QTest::qWaitFor([&] { return queue.size() == 0; }, 5000));
    for (int seq = 5; seq < 50; ++seq)
        queue.push(CountedRecord(seq));
    queue.stop();
    EXPECT_FALSE(queue.isAccepting());
    EXPECT_EQ(queue.size(), 0);
    std::lock_guard lock(mutex);
    ASSERT_GE(seen.size(), 5u);
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], int(i));
}

TEST_F(ResultQueueTest, AStopThatTimesOutLeavesTheQueueWholeForTheNextWait)
{
    TarnCallbackQueue queue;
    std::promise<void> entered;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    ASSERT_TRUE(queue.start([&](TarnCallbackStruct&) {
        entered.set_value();
        released.wait();
    }));
    queue.push(CountedRecord(0));
    // Once entered is set the thread is inside record 0, so record 1 is surely still waiting when
    // the stop is tried.
    entered.get_future().wait();
    queue.push(CountedRecord(1));
    EXPECT_FALSE(queue.stopWithin(TarnCallbackQueue::kWaitInterval)) << "the thread is still inside a record";
    EXPECT_FALSE(queue.isAccepting());
    EXPECT_EQ(queue.size(), 1) << "nothing the thread may still use is freed";
    release.set_value();
    // Retried until the thread leaves the released record; the stop that succeeds also frees
    // record 1.
    EXPECT_TRUE(QTest::qWaitFor([&] { return queue.stopWithin(TarnCallbackQueue::kWaitInterval); }, 5000));
    EXPECT_EQ(queue.size(), 0);
    EXPECT_TRUE(queue.stopWithin(TarnCallbackQueue::kWaitInterval)) << "a second stop finds no thread";
}

TEST(FrameValidity, NeedsPixelsSizesAndAPort)
{
    const uint8_t pixels[6] = {};
    LprFramePtr frame(LprFrame::Create(pixels, 6, 2, 2, 0, 0, false));
    EXPECT_TRUE(isFrameValid(*frame));
    frame->port = -1;
    // A negative port and a zero width each make the frame invalid on their own.
    EXPECT_FALSE(isFrameValid(*frame));
    frame->port = 0;
    frame->width = 0;
    EXPECT_FALSE(isFrameValid(*frame));
}
