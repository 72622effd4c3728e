#pragma once
// What becomes of one recognised frame in a live run: the frame as RGB (and JPEG for TCP clients
// that want pictures), the car tracking of the analytics, the number of free places, and one
// CLprEvent for every detected or updated car, for the history (with the pictures) and the live
// panel (without them). Runs on the main window's callback thread, one result at a time.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class CEvent;
class CEventList;
class CLprEvent;
class CMarquellAnalytics;
class IEventsSource;
struct LprFrame;

// Where the records and numbers go; each receiver takes ownership of what it is handed.
class IResultReceivers {
public:
    virtual ~IResultReceivers() = default;
    virtual void takeHistoryEvent(CLprEvent* event) = 0;
    virtual void takeLiveEvent(CLprEvent* event) = 0;
    virtual void publishFreePlaces(int freePlaces) = 0;
};

struct ResultProcessingConfig {
    bool disableAnalytic = false;
    bool disableRuntimeResults = false;
    bool disableWriteDatabase = false;
    bool disableScreenshots = false;
    bool disableScreenshotNumberOutline = false;
    bool attachScreenshotsToEvents = false;
    int attachedScreenshotsQuality = 50;
};

// "IN" 1, "OUT" 2, "TryIN" 3, "TryOUT" 4 (exact case), anything else 0.
int parseMovementType(const QString& text);
// A "Detected" or "Updated" car with a text in zone 0..3.
bool qualifiesForViews(const CEvent& event);
// The record of one car event, without pictures.
CLprEvent* BuildLprEvent(const CEvent& event);

class CResultProcessing {
public:
    // The analytics and the event sink may be null; neither is owned.
    CResultProcessing(IResultReceivers& receivers, const ResultProcessingConfig& config, CMarquellAnalytics* analytics,
                      IEventsSource* eventSink);

    // tarnTestMode: the channel page's recognition test box (no analytics, no views). serviceRunning:
    // whether the recognition service still exists; without it nothing reaches the views.
    void process(CEventList& events, const LprFrame* frame, bool tarnTestMode, bool serviceRunning);

private:
    std::vector<uint8_t> convertToRgb(const LprFrame* frame) const;
    QByteArray encodeJpegForClients(const std::vector<uint8_t>& rgb, int width, int height) const;
    void runAnalytics(CEventList& events, const QByteArray& jpeg);
    void publishFreePlaces();
    void handOver(const CEvent& event, const std::vector<uint8_t>& rgb, int width, int height);
    void attachPictures(const CEvent& event, CLprEvent& record, const std::vector<uint8_t>& rgb, int width,
                        int height) const;

    IResultReceivers& m_receivers;
    const ResultProcessingConfig m_config;
    CMarquellAnalytics* const m_analytics;
    IEventsSource* const m_eventSink;
    int m_lastFreePlaces = 0;
};
