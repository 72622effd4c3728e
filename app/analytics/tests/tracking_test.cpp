// Scripted sequences of readings through the whole analytics: what comes back, what is posted.

#include <QFile>

#include "analyticsfixture.h"
#include "log.h"

namespace {

// Collects the State of each event in order. A frame that returns nothing adds nothing.
QStringList states(const std::vector<CEvent>& events)
{
    QStringList result;
    for (const CEvent& event : events)
        result << event.GetValue("State");
    return result;
}

}  // namespace

TEST_F(AnalyticsTest, CarSeenOverFramesIsDetectedOnceUpdatedThenLostAfterItsTtl)
{
    QStringList returned;
    // Each frame shifts the plate by one pixel and comes 40 ms after the last, so all five
    // readings stay on one car.
    for (int i = 0; i < 5; ++i)
        returned += states(frame({{"K123MX", 100, 50 + i}}));
    EXPECT_EQ(returned, QStringList({"Detected", "Updated", "Updated", "Updated", "Updated"}));
    ASSERT_EQ(m_sink.withState("Detected").size(), 1u);
    EXPECT_EQ(m_sink.withState("Detected")[0].GetValue("RuntimeID"), "1");
    EXPECT_EQ(m_analytics->trackedCarCount(), 1);

    // The clock is moved directly and the timer check is run by hand. A TTL of 5 s is reached at
    // exactly 5000 ms but not passed.
    m_now += 5000;
    m_analytics->slotOnTimerCheck();
    EXPECT_TRUE(m_sink.withState("Lost").empty()) << "5000 ms is not more than a TTL of 5 s";
    m_now += 1;
    m_analytics->slotOnTimerCheck();
    ASSERT_EQ(m_sink.withState("Lost").size(), 1u);
    // The Lost event counts all five readings of the car.
    EXPECT_EQ(m_sink.withState("Lost")[0].GetValue("RecognizeCounter"), "5");
    EXPECT_EQ(m_analytics->trackedCarCount(), 0);

    // The same text after a loss is a new car: run-time ids are not reused.
    const auto again = frame({{"K123MX"}});
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].GetValue("State"), "Detected");
    EXPECT_EQ(again[0].GetValue("RuntimeID"), "2");
}

TEST_F(AnalyticsTest, ReadingsOfOneFrameBecomeCarEventsInOrderAndDropTheRest)
{
    // The test-mode reading, the null entry and the reading with empty text are dropped. The three
    // remaining readings are replaced in place by events of one car.
    auto testFrame = makeReading({"K123MX"});
    testFrame->SetValue("TestMode", "1");
    CEventList list;
    list.Append(makeReading({"K123MX"}).release());
    list.Append(testFrame.release());
    list.Append(nullptr);
    list.Append(makeReading({"K123MX"}).release());
    list.Append(makeReading({"", 100, 50, 120, 30, 0, 5, {}}).release());
    list.Append(makeReading({"K123MX"}).release());
    m_analytics->getAnalyzedResults(&list, nullptr, 0, 0);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0]->GetValue("State"), "Detected");
    EXPECT_EQ(list[1]->GetValue("State"), "Updated");
    EXPECT_EQ(list[2]->GetValue("State"), "Updated");
    // A null list is also handed in and the call must simply return.
    m_analytics->getAnalyzedResults(nullptr, nullptr, 0, 0);
}

TEST_F(AnalyticsTest, PictureGoesOutWithPostedEventsOnlyWhenDue)
{
    // The picture goes only with the copy posted to the sink, counted as one attachment of 5000
    // bytes. The returned event has just TakeNumberPicture.
    const QByteArray jpeg(5000, '\xAB');
    const auto detected = frame({{"K123MX"}}, 40, jpeg);
    ASSERT_EQ(m_sink.posted.size(), 1u);
    const CEvent& posted = m_sink.posted[0];
    EXPECT_EQ(posted.GetValue("BinaryDataCount"), "1");
    EXPECT_EQ(posted.GetValue("BinaryData_1_Size"), "5000");
    EXPECT_EQ(posted.Attachment(), jpeg);
    EXPECT_FALSE(detected[0].KeyExists("BinaryDataCount"));
    EXPECT_TRUE(detected[0].Attachment().isEmpty());
    EXPECT_EQ(detected[0].GetValue("TakeNumberPicture"), "1");

    const auto soon = frame({{"K123MX"}}, 300, jpeg);
    EXPECT_EQ(soon[0].GetValue("State"), "Updated");
    EXPECT_EQ(m_sink.posted.size(), 1u) << "a picture 300 ms after the last one is not due";

    // 1500 ms after the last picture one is due again, so the update is posted with it.
    frame({{"K123MX"}}, 1500, jpeg);
    ASSERT_EQ(m_sink.posted.size(), 2u);
    EXPECT_EQ(m_sink.posted[1].GetValue("State"), "Updated");
    EXPECT_EQ(m_sink.posted[1].Attachment().size(), 5000);

    frame({{"K123MX"}}, 300, jpeg);
    EXPECT_EQ(m_sink.posted.size(), 2u) << "the last picture time moved on with the posted update";
    // The text grew from six to eight characters, so it is posted only 40 ms later.
    const auto longer = frame({{"K123MX77"}}, 40, jpeg);
    EXPECT_EQ(m_sink.posted.size(), 3u) << "a longer text is always posted";
    EXPECT_EQ(longer[0].GetValue("TakeNumberPicture"), "1");
}

