/*
 * Tracks cars from plate readings and turns them into Detected, Updated and Lost car events. Under
 * the main lock, getAnalyzedResults builds a candidate car from each reading and filters it by the
 * static plate models. It may pass the car to the self-learning models, then merges it into a
 * tracked car found by its text or reports it as new. Events go to the sink with the frame picture
 * attached only while they are posted, and the events created replace the readings in the caller's
 * list. Both a timer and the readings look for cars whose plate TTL has run out. The configuration
 * has its own lock, so direction queries never wait for readings.
 */
#include "marquellanalytics.h"

#include <QCoreApplication>

#include "clock.h"
#include "direction.h"
#include "event.h"
#include "eventlist.h"
#include "ieventssource.h"
#include "log.h"
#include "movementtypes.h"

using namespace Qt::StringLiterals;
using namespace Kesto::analytics;
using Kesto::log::kAnalytics;
using Kesto::log::kError;
using Kesto::log::kInfo;
using Kesto::log::kTrace;

namespace {

constexpr int kTimerIntervalMs = 500;
// However busy the recognition is, lost cars are looked for at least this often.
constexpr uint64_t kLostCheckMaxIntervalMs = 1000;
// Beyond this many cars the one seen longest ago is reported lost to make room.
constexpr size_t kMaxTrackedCars = 1000;
// An updated car goes out with a picture at most this often, unless something important changed.
constexpr uint64_t kPictureIntervalMs = 1000;
// Car-wash mode: plates closer than this (pixels, left and top edges) may differ more in their text.
constexpr int kCarWashNearPixels = 100;
constexpr char kPlateRulesFileName[] = "semantic.rules";

std::string timeText(uint64_t ms) { return ConvertTimestampMsToString(ms); }

}  // namespace

// A null clock falls back to the wall-clock timestamp function, and the first lost-car interval
// counts from construction.
CMarquellAnalytics::CMarquellAnalytics(CSettora* store, IEventsSource* sink, bool noDatabaseWrite, Clock clock,
                                       QString plateRulesFolder)
    : m_clock(clock ? std::move(clock) : Clock(GetCurrentTimestampMs)),
      m_plateRulesFolder(std::move(plateRulesFolder)),
      m_sink(sink),
      m_noDatabaseWrite(noDatabaseWrite)
{
    connect(&m_timer, &QTimer::timeout, this, &CMarquellAnalytics::slotOnTimerCheck);
    connect(this, &CMarquellAnalytics::OnUpdateCarFromEvent, this, &CMarquellAnalytics::slotOnUpdateCarFromEvent);
    m_lastLostCheckMs = m_clock();
    // The timer starts before loadConfig; its slot only tries the main lock, which loadConfig
    // holds while loading.
    m_timer.start(kTimerIntervalMs);
    loadConfig(store);
}

CMarquellAnalytics::~CMarquellAnalytics() { m_timer.stop(); }

void CMarquellAnalytics::getAnalyzedResults(CEventList* events, const char* jpeg, int jpegSize, int channel)
{
    // Held for the whole call, so the tracked cars and plate models deal with one batch at a time.
    QMutexLocker lock(&m_mainLock);
    const uint64_t now = m_clock();
    // The timer skips rounds while readings keep the lock busy; cars must still get lost in time.
    if (now - m_lastLostCheckMs >= kLostCheckMaxIntervalMs)
        checkLostCars(now);
    if (!events)
        return;
    // A null pointer or a non-positive size leaves the picture empty, and postWithPicture then
    // posts without an attachment.
    const Picture picture = jpeg && jpegSize > 0 ? Picture{jpeg, jpegSize} : Picture{};
    std::vector<std::unique_ptr<CEvent>> carEvents;
    for (int i = 0; i < events->Count(); ++i) {
        CEvent* reading = (*events)[i];
        // Test-mode readings and readings without symbols are dropped without tracking.
        if (!reading || reading->KeyExists(u"TestMode"_s) || reading->GetValue(u"SymbolsCount"_s).toInt() <= 0)
            continue;
        if (auto carEvent = analyzeReading(*reading, picture, channel, now))
            carEvents.push_back(std::move(carEvent));
    }
    // Every reading is consumed: merged, reported or dropped.
    events->Clear();
    // release hands each pointer to the list, so the unique_ptr no longer deletes it.
    for (auto& carEvent : carEvents)
        events->Append(carEvent.release());
}

