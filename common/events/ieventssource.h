#pragma once
// The sink through which producers (analytics, LAN controller driver, main window) hand on events.

class CEvent;

class IEventsSource {
public:
    virtual ~IEventsSource() = default;
    // The sink copies the event; the caller keeps ownership of its own.
    virtual bool PostEvent(CEvent* event);
    virtual int GetClientsCount() { return 0; }
    virtual void Clear();
    virtual void processEvents(bool enable);
};