TEST_F(AnalyticsTest, MisreadsAreMergedIntoTheSameCar)
{
    // Two readings of "K123MX" against one of "K128MX", which is one edit away, keep the car and
    // its text.
    frame({{"K123MX"}});
    frame({{"K123MX"}});
    const auto misread = frame({{"K128MX"}});
    ASSERT_EQ(misread.size(), 1u);
    EXPECT_EQ(misread[0].GetValue("State"), "Updated");
    EXPECT_EQ(misread[0].GetValue("RuntimeID"), "1");
    EXPECT_EQ(misread[0].GetValue("Text"), "K123MX") << "the text read more often stays";
    EXPECT_EQ(m_analytics->trackedCarCount(), 1);
    // "B777OP" matches no tracked car and gets the next id.
    const auto far = frame({{"B777OP"}});
    EXPECT_EQ(far[0].GetValue("State"), "Detected");
    EXPECT_EQ(far[0].GetValue("RuntimeID"), "2");
}

TEST_F(AnalyticsTest, TwoCarsInTwoZonesAreTrackedApartWithTheirCheckPoints)
{
    // Barrier 1's in-zone is zone 0 and barrier 2's is zone 1, so each car takes its barrier's
    // number as KPP.
    start({"Analytic.ModelsUseSelfLearning 0", "Barrier1InZoneChannel 0", "Barrier1InZoneIndex 0",
           "Barrier2InZoneChannel 0", "Barrier2InZoneIndex 1"});
    const auto events = frame({{"K123MX", 100, 50, 120, 30, 0}, {"A555AA", 600, 50, 120, 30, 1}});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].GetValue("KPP"), "1");
    EXPECT_EQ(events[1].GetValue("KPP"), "2");
    EXPECT_EQ(events[1].GetValue("ZoneIndex"), "1");
    // The readings come in reverse order. Events follow the order of the readings, yet each is
    // matched to its own car.
    const auto next = frame({{"A555AA", 600, 52, 120, 30, 1}, {"K123MX", 100, 52, 120, 30, 0}});
    EXPECT_EQ(next[0].GetValue("RuntimeID"), "2");
    EXPECT_EQ(next[1].GetValue("RuntimeID"), "1");
    EXPECT_EQ(m_analytics->trackedCarCount(), 2);
}

TEST_F(AnalyticsTest, ZoneChangeIsReportedOnceAndMinusOneIsWrittenAsSuch)
{
    frame({{"K123MX"}});
    // Moving to zone 1 sets isChannelUpdated once and brings a second post. The next reading in
    // the same zone has no flag.
    const auto moved = frame({{"K123MX", 100, 50, 120, 30, 1}});
    EXPECT_EQ(moved[0].GetValue("isChannelUpdated"), "1");
    EXPECT_EQ(m_sink.posted.size(), 2u) << "a new zone makes a picture due";
    const auto after = frame({{"K123MX", 100, 50, 120, 30, 1}});
    EXPECT_FALSE(after[0].KeyExists("isChannelUpdated"));

    // Zone and channel of -1 are written as "-1".
    const auto unknown = frame({{"A555AA", 100, 50, 120, 30, -1}}, 40, {}, -1);
    EXPECT_EQ(unknown[0].GetValue("ZoneIndex"), "-1");
    EXPECT_EQ(unknown[0].GetValue("ChannelIndex"), "-1");
}