std::unique_ptr<CEvent> CMarquellAnalytics::analyzeReading(CEvent& reading, const Picture& picture, int channel,
                                                           uint64_t now)
{
    // The channel passed in overwrites the reading's own ChannelIndex before the car is built from
    // it.
    reading.SetValue(u"ChannelIndex"_s, QString::number(channel));
    CTrackedCar car(&reading, m_config.ignoreConfidence);
    // Both times come from the analytics' clock, overriding anything the constructor took from the
    // reading.
    car.firstSeenMs = car.lastSeenMs = now;
    // The text as it came in, taken from the event before the plate models see the car;
    // updateTrackedCar compares against it.
    const QString arrivedText = reading.GetValue(u"Text"_s);
    // Readings whose text fails the static plate models produce nothing.
    if (!m_plateModels.fitsStaticModels(arrivedText))
        return {};
    if (m_plateModels.settings().useSelfLearning)
        m_plateModels.collectOrCorrect(car);
    if (CTrackedCar* stored = findTrackedCar(car))
        return updateTrackedCar(*stored, car, arrivedText, picture, now);
    return detectNewCar(car, picture, now);
}

CTrackedCar* CMarquellAnalytics::findTrackedCar(const CTrackedCar& reading)
{
    // An exact match on the map key, the car's text, costs one lookup; only a miss scans every
    // car.
    const auto byKey = m_trackedCars.find(reading.text);
    if (byKey != m_trackedCars.end())
        return &byKey->second;
    for (auto& [key, stored] : m_trackedCars) {
        // The scan goes in key order and the first match wins, even if a later car is closer.
        if (stored.runtimeId == reading.runtimeId || CompareVariableTexts(&stored, &reading, matchRulesFor(stored, reading)))
            return &stored;
    }
    return nullptr;
}

MatchRules CMarquellAnalytics::matchRulesFor(const CTrackedCar& stored, const CTrackedCar& reading) const
{
    MatchRules rules;
    rules.carWash = m_config.carWash;
    rules.heuristicCombining = m_config.heuristicCombining;
    if (m_config.carWash) {
        // Example: lefts 500 and 560 with tops 200 and 210 give a shift of 60, under 100, so the
        // looser limit of 5 applies.
        const int shift = std::max(std::abs(stored.referenceRect.left - reading.referenceRect.left),
                                   std::abs(stored.referenceRect.top - reading.referenceRect.top));
        rules.distanceLimit = shift < kCarWashNearPixels ? kCarWashNearDistanceLimit : kDistanceLimit;
    }
    return rules;
}

std::unique_ptr<CEvent> CMarquellAnalytics::detectNewCar(CTrackedCar& car, const Picture& picture, uint64_t now)
{
    // At the wash nothing goes out yet: the first event of the car must still come with its picture.
    car.lastPictureMs = m_config.carWash ? 0 : now;
    auto event = makeDetectedEvent(car, now);
    if (!event) {
        Log(kError, "getAnalyzedResults: Detect car: 0");
        return {};
    }
    // TakeNumberPicture is set only after posting, on the event given back to the caller.
    postWithPicture(*event, picture);
    event->SetValue(u"TakeNumberPicture"_s, "1");
    return event;
}

std::unique_ptr<CEvent> CMarquellAnalytics::updateTrackedCar(CTrackedCar& stored, CTrackedCar& reading,
                                                             const QString& arrivedText, const Picture& picture,
                                                             uint64_t now)
{
    Log(kAnalytics, "CMA:--- Car #%llu %s will be merged with %s", static_cast<unsigned long long>(stored.runtimeId),
        qUtf8Printable(stored.text), qUtf8Printable(reading.text));
    // Example: stored "A123BC" and arrived "A123BC77" make it longer, so a picture is due.
    const bool longer = stored.text.size() < arrivedText.size();
    // Example: a last picture at 10,000 ms and now 11,200 give 1200 > 1000, so one is due; a
    // lastPictureMs of 0 always makes one due.
    const bool pictureDue = reading.channel != stored.channel || reading.zone != stored.zone || longer ||
                            stored.lastPictureMs == 0 || now - stored.lastPictureMs > kPictureIntervalMs;
    // Copied before the merge changes stored.text, for the log below.
    const QString textBefore = stored.text;
    stored.shareReference(reading);
    auto event = UpdateCar(stored, reading);
    // At the wash, UpdateCar gives nothing until enough sightings, and then neither a picture nor
    // any flag is set.
    if (!event)
        return {};
    // When none of these holds, the event is not posted; it only goes back to the caller.
    if (arrivedText != stored.text || pictureDue || longer) {
        event->SetValue(u"isTextUpdated"_s, "1");
        const QString message = QStringLiteral("CMA Car #%1 %2 was updated to %3 by merging with %4")
                                    .arg(stored.runtimeId)
                                    .arg(textBefore, stored.text, arrivedText);
        Log(kTrace, "%s", qUtf8Printable(message));
        if (pictureDue || longer) {
            postWithPicture(*event, picture);
            stored.lastPictureMs = now;
        }
        stored.textUpdated = false;
        if (longer)
            event->SetValue(u"TakeNumberPicture"_s, "1");
    }
    return event;
}

