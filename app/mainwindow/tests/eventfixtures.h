#pragma once
// Result events as the recognition service builds them, for the main window's tests.

#include <QString>

#include <atomic>
#include <map>
#include <memory>

#include "event.h"
#include "eventlist.h"

// Counts the events alive, so a test sees every record freed exactly once.
class CCountedEvent : public CEvent {
public:
    CCountedEvent() { ++alive; }
    ~CCountedEvent() override { --alive; }
    static std::atomic<int> alive;
};

using EventValues = std::map<QString, QString>;

// A plate event: "Detected" in zone 0 with a text and a rectangle, overridden by values.
std::unique_ptr<CEvent> MakePlateEvent(const EventValues& values = {});
// A list holding one event per entry.
std::unique_ptr<CEventList> MakeEventList(std::initializer_list<EventValues> events);
