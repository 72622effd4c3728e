/*
 * Tests CLprEvent: the values a new record starts with and that Reset restores, copying a record
 * while its lock is held, and the display texts it derives from its movement, pass action, check
 * point, stay times, owner and recognition figures. Each test sets a few fields on a stack or
 * created record and compares the derived text with a literal, so the literals here define the
 * expected formats.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <memory>
#include <thread>

#include "lprevent.h"

TEST(LprEvent, NewRecordHasResetValues)
{
    CLprEvent event;
    EXPECT_EQ(event.channelIndex, -1);
    EXPECT_EQ(event.zoneIndex, -1);
    EXPECT_EQ(event.databaseRow, -1);
    EXPECT_TRUE(event.textUpdated);
    EXPECT_FALSE(event.updated);
    EXPECT_EQ(event.runtimeId, 0u);
    EXPECT_EQ(event.referenceId, 0);
    EXPECT_TRUE(event.plateText.isEmpty());
    EXPECT_TRUE(event.frameRgb.isEmpty());
    event.plateText = "AB123";
    event.textUpdated = false;
    // Reset must restore the values checked above: the text is emptied and textUpdated goes back
    // to true.
    event.Reset();
    EXPECT_TRUE(event.plateText.isEmpty());
    EXPECT_TRUE(event.textUpdated);
}

TEST(LprEvent, CopyOfLockedRecordIsUnlockedAndDeep)
{
    CLprEvent* source = CLprEvent::Create();
    source->plateText = "A123BC77";
    source->frameRgb = QByteArray(12, 'x');
    source->Lock();
    // The copy is owned with Release as its deleter, so it is freed through the class's own
    // release path when the test ends.
    std::unique_ptr<CLprEvent, void (*)(CLprEvent*)> copy(CLprEvent::CreateCopy(source), CLprEvent::Release);
    // A zero-wait TryLock on the copy succeeds, so the copy does not carry the source's held lock.
    EXPECT_TRUE(copy->TryLock(0));
    copy->Unlock();
    EXPECT_EQ(copy->plateText, "A123BC77");
    EXPECT_EQ(copy->frameRgb.size(), 12);
    // The lock of the source is still held.
    bool tookSourceLock = true;
    // The try runs on another thread and waits up to 20 ms; getting false shows the source's lock
    // stayed held while it was copied.
    std::thread other([&] { tookSourceLock = source->TryLock(20); });
    other.join();
    EXPECT_FALSE(tookSourceLock);
    source->Unlock();
    CLprEvent::Release(source);
    // A null source gives a null copy, and releasing null is accepted.
    EXPECT_EQ(CLprEvent::CreateCopy(nullptr), nullptr);
    CLprEvent::Release(nullptr);
}

TEST(LprEvent, MovementAndPassActionTexts)
{
    struct Case {
        int movement;
        int action;
        const char* movementText;
        const char* actionText;
    };
    // Movements 2 and 3 give the same action text for actions 2 and 3 ("Violater" and "Denied"),
    // so the action text depends on the movement; values with no text of their own, such as 9 and
    // 7, fall back to the "Unknown" texts.
    const Case cases[] = {
        {0, 0, "Unidentified", "Not configured"},    {1, 3, "Enter", "Violater"},
        {2, 3, "Exit", "Violater"},                  {2, 2, "Exit", "Violater"},
        {3, 2, "Attempt to enter", "Denied"},        {3, 3, "Attempt to enter", "Denied"},
        {4, 3, "Attempt to exit", "Denied"},         {5, 1, "Enter", "Allowed"},
        {9, 7, "Unknown movement", "Unknown action"},
    };
    for (const Case& c : cases) {
        CLprEvent event;
        event.movementType = c.movement;
        event.passAction = c.action;
        EXPECT_EQ(event.GetMovementText(), c.movementText) << c.movement;
        EXPECT_EQ(event.GetPassActionText(), c.actionText) << c.movement << "/" << c.action;
    }
}

TEST(LprEvent, StayCheckPointOwnerAndInfoTexts)
{
    CLprEvent event;
    // An unset check point gives "Undetermined " with its trailing space; a set one gives just the
    // number.
    EXPECT_EQ(event.GetCheckPointText(), "Undetermined ");
    event.checkPoint = 12;
    EXPECT_EQ(event.GetCheckPointText(), "12");

    event.movementType = CLprEvent::kMovementRepeatedEnter;
    EXPECT_EQ(event.GetStayText(), "Repeated entry");
    const QDateTime entered(QDate(2026, 3, 4), QTime(5, 6, 7));
    event.matchingPassageMs = static_cast<uint64_t>(entered.toMSecsSinceEpoch());
    // A repeated entry adds the earlier passage's local time on a second line, as yyyy.MM.dd
    // hh:mm:ss.
    EXPECT_EQ(event.GetStayText(), "Repeated entry\n2026.03.04 05:06:07");
    event.movementType = CLprEvent::kMovementEnter;
    EXPECT_EQ(event.GetStayText(), " Exited 2026.03.04 05:06:07");
    event.movementType = CLprEvent::kMovementExit;
    // 3725000 ms is 1 h 2 min 5 s, shown as "01:02": hours and minutes, with the seconds dropped.
    event.frameTimestampMs = event.matchingPassageMs + 3725000;
    EXPECT_EQ(event.GetStayText(), "01:02");
    event.matchingPassageMs = 0;
    // An exit with no matching passage (zero) reads " Didn't enter"; an attempted exit has no stay
    // text at all.
    EXPECT_EQ(event.GetStayText(), " Didn't enter");
    event.movementType = CLprEvent::kMovementAttemptExit;
    EXPECT_EQ(event.GetStayText(), "");
    // Hours do not wrap at a day: 40 hours read "40:00".
    EXPECT_EQ(CLprEvent::FormatDurationMs(40ull * 3600 * 1000), "40:00");

    EXPECT_EQ(event.GetOwnerText(), "--- not in a database ---");
    // A record with reference id 0 reads as not in a database; once it has a reference the owner
    // name is shown.
    event.referenceId = 4;
    event.owner = "Smith";
    EXPECT_EQ(event.GetOwnerText(), "Smith");

    event.processingTimeMs = 120;
    event.plateWidth = 150;
    event.recognitionCounter = 3;
    event.plateConfidence = 0.87f;
    // The info text joins time in ms, plate width in px, counter and confidence with slashes; the
    // country is appended only when set.
    EXPECT_EQ(event.GetRecognitionInfoText(), "120ms/150px/3/0.87");
    event.plateCountry = "RU";
    EXPECT_EQ(event.GetRecognitionInfoText(), "120ms/150px/3/0.87/RU");
}
