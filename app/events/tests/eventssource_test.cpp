/*
 * Exercises the event queue of CEventsSource with its TCP side off, through a stub receiver
 * connected directly so that it runs in the server thread. The fixture can park that thread inside
 * the handler, which keeps later posts waiting in the queue. That lets tests fill the queue to its
 * limit, clear it, or destroy the source with events still waiting. Other cases check how
 * PostEvent stamps, refuses or filters events, and that the text slot parses key=value pairs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "clock.h"
#include "eventssource.h"
#include "mainwidgetstub.h"
#include "streamclient.h"

namespace {

using namespace std::chrono_literals;

// The server with its TCP side off, wired to the main window's stand-in as the program wires it.
struct QueueFixture : ::testing::Test {
    CMainWidgetStub mainWidget;
    // The first argument keeps the TCP side off; the stream tests pass true together with a real
    // port.
    std::unique_ptr<CEventsSource> source = std::make_unique<CEventsSource>(false, 0, true);

    QueueFixture()
    {
        // A direct connection makes the stub's handler run in the server thread that delivers the
        // event.
        QObject::connect(source.get(), &CEventsSource::onEventPosted, &mainWidget,
                         &CMainWidgetStub::slotEventTinyProcess, Qt::DirectConnection);
    }
    // The body runs before the members are destroyed, so a held handler is released before the
    // source is destroyed and stops its thread.
    ~QueueFixture() override { mainWidget.Release(); }

    bool Post(int seq, const QString& eventClass = "Status")
    {
        CEvent event;
        event.SetValue("Seq", QString::number(seq));
        event.SetValue("Class", eventClass);
        return source->PostEvent(&event);
    }
    bool WaitForReceived(size_t count) const
    {
        return WaitUntil([&] { return mainWidget.ReceivedCount() >= count; }, 5s);
    }
    // Parks the server thread inside the receiver's handler, on the event with this number,
    // so that later posts stay queued until Release.
    void HoldServerThreadOn(int seq)
    {
        // Hold has to come first: the handler records the event and then waits, so once one event
        // is counted, the thread is parked inside it.
        mainWidget.Hold();
        ASSERT_TRUE(Post(seq));
        ASSERT_TRUE(WaitForReceived(1));
    }
};

}  // namespace

TEST_F(QueueFixture, StampsTheCallersEventAndKeepsItsApp)
{
    CEvent own;
    own.SetValue("Class", "Status");
    own.SetValue("EventOriginationTimeStampMs", "1");
    // The caller's value of 1 must be replaced by a time no earlier than this one.
    const uint64_t before = GetCurrentTimestampMs();
    ASSERT_TRUE(source->PostEvent(&own));
    EXPECT_EQ(own.GetValue("App"), "Marquell");
    EXPECT_GE(own.GetValue("EventOriginationTimeStampMs").toULongLong(), before);

    CEvent foreign;
    foreign.SetValue("Class", "AlarmBoard");
    // The key is set in lower case and read back below as App, with its value kept rather than
    // restamped.
    foreign.SetValue("app", "Relvane");
    ASSERT_TRUE(source->PostEvent(&foreign));
    EXPECT_EQ(foreign.GetValue("App"), "Relvane");
    EXPECT_TRUE(foreign.KeyExists("EventOriginationTimeStampMs"));
    EXPECT_TRUE(WaitForReceived(2));
}

TEST_F(QueueFixture, RefusedPostsLeaveTheEventAlone)
{
    EXPECT_FALSE(source->PostEvent(nullptr));
    CEvent empty;
    EXPECT_FALSE(source->PostEvent(&empty));
    // A refused empty event gets no stamps added.
    EXPECT_EQ(empty.Count(), 0);

    // With processing switched off, posts are refused and the event keeps its single value.
    source->processEvents(false);
    CEvent event;
    event.SetValue("Class", "Status");
    EXPECT_FALSE(source->PostEvent(&event));
    EXPECT_EQ(event.Count(), 1);
    source->processEvents(true);
    EXPECT_TRUE(source->PostEvent(&event));
    EXPECT_TRUE(WaitForReceived(1));
}

TEST_F(QueueFixture, ExecutableEventsReachNobody)
{
    // Only a whole-value match in any letter case is held back. Seq 0 to 2 vanish, while
    // Executable2 (seq 3) and an empty value (seq 4) arrive without a class, as 3| and 4|.
    const QStringList processing = {"Executable", "EXECUTABLE", "executable", "Executable2", ""};
    for (int seq = 0; seq < processing.size(); ++seq) {
        CEvent event;
        event.SetValue("Seq", QString::number(seq));
        event.SetValue("EventProcessing", processing[seq]);
        ASSERT_TRUE(source->PostEvent(&event));
    }
    // Events leave in order, so once seq 99 has arrived, every earlier one has had its turn.
    ASSERT_TRUE(Post(99));
    ASSERT_TRUE(WaitForReceived(3));
    EXPECT_EQ(mainWidget.Received(), (std::vector<std::string>{"3|", "4|", "99|Status"}));
}

TEST_F(QueueFixture, BurstBeyondTheQueueLimitIsRefusedAndNothingQueuedIsLost)
{
    // Event -1 occupies the handler, so every accepted post below waits in the queue.
    HoldServerThreadOn(-1);

    int accepted = 0;
    for (int seq = 0; seq < 5000; ++seq)
        accepted += Post(seq);
    // Once the queue is full, each later post is refused rather than displacing a queued event.
    EXPECT_EQ(accepted, CEventsSource::kMaxEventQueue);

    mainWidget.Release();
    ASSERT_TRUE(WaitForReceived(1 + CEventsSource::kMaxEventQueue));
    const std::vector<std::string> received = mainWidget.Received();
    ASSERT_EQ(received.size(), 1u + CEventsSource::kMaxEventQueue);
    // Entry 0 is the held event -1; entries from 1 onward must be seq 0, 1, and so on, in posting
    // order.
    for (int seq = 0; seq < CEventsSource::kMaxEventQueue; ++seq)
        EXPECT_EQ(received[static_cast<size_t>(seq) + 1], std::to_string(seq) + "|Status");
}

TEST_F(QueueFixture, ClearQueueDropsWaitingEvents)
{
    HoldServerThreadOn(0);
    for (int seq = 1; seq <= 10; ++seq)
        ASSERT_TRUE(Post(seq));
    // Events 1 to 10 are dropped while the handler still holds event 0.
    source->ClearQueue();
    mainWidget.Release();
    ASSERT_TRUE(Post(11));
    ASSERT_TRUE(WaitForReceived(2));
    EXPECT_EQ(mainWidget.Received(), (std::vector<std::string>{"0|Status", "11|Status"}));
}

TEST_F(QueueFixture, TextSlotPostsTheParsedEvent)
{
    // Each key=value pair ends with the 0x05 separator. The empty string that follows yields no
    // event.
    source->slotEventPosted(QString::fromLatin1("Seq=7\x05" "Class=FactPass\x05"));
    source->slotEventPosted(QString());
    ASSERT_TRUE(WaitForReceived(1));
    EXPECT_EQ(mainWidget.Received(), std::vector<std::string>{"7|FactPass"});
}

TEST_F(QueueFixture, DestroyedWhileTheReceiverRunsAndEventsWait)
{
    HoldServerThreadOn(0);
    for (int seq = 1; seq <= 100; ++seq)
        ASSERT_TRUE(Post(seq));
    // The handler is released from another thread, because this one goes on into the destructor
    // below.
    std::thread releaser([&] {
        std::this_thread::sleep_for(50ms);
        mainWidget.Release();
    });
    // The destructor stops the thread; the events still queued are freed unsent (ASan watches).
    source.reset();
    releaser.join();
}

TEST(EventsSourceServerOff, OpensNoSocket)
{
    const uint16_t port = FindFreePort();
    CEventsSource source(false, port, true);
    std::this_thread::sleep_for(300ms);  // longer than one server round
    CStreamClient client(port, 0, 0ms);
    EXPECT_FALSE(client.IsConnected());
    // The client count never rises above zero.
    EXPECT_EQ(source.GetClientsCount(), 0);
}