TEST_F(AnalyticsTest, DirectionFollowsTheCameraAngle)
{
    struct Case {
        const char* camera;
        int step;
        const char* movement;
    };
    for (const Case& c : {Case{"1", -20, "IN"}, Case{"1", 20, "OUT"}, Case{"2", 20, "IN"}, Case{"2", -20, "OUT"}}) {
        SCOPED_TRACE(testing::Message() << "camera " << c.camera << ", step " << c.step);
        // Each case restarts the analytics. Camera setting 1 maps a move up the picture (negative
        // step) to IN, and setting 2 reverses it.
        start({"Analytic.ModelsUseSelfLearning 0", QStringLiteral("AnalyticsCamera1 %1").arg(c.camera)});
        std::vector<CEvent> last;
        for (int i = 0; i < 4; ++i)
            last = frame({{"K123MX", 100, 400 + i * c.step}});
        EXPECT_EQ(last[0].GetValue("MovementType"), c.movement);
        // The direction never changes over the four frames, so no previous movement is known.
        EXPECT_EQ(last[0].GetValue("MovementTypePrevious"), "Undefined");
        EXPECT_EQ(last[0].GetValue("LastMovementDetector"), "1");
        EXPECT_EQ(last[0].GetValue("LastMovementDetectorText"), "By movement in frame");
    }
}

TEST_F(AnalyticsTest, CarWashReportsACarOnlyAfterItsMinimumDetections)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"3", {"", "", "", "Detected", "Updated"}},
        {"0", {"", "Detected", "Updated", "Updated", "Updated"}},  // taken as 1
    };
    for (const auto& [minimum, expected] : cases) {
        // With a minimum of 3, the first three frames return nothing and the fourth reports the
        // car. A minimum of 0 behaves like 1, so the car shows on the second frame.
        start({"Analytic.ModelsUseSelfLearning 0", "Analytics_Avtomoyka_ON 1",
               QStringLiteral("Analytics_Avtomoyka_Min_Detection_Count %1").arg(minimum)});
        // The sink is emptied before each case so that only this run's posts are counted.
        m_sink.posted.clear();
        QStringList returned;
        for (int i = 0; i < 5; ++i)
            returned << states(frame({{"K123MX"}}, 100)).join(',');
        EXPECT_EQ(returned, expected) << minimum;
        EXPECT_EQ(m_sink.withState("Detected").size(), 1u) << "the first report goes out with its picture";
    }
}

TEST_F(AnalyticsTest, CarWashMatchesNearbyPlatesByPositionAndWidensTheLimitOnlyWhileOn)
{
    start({"Analytic.ModelsUseSelfLearning 0", "Analytics_Avtomoyka_ON 1", "Analytics_Avtomoyka_Min_Detection_Count 1"});
    frame({{"K123MX", 100, 50, 120, 30}});
    frame({{"K123MX", 104, 50, 120, 30}}, 100);
    // "B777OP" has an unrelated text but sits at nearly the same spot with a height of 31 against
    // 30, 200 ms later, so it joins car 1.
    const auto byPosition = frame({{"B777OP", 110, 50, 120, 31}}, 200);
    ASSERT_EQ(byPosition.size(), 1u);
    EXPECT_EQ(byPosition[0].GetValue("RuntimeID"), "1") << "same place, same height, 200 ms later";
    EXPECT_EQ(m_analytics->trackedCarCount(), 1);
    frame({{"A12BMX7", 110, 50, 120, 30}}, 1000);
    EXPECT_EQ(m_analytics->trackedCarCount(), 1) << "near plates allow 5 edits at the wash";

    // With car-wash mode off, "K1Z3PQ" differs from "K123MX" in Z, P and Q, so it is 3 edits away.
    // That is over the limit of 2, and a new car starts.
    reload({"Analytics_Avtomoyka_ON 0"});
    const auto off = frame({{"K1Z3PQ", 110, 50, 120, 30}}, 1000);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].GetValue("State"), "Detected") << "outside car-wash mode the limit is 2 again";
}

TEST_F(AnalyticsTest, NegativeTtlLosesTheCarAtTheNextCheck)
{
    // A negative TTL loses the car at the first check after its reading. The Lost event then
    // reports a PlateTTL of 0.
    frame({{"K123MX", 100, 50, 120, 30, 0, -3}});
    m_now += 1;
    m_analytics->slotOnTimerCheck();
    ASSERT_EQ(m_sink.withState("Lost").size(), 1u);
    EXPECT_EQ(m_sink.withState("Lost")[0].GetValue("PlateTTL"), "0");
    EXPECT_EQ(m_analytics->trackedCarCount(), 0);
}