void CMarquellAnalytics::postWithPicture(CEvent& event, const Picture& picture)
{
    // Without picture data the event is still posted, just without the binary keys.
    if (picture.data) {
        event.SetValue(u"BinaryDataCount"_s, "1");
        event.SetValue(u"BinaryData_1_Size"_s, QString::number(picture.size));
        event.Attachment().append(picture.data, picture.size);
    }
    postEvent(&event);
    // The picture and its keys are stripped after posting, so the event given back to the caller
    // never carries the frame.
    event.Attachment().clear();
    event.RemoveKey(u"BinaryDataCount"_s);
    event.RemoveKey(u"BinaryData_1_Size"_s);
}

void CMarquellAnalytics::postEvent(CEvent* event, int)
{
    if (m_sink && event)
        m_sink->PostEvent(event);
    else
        Log(kInfo, "EventSource or Event is NULL");
}

std::unique_ptr<CEvent> CMarquellAnalytics::UpdateCar(CTrackedCar& car, CTrackedCar& reading)
{
    Log(kTrace, "CMA: UpdateCar #%llu %s (%f:%f) with new %s (%f:%f)", static_cast<unsigned long long>(car.runtimeId),
        qUtf8Printable(car.text), car.meanConfidence(), car.sharpness, qUtf8Printable(reading.text),
        reading.meanConfidence(), reading.sharpness);
    CarMergeContext context;
    context.heuristicCombining = m_config.heuristicCombining;
    context.models = &m_plateModels;
    context.cameraAngle = m_config.cameraAngle(reading.channel);
    car.mergeWith(reading, context);
    reading.runtimeId = car.runtimeId;
    car.lastSeenMs = reading.lastSeenMs;

    std::unique_ptr<CEvent> event;
    // Example with carWashMinDetections 5: mergeCount 1 to 4 gives no event, 5 gives Detected, and
    // 6 onward gives Updated. Outside the wash every merge gives Updated.
    if (!m_config.carWash) {
        event = makeCarEvent(car, "Updated");
    } else if (car.mergeCount == m_config.carWashMinDetections) {
        // Enough sightings at the wash: the car is reported for the first time.
        event = makeCarEvent(car);
        event->SetValue(u"State"_s, "Detected");
    } else if (car.mergeCount > m_config.carWashMinDetections) {
        event = makeCarEvent(car, "Updated");
    }
    Log(kTrace, "CMA: UpdateCar #%llu %s (%f) was updated. First detected at %s, last at %s",
        static_cast<unsigned long long>(car.runtimeId), qUtf8Printable(car.text), car.meanConfidence(),
        timeText(car.firstSeenMs).c_str(), timeText(car.lastSeenMs).c_str());
    return event;
}

int CMarquellAnalytics::getFreePlacesCount(bool* noDatabaseWrite)
{
    // With database writes off the answer is 0 and the out flag is set; otherwise the flag is left
    // untouched.
    if (m_noDatabaseWrite) {
        if (noDatabaseWrite)
            *noDatabaseWrite = true;
        return 0;
    }
    // Free places have their own lock, so this never waits for readings.
    QMutexLocker lock(&m_placesLock);
    return m_freePlaces;
}

void CMarquellAnalytics::slotOnTimerCheck()
{
    // The GUI thread never waits for the readings; a busy round is caught up by the readings themselves.
    if (!m_mainLock.tryLock())
        return;
    checkLostCars(m_clock());
    m_mainLock.unlock();
}

void CMarquellAnalytics::checkLostCars(uint64_t now)
{
    for (auto it = m_trackedCars.begin(); it != m_trackedCars.end();) {
        CTrackedCar& car = it->second;
        // Example: a TTL of 5 s is 5000 ms; for a car last seen at 1000, it is lost at now 6001
        // but not at 6000.
        const uint64_t ttlMs = static_cast<uint64_t>(car.plateTtlSeconds) * 1000;
        // now > lastSeenMs keeps the unsigned difference from wrapping when a car was seen after
        // now.
        if (now > car.lastSeenMs && now - car.lastSeenMs > ttlMs) {
            reportLost(car, now);
            // erase returns the next iterator, so the loop neither skips nor revisits a car.
            it = m_trackedCars.erase(it);
        } else {
            ++it;
        }
    }
    m_plateModels.pruneIfDue();
    // Restarts the catch-up interval tested in getAnalyzedResults.
    m_lastLostCheckMs = now;
}

