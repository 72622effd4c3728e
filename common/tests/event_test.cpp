#include <gtest/gtest.h>

#include "event.h"
#include "eventlist.h"

TEST(Event, KeysCompareWithoutCaseAndKeepFirstSpelling)
{
    CEvent event;
    event.SetValue("State", "Detected");
    event.SetValue("STATE", "Updated");
    EXPECT_EQ(event.Count(), 1);
    EXPECT_EQ(event.GetValue("state"), "Updated");
    EXPECT_EQ(event.ToString("|"), "State=Updated|");
    event.SetValue("Straße", "x");
    EXPECT_TRUE(event.KeyExists("STRAßE"));
    event.RemoveKey("sTaTe");
    EXPECT_FALSE(event.KeyExists("State"));
    EXPECT_EQ(event.GetValue("absent"), QString());
}

TEST(Event, TextFormIsVerbatim)
{
    CEvent event;
    EXPECT_EQ(event.ToString(QString(QChar(5))), QString());
    event.SetValue("A", "1%2 %s");
    EXPECT_EQ(event.ToString("\r\n"), "A=1%2 %s\r\n");
}

TEST(Event, FromStringSkipsEmptyPiecesAndKeepsAttachment)
{
    CEvent event;
    event.SetValue("old", "gone");
    event.Attachment() = QByteArray("jpeg");
    event.FromString(QString::fromLatin1("a=1\x05\x05" "b=2=3\x05lonely\x05=x"));
    EXPECT_FALSE(event.KeyExists("old"));
    EXPECT_EQ(event.GetValue("a"), "1");
    EXPECT_EQ(event.GetValue("b"), "2=3");
    EXPECT_TRUE(event.KeyExists("lonely"));
    EXPECT_EQ(event.GetValue("lonely"), QString());
    EXPECT_EQ(event.GetValue(""), "x");
    EXPECT_EQ(event.Attachment(), QByteArray("jpeg"));
}

TEST(Event, RoundTripAndDuplicateKeys)
{
    CEvent event;
    event.ParseItems({"Class=Status", "class=Other", "Text=AB123"}, true);
    CEvent parsed;
    parsed.FromString(event.ToString(QString(QChar(5))));
    EXPECT_EQ(parsed.GetClass(), "Other");
    EXPECT_EQ(parsed.GetValue("TEXT"), "AB123");
    EXPECT_EQ(parsed.ToString("|").count("Class="), 1);
}

TEST(Event, CopyFromNullIsEmptyAndCopyIsDeep)
{
    CEvent empty(nullptr);
    EXPECT_EQ(empty.Count(), 0);
    CEvent source;
    source.SetValue("Type", "DARavedov.LPR");
    source.Attachment() = "abc";
    CEvent copy(&source);
    source.SetValue("Type", "changed");
    EXPECT_EQ(copy.GetType(), "DARavedov.LPR");
    EXPECT_EQ(copy.Attachment(), QByteArray("abc"));
}

namespace {
struct CountingEvent : CEvent {
    explicit CountingEvent(int* deaths) : deaths(deaths) {}
    ~CountingEvent() override { ++*deaths; }
    int* deaths;
};
}  // namespace

TEST(EventList, ClearDeletesEveryEvent)
{
    int deaths = 0;
    CEventList list;
    for (int i = 0; i < 3; ++i)
        list.Append(new CountingEvent(&deaths));
    EXPECT_EQ(list.Count(), 3);
    list.Clear();
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(list.Count(), 0);
}
