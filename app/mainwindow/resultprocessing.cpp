/*
 * Turns one recognition result into what the views and clients receive. process converts the frame
 * from I420 to RGB once. It may encode that picture as JPEG for connected event clients and passes
 * the events to the analytics, which work on the list in place; the free-place count is published
 * only when it changes. Unless the service is gone, the test box is in use or runtime results are
 * disabled, each qualifying event becomes a CLprEvent. Such an event may get a plate crop and
 * frame copy; the record goes to history and a copy without pictures goes to the live panel.
 */
#include "resultprocessing.h"

#include <chrono>

#include "eventlist.h"
#include "eventnumbers.h"
#include "ieventssource.h"
#include "imageconvert.h"
#include "log.h"
#include "lprevent.h"
#include "lprframe.h"
#include "marquellanalytics.h"
#include "platepicture.h"
#include "tarncallbackqueue.h"

using Kesto::log::kError;
using Kesto::log::kLifeCycle;
using Kesto::log::kRecognition;
using Kesto::log::kTrace;

namespace {

// Zone indexes from 0 to kZoneCount - 1 qualify for the views; an index of 4 or more drops the
// event in qualifiesForViews.
constexpr unsigned kZoneCount = 4;
// Passed to ReadFloatOr as the fallback plate confidence for an event without a usable
// PlateConfidence value.
constexpr float kUnknownConfidence = 0.7f;
// The RGB buffer holds three bytes per pixel, so a 1920x1080 frame takes 1920 * 1080 * 3 =
// 6,220,800 bytes.
constexpr int kBytesPerPixel = 3;
// The line the JPEG failure has always been reported with; log readers search for it.
constexpr int kJpegFailureLine = 4589;

// Measures milliseconds from its construction; process makes a fresh one for each timed step, so
// the logged times do not overlap.
class Stopwatch {
public:
    double elapsedMs() const
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// The comparison ignores case, so "updated" and "DETECTED" also count as car states; any other
// state, the empty one included, does not.
bool isCarState(const QString& state)
{
    return state.compare("Updated", Qt::CaseInsensitive) == 0 || state.compare("Detected", Qt::CaseInsensitive) == 0;
}

const char* yesNo(bool value) { return value ? "YES" : "NO"; }

}  // namespace

// Only these four exact texts map to a movement; "in", "Tryin" or an empty text all fall through
// to kMovementUnknown.
int parseMovementType(const QString& text)
{
    if (text == "IN")
        return CLprEvent::kMovementEnter;
    if (text == "OUT")
        return CLprEvent::kMovementExit;
    if (text == "TryIN")
        return CLprEvent::kMovementAttemptEnter;
    if (text == "TryOUT")
        return CLprEvent::kMovementAttemptExit;
    return CLprEvent::kMovementUnknown;
}

// All three tests must hold: a car state, a non-empty text and a zone below kZoneCount. State
// "Detected", Text "A123" with ZoneIndex 4 fails on the zone alone.
bool qualifiesForViews(const CEvent& event)
{
    return isCarState(event.GetValue("State")) && !event.GetValue("Text").isEmpty() &&
           ReadUnsigned(event, "ZoneIndex") < kZoneCount;
}

// Copies the event's keyed values into a new record that the caller then owns; handOver passes it
// on to the receivers. The channel is always 0 here, and the picture fields are left for
// attachPictures.
CLprEvent* BuildLprEvent(const CEvent& event)
{
    CLprEvent* record = CLprEvent::Create();
    record->channelIndex = 0;
    record->updated = event.GetValue("State").compare("Updated", Qt::CaseInsensitive) == 0;
    record->plateConfidence = ReadFloatOr(event, "PlateConfidence", kUnknownConfidence);
    record->zoneIndex = ReadInt(event, "ZoneIndex");
    record->runtimeId = ReadUnsigned64(event, "RuntimeID");
    record->frameTimestampMs = ReadUnsigned64(event, "FrameTimeStampMs");
    // IsChannelUpdated here and isTextUpdated below are read from the presence of the key, not its
    // value, so a key holding any value counts as set.
    record->channelUpdated = event.KeyExists("IsChannelUpdated");
    record->plateText = event.GetValue("Text");
    record->processingTimeMs = float(ReadUnsigned(event, "ProcessTimeMs"));
    record->movementType = parseMovementType(event.GetValue("MovementType"));
    record->previousMovementType = parseMovementType(event.GetValue("MovementTypePrevious"));
    record->referenceId = ReadInt(event, "EtalonId");
    record->owner = event.GetValue("Owner");
    record->passMode = int(ReadUnsigned(event, "PassMode"));
    record->passIntervalStart = ReadUnsigned64(event, "PassIntervalStart");
    record->passIntervalEnd = ReadUnsigned64(event, "PassIntervalEnd");
    record->plateStandard = int(ReadUnsigned(event, "PlateStandart"));
    record->checkPoint = int(ReadUnsigned(event, "KPP"));
    record->lastMovementDetector = int(ReadUnsigned(event, "LastMovementDetector"));
    record->left = int(ReadUnsigned(event, "CoordsX"));
    record->top = int(ReadUnsigned(event, "CoordsY"));
    record->plateWidth = float(ReadUnsigned(event, "CoordsWidth"));
    record->plateHeight = float(ReadUnsigned(event, "CoordsHeight"));
    // Right and bottom are origin plus size, summed as float and truncated back to int: CoordsX
    // 100 with CoordsWidth 120 gives right 220.
    record->right = int(float(record->left) + record->plateWidth);
    record->bottom = int(float(record->top) + record->plateHeight);
    record->textUpdated = event.KeyExists("isTextUpdated");
    record->averageConfidence = ReadDouble(event, "PlateAvgConfidence");
    record->sharpness = ReadDouble(event, "PlateSharpness");
    record->plateCountry = event.GetValue("PlateCountry");
    record->recognitionCounter = int(ReadUnsigned(event, "RecognizeCounter"));
    // A zero processing time is traced with both the raw text and what ReadUnsigned made of it, so
    // the two can be compared.
    if (record->processingTimeMs == 0.0f)
        Log(kTrace, "lprEvent->processTimeMS == 0, %s, %d", qUtf8Printable(event.GetValue("ProcessTimeMs")),
            int(ReadUnsigned(event, "ProcessTimeMs")));
    return record;
}

CResultProcessing::CResultProcessing(IResultReceivers& receivers, const ResultProcessingConfig& config,
                                     CMarquellAnalytics* analytics, IEventsSource* eventSink)
    : m_receivers(receivers), m_config(config), m_analytics(analytics), m_eventSink(eventSink)
{
}

// The RGB picture is made once and shared by the JPEG encoding and every event's pictures. Width
// and height are 0 when conversion failed, so later steps see an empty picture. Analytics run even
// when the service is gone, but events reach the views only while it runs.
void CResultProcessing::process(CEventList& events, const LprFrame* frame, bool tarnTestMode, bool serviceRunning)
{
    Stopwatch conversion;
    const std::vector<uint8_t> rgb = convertToRgb(frame);
    const int width = rgb.empty() ? 0 : frame->width;
    const int height = rgb.empty() ? 0 : frame->height;
    Log(kRecognition, "------------------------ convert image: %9.4f ms", conversion.elapsedMs());

    Stopwatch analytics;
    // Analytics need an instance, no test mode and no disableAnalytic; the JPEG is encoded only
    // inside this call, so it is never made when analytics are skipped.
    if (m_analytics && !tarnTestMode && !m_config.disableAnalytic)
        runAnalytics(events, encodeJpegForClients(rgb, width, height));
    Log(kRecognition, "------------------------ Analytic process: %9.4f ms", analytics.elapsedMs());

    if (!serviceRunning) {
        Log(kLifeCycle, "tarnDataUpdate: ! staticFlagTarnUse 1");
        return;
    }
    // The count is read after the analytics, which may have left the list empty.
    if (events.Count() == 0 || tarnTestMode)
        return;
    Log(kLifeCycle, "tarnDataUpdate: disableRuntimeResults: %s", yesNo(m_config.disableRuntimeResults));
    if (m_config.disableRuntimeResults)
        return;
    for (int index = 0; index < events.Count(); ++index) {
        // Null entries in the list are skipped without a log line.
        if (const CEvent* event = events[index]) {
            Stopwatch one;
            handOver(*event, rgb, width, height);
            Log(kRecognition, "------------------------ One event: %9.4f ms", one.elapsedMs());
        }
    }
}

// An empty vector stands for no picture: it comes back for a missing or invalid frame and for a
// failed conversion.
std::vector<uint8_t> CResultProcessing::convertToRgb(const LprFrame* frame) const
{
    if (!frame || !isFrameValid(*frame))
        return {};
    // The product is formed in size_t, so width * height * 3 is computed outside int.
    std::vector<uint8_t> rgb(size_t(frame->width) * size_t(frame->height) * kBytesPerPixel);
    if (!ConvertI420ToRgb(frame->data.get(), size_t(frame->size), frame->width, frame->height, rgb.data()))
        return {};
    return rgb;
}

// Encodes only when there is a picture, screenshots are to be attached, a sink exists and at least
// one client is connected. Every other case, and a failed encoding, gives an empty array, which
// runAnalytics passes on as a null pointer.
QByteArray CResultProcessing::encodeJpegForClients(const std::vector<uint8_t>& rgb, int width, int height) const
{
    if (rgb.empty() || !m_config.attachScreenshotsToEvents || !m_eventSink || m_eventSink->GetClientsCount() < 1)
        return {};
    std::vector<uint8_t> jpeg;
    if (!EncodeRgbToJpeg(rgb.data(), width, height, m_config.attachedScreenshotsQuality, jpeg)) {
        Log(kError, "tarnDataUpdate: Failed convert RGB data to JPG at line %d", kJpegFailureLine);
        return {};
    }
    Log(kLifeCycle, "tarnDataUpdate: Sucessfully converted RGB data to JPG: %d", int(jpeg.size()));
    return QByteArray(reinterpret_cast<const char*>(jpeg.data()), qsizetype(jpeg.size()));
}

// The event count is logged before and after because the analytics get a non-const pointer to the
// list; the JPEG bytes live in the caller's array for the whole call.
void CResultProcessing::runAnalytics(CEventList& events, const QByteArray& jpeg)
{
    Log(kLifeCycle, "tarnDataUpdate: Before analytic: count %d, playerPortIdx %d, videoOutputs_.size() %d",
        events.Count(), 0, 1);
    m_analytics->getAnalyzedResults(&events, jpeg.isEmpty() ? nullptr : jpeg.constData(), int(jpeg.size()), 0);
    Log(kLifeCycle, "tarnDataUpdate: After analytic: count %d", events.Count());
    // Free places are queried only when events remain and database writing is enabled.
    if (events.Count() > 0 && !m_config.disableWriteDatabase)
        publishFreePlaces();
}

// A failed query or a negative count becomes 0, and only a change is published. With
// m_lastFreePlaces starting at 0, a first count of 0 is never sent, a first count of 5 is sent,
// and a second 5 is not.
void CResultProcessing::publishFreePlaces()
{
    bool ok = true;
    int freePlaces = m_analytics->getFreePlacesCount(&ok);
    if (!ok || freePlaces < 0)
        freePlaces = 0;
    if (freePlaces == m_lastFreePlaces)
        return;
    m_lastFreePlaces = freePlaces;
    m_receivers.publishFreePlaces(freePlaces);
}

// The record with its pictures goes to history first, then a copy without them goes to the live
// panel; both pointers pass to the receivers.
void CResultProcessing::handOver(const CEvent& event, const std::vector<uint8_t>& rgb, int width, int height)
{
    const bool qualifies = qualifiesForViews(event);
    Log(kTrace, "tarnDataUpdate: ID: %s, State: %s, %s, isTU: %s, isChChg: %d, Process: %s",
        qUtf8Printable(event.GetValue("RuntimeID")), qUtf8Printable(event.GetValue("State")),
        qUtf8Printable(event.GetValue("Text")), qUtf8Printable(event.GetValue("isTextUpdated")),
        event.KeyExists("IsChannelUpdated") ? 1 : 0, yesNo(qualifies));
    if (!qualifies)
        return;
    CLprEvent* record = BuildLprEvent(event);
    // Pictures are attached only when the event asks with TakeNumberPicture equal to 1 and the
    // frame converted.
    if (ReadUnsigned(event, "TakeNumberPicture") == 1 && !rgb.empty())
        attachPictures(event, *record, rgb, width, height);
    Log(kTrace, "tarnDataUpdate: %s - %s - %s", qUtf8Printable(record->plateText),
        qUtf8Printable(event.GetValue("MovementType")), qUtf8Printable(event.GetValue("State")));
    // The copy is made after attachPictures so it shares every other field, then its two picture
    // buffers are emptied.
    CLprEvent* live = CLprEvent::CreateCopy(record);
    live->frameRgb.clear();
    live->plateBmp.clear();
    m_receivers.takeHistoryEvent(record);
    m_receivers.takeLiveEvent(live);
}

// The frame size is stored before the crop is computed, so a record whose crop fails keeps the
// size but has neither picture. The plate BMP is kept even with disableScreenshots, which leaves
// out only the full frame. The outline is drawn into the record's own copy, so the shared rgb
// buffer stays unchanged for the following events.
void CResultProcessing::attachPictures(const CEvent& event, CLprEvent& record, const std::vector<uint8_t>& rgb,
                                       int width, int height) const
{
    record.frameWidth = width;
    record.frameHeight = height;
    const std::optional<PlateCrop> crop = ComputePlateCrop(ReadPlateRectangle(event), width, height);
    if (!crop)
        return;
    record.plateBmp = EncodePlateCropBmp(rgb.data(), width, *crop);
    if (m_config.disableScreenshots)
        return;
    record.frameRgb = QByteArray(reinterpret_cast<const char*>(rgb.data()), qsizetype(rgb.size()));
    if (!m_config.disableScreenshotNumberOutline)
        OutlinePlateCrop(reinterpret_cast<uint8_t*>(record.frameRgb.data()), width, height, *crop);
}