void CMarquellAnalytics::reportLost(CTrackedCar& car, uint64_t now)
{
    const auto id = static_cast<unsigned long long>(car.runtimeId);
    Log(kAnalytics, "CMA: #%llu %s was lost at %s. Car was detected first %s, last %s, TTL %d, diff %llu", id,
        qUtf8Printable(car.text), timeText(now).c_str(), timeText(car.firstSeenMs).c_str(),
        timeText(car.lastSeenMs).c_str(), car.plateTtlSeconds,
        static_cast<unsigned long long>((now - car.lastSeenMs) / 1000));
    // The Lost event is posted without a picture.
    if (auto event = makeCarEvent(car, "Lost"))
        postEvent(event.get());
    for (const CarChannelZone& entry : car.channelZoneHistory)
        Log(kAnalytics, "CMA: #%llu ch: %d, z:%d", id, entry.channel, entry.zone);
    // The channel and zone history is cleared after logging; the text variants are only logged.
    car.channelZoneHistory.clear();
    for (size_t n = 0; n < car.textVariants.size(); ++n) {
        const CarTextVariant& variant = car.textVariants[n];
        Log(kAnalytics, "CMA: #%llu: %zu, text:%s - raw:%s, detections:%llu", id, n, qUtf8Printable(variant.text),
            qUtf8Printable(variant.rawText), static_cast<unsigned long long>(variant.count));
    }
}

void CMarquellAnalytics::storeNewCar(const CTrackedCar& car, uint64_t now)
{
    // At 1000 cars, the one seen longest ago is found by a linear scan, reported lost and erased
    // before inserting.
    if (m_trackedCars.size() >= kMaxTrackedCars) {
        const auto oldest = std::min_element(m_trackedCars.begin(), m_trackedCars.end(), [](const auto& a, const auto& b) {
            return a.second.lastSeenMs < b.second.lastSeenMs;
        });
        Log(kError, "CMA: %zu cars tracked, #%llu %s is dropped", m_trackedCars.size(),
            static_cast<unsigned long long>(oldest->second.runtimeId), qUtf8Printable(oldest->second.text));
        reportLost(oldest->second, now);
        m_trackedCars.erase(oldest);
    }
    // A stored car with the same text is replaced without a Lost event.
    m_trackedCars.insert_or_assign(car.text, car);
}

int CMarquellAnalytics::trackedCarCount() const
{
    // Takes the main lock, so it waits for a batch in progress.
    QMutexLocker lock(&m_mainLock);
    return static_cast<int>(m_trackedCars.size());
}

int CMarquellAnalytics::zoneDirection(int zoneKey) const
{
    // Only the config lock is taken, so direction queries do not wait for readings.
    QMutexLocker lock(&m_configLock);
    return m_config.zoneDirection(zoneKey);
}

int CMarquellAnalytics::directionByMotion(int channel, int dx, int dy) const
{
    QMutexLocker lock(&m_configLock);
    return directionByCameraAngle(m_config.cameraAngle(channel), dx, dy);
}

void CMarquellAnalytics::loadConfig(CSettora* store)
{
    // Main lock first, then config lock, so both readings and direction queries see either the old
    // settings or the new ones.
    QMutexLocker mainLock(&m_mainLock);
    QMutexLocker configLock(&m_configLock);
    // Reset first, so a null store leaves the defaults, and the plate models still receive those
    // defaults.
    m_config.reset();
    if (store) {
        Log(kAnalytics, "CMA: load config analytics in CMarquellAnalytics");
        m_config.load(*store);
    } else {
        Log(kError, "Analytic: configuration is NULL.");
    }
    m_plateModels.setSettings(m_config.plateModels);
    if (m_config.plateModels.useStaticModels)
        m_plateModels.loadStaticModels(plateRulesFile(), m_config.plateRulesLocation);
    else
        m_plateModels.clearStaticModels();
}

QString CMarquellAnalytics::plateRulesFile() const
{
    // An empty folder means the application's own directory.
    const QString folder = m_plateRulesFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_plateRulesFolder;
    return folder + QLatin1Char('/') + QLatin1String(kPlateRulesFileName);
}
