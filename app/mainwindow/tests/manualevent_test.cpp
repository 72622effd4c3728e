// The Events tab's hand-written event: one key=value property per line.
#include <gtest/gtest.h>

#include <map>

#include "event.h"
#include "manualevent.h"

namespace {

using Properties = std::map<QString, QString>;

// A label for the trace, the text as typed, and the properties the event must end up with.
struct ManualCase {
    const char* name;
    QString text;
    Properties expected;
};

// The event is read back through ToString with newline separators, and each item is split at its
// first '='; the map keeps the pairs sorted, so the comparison ignores their order.
Properties PropertiesOf(const CEvent& event)
{
    Properties properties;
    for (const QString& item : event.ToString(QStringLiteral("\n")).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype separator = item.indexOf(u'=');
        properties[item.left(separator)] = item.mid(separator + 1);
    }
    return properties;
}

}  // namespace

TEST(ManualEvent, EachLineWithAnEqualsSignGivesOneProperty)
{
    // In the case of repeated keys, the key keeps the spelling of its first line ("Plate"), while
    // the value comes from the later line ("B2").
    const ManualCase cases[] = {
        {"I/O module alarm", "Class=AlarmBoard\nType=Alarm\nDeviceId=3\nIntFlag=1",
         {{"Class", "AlarmBoard"}, {"Type", "Alarm"}, {"DeviceId", "3"}, {"IntFlag", "1"}}},
        {"text after a second equals sign is dropped", "a=b=c", {{"a", "b"}}},
        {"a line ending in equals gives an empty value", "Flag=", {{"Flag", ""}}},
        {"lines without equals and empty lines are skipped", "junk\n\nState=Lost\n", {{"State", "Lost"}}},
        {"nothing is trimmed", " Zone = 2 ", {{" Zone ", " 2 "}}},
        {"a later line of a key replaces the value, keys ignore case", "Plate=A1\nplate=B2", {{"Plate", "B2"}}},
        {"an empty text still makes an event", "", {}},
    };
    for (const ManualCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CEvent> event = ParseManualEvent(c.text);
        // Even the empty text must yield a non-null event.
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(PropertiesOf(*event), c.expected);
    }
}