TEST_F(AnalyticsTest, TimerTickDuringReadingsIsSkippedButLostCarsAreCaughtUpUnderLoad)
{
    // The first car has a TTL of 0. The hook runs a timer tick from inside a post, while the
    // readings are still being handled.
    frame({{"K123MX", 100, 50, 120, 30, 0, 0}});
    m_sink.onPost = [this] { m_analytics->slotOnTimerCheck(); };
    frame({{"A555AA"}}, 10);
    EXPECT_TRUE(m_sink.withState("Lost").empty()) << "the tick found the lock taken and did nothing";
    EXPECT_EQ(m_analytics->trackedCarCount(), 2);
    m_sink.onPost = nullptr;

    // Readings keep coming and the timer never gets a turn: the readings look for lost cars themselves.
    for (int i = 0; i < 30; ++i)
        frame({{"A555AA"}}, 40);
    ASSERT_EQ(m_sink.withState("Lost").size(), 1u);
    EXPECT_EQ(m_sink.withState("Lost")[0].GetValue("Text"), "K123MX");
}

TEST_F(AnalyticsTest, TrackedCarsAreBoundedByDroppingTheOneSeenLongestAgo)
{
    // Texts that differ in a whole group of three characters are never the same plate.
    const auto plate = [](int n) {
        // Each of the four digits is tripled, so 12 becomes "000000111222". Any two such plates
        // differ in a whole group of three characters.
        QString text;
        for (const QChar digit : QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')))
            text += QString(3, digit);
        return text;
    };
    constexpr int kCars = 1001;
    // 1001 cars with a TTL of 100000 and 1 ms apart. Holding at most 1000 drops plate(0), the one
    // seen longest ago, and reports it as Lost.
    for (int n = 0; n < kCars; ++n)
        frame({{plate(n), 100, 50, 120, 30, 0, 100000}}, 1);
    EXPECT_EQ(m_analytics->trackedCarCount(), 1000);
    ASSERT_EQ(m_sink.withState("Lost").size(), 1u);
    EXPECT_EQ(m_sink.withState("Lost")[0].GetValue("Text"), plate(0));
}

TEST_F(AnalyticsTest, FreePlacesCountFollowsTheNoDatabaseWriteFlag)
{
    for (const bool noDatabaseWrite : {false, true}) {
        // Without a store the count is 0, and the flag receives noDatabaseWrite. A null flag
        // pointer is also accepted.
        CMarquellAnalytics analytics(nullptr, nullptr, noDatabaseWrite);
        bool flag = false;
        EXPECT_EQ(analytics.getFreePlacesCount(&flag), 0);
        EXPECT_EQ(flag, noDatabaseWrite);
        EXPECT_EQ(analytics.getFreePlacesCount(nullptr), 0);
    }
}

TEST_F(AnalyticsTest, FactOfPassingFromTheFirstBarrierIsMatchedToItsLatestCar)
{
    // Barrier 1's in-zone is zone 0, and passing there is detected by a photo element.
    start({"Analytic.ModelsUseSelfLearning 0", "Barrier1InZoneChannel 0", "Barrier1InZoneIndex 0",
           "Barrier1DetectThoroughfareByPhotoEl 1"});
    const QString logPath = m_dir.filePath("analytics.log");
    ASSERT_TRUE(Kesto::log::SetLogFile(logPath.toStdString()));
    frame({{"K123MX"}});
    const auto fact = [this](const char* movement, const char* checkPoint) {
        CEvent event;
        event.SetValue("Class", "FactPass");
        event.SetValue("Type", "DirectionDetection");
        event.SetValue("MovementType", movement);
        event.SetValue("KPP", checkPoint);
        m_analytics->slotOnPostEvent(&event);
    };
    // The facts vary the KPP and the movement. Only the fact with movement IN on KPP 1 sets the
    // car of barrier 1, and it sets it to 1.
    fact("IN", "3");
    fact("SIDEWAYS", "1");
    fact("IN", "2");
    fact("IN", "1");
    // The log file is switched off before it is read back.
    Kesto::log::SetLogFile({});
    QFile file(logPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(file.readAll());
    EXPECT_EQ(log.count("CMA Received a fact of passing"), 2);
    EXPECT_TRUE(log.contains("CMA Received a fact of passing with movement = IN on KPP 2"));
    EXPECT_EQ(log.count("MUST BE SET"), 1);
    EXPECT_TRUE(log.contains("CMA UpdateCarFromEvent car K123MX MUST BE SET to 1"));
}
