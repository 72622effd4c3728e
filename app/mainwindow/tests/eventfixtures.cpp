/*
 * Builds plate result events from a fixed set of default values, with each test's own values laid
 * over them, and gathers such events into lists. The CCountedEvent counter is defined here and
 * starts at zero.
 */
#include "eventfixtures.h"

std::atomic<int> CCountedEvent::alive{0};

std::unique_ptr<CEvent> MakePlateEvent(const EventValues& values)
{
    auto event = std::make_unique<CEvent>();
    const EventValues defaults = {{"Class", "Status"},    {"Type", "DARavedov.LPR"}, {"State", "Detected"},
                                  {"Text", "AB123CD"},    {"ZoneIndex", "0"},         {"CoordsX", "100"},
                                  {"CoordsY", "50"},      {"CoordsWidth", "240"},     {"CoordsHeight", "60"},
                                  {"PlateConfidence", "0.9"}};
    for (const auto& [key, value] : defaults)
        event->SetValue(key, value);
    // Applied after the defaults, so a key given by the test wins; for example, {"ZoneIndex", "4"}
    // replaces "0".
    for (const auto& [key, value] : values)
        event->SetValue(key, value);
    return event;
}

std::unique_ptr<CEventList> MakeEventList(std::initializer_list<EventValues> events)
{
    auto list = std::make_unique<CEventList>();
    // release() gives up the unique_ptr's hold, so the event is not freed when the temporary dies;
    // the list is left holding the pointer.
    for (const EventValues& values : events)
        list->Append(MakePlateEvent(values).release());
    return list;
}
