/*
 * Drives CEventWatcher as the event server would: it posts from a second thread, then runs this
 * thread's event loop so the queued copy is shown. The cases cover display off, case-insensitive
 * filters that must all match, markup shown as plain text, and copies still queued when the
 * watcher is destroyed.
 */
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <thread>

#include "eventwatcher.h"

namespace {

CEvent makeEvent(const QString& key, const QString& value)
{
    CEvent event;
    event.SetValue(key, value);
    return event;
}

// Hands the event in from another thread, as the event server would, and lets the copy arrive.
void postFromAnotherThread(CEventWatcher& watcher, CEvent event)
{
    // The event lives in this frame and is captured by reference. join makes sure the copy is made
    // and queued before processEvents delivers it.
    std::thread poster([&] { watcher.slotEventPosted(&event); });
    poster.join();
    QCoreApplication::processEvents();
}

}  // namespace

TEST(EventWatcher, ShowsNothingWhileDisplayIsOff)
{
    CEventWatcher watcher;
    postFromAnotherThread(watcher, makeEvent("Class", "Status"));
    EXPECT_TRUE(watcher.toPlainText().isEmpty());
}

TEST(EventWatcher, ShowsKeyValueLinesOfEventsMatchingEveryFilter)
{
    CEventWatcher watcher;
    watcher.StartStop(true);
    watcher.setFilters({"Class=Status", ""});
    // Key and value differ in case from the filter yet still match, and they are shown as given.
    postFromAnotherThread(watcher, makeEvent("class", "STATUS"));
    postFromAnotherThread(watcher, makeEvent("Class", "FactPass"));
    CEvent markup = makeEvent("Class", "Status");
    markup.SetValue("Text", "<b>A123</b>");
    postFromAnotherThread(watcher, markup);

    const QString shown = watcher.toPlainText();
    const QStringList lines = shown.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.first(), "class=STATUS");
    EXPECT_TRUE(lines.contains("Text=<b>A123</b>"));
    // The empty line is the separator between events.
    EXPECT_TRUE(lines.contains(""));
    EXPECT_FALSE(shown.contains("FactPass"));

    watcher.setFilters({"Text=.*A1", "Class=S"});
    watcher.clear();
    postFromAnotherThread(watcher, markup);
    // This event has no Text key, so it fails the first filter; only the markup event shows
    // Class=Status.
    postFromAnotherThread(watcher, makeEvent("Class", "Status"));
    EXPECT_EQ(watcher.toPlainText().count("Class=Status"), 1);
}

TEST(EventWatcher, CopiesStillTravellingWhenTheViewGoesAreFreed)
{
    auto watcher = std::make_unique<CEventWatcher>();
    CEvent event = makeEvent("Class", "Status");
    for (int i = 0; i < 10; ++i)
        watcher->slotEventPosted(&event);
    // Ten copies are still queued. Destroying the watcher frees them from its map, and Qt discards
    // the pending calls to it.
    watcher.reset();
    QCoreApplication::processEvents();
    // The caller's event was only copied, never taken.
    EXPECT_EQ(event.GetClass(), "Status");
}
