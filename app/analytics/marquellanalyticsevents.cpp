// Car events of the analytics: each starts from the car's previous event, so keys the analytics do not
// manage (colour, detector times, country data) travel on unchanged.

#include "clock.h"
#include "event.h"
#include "log.h"
#include "marquellanalytics.h"
#include "movementtypes.h"

using namespace Kesto::analytics;

namespace {

QString number(double value) { return QString::number(value, 'g', 6); }

// Values above this are noise of the sharpness measure and are not reported.
constexpr double kMinReportedSharpness = 0.01;

}  // namespace

std::unique_ptr<CEvent> CMarquellAnalytics::makeCarEvent(CTrackedCar& car, const QString& state)
{
    auto event = std::make_unique<CEvent>(car.lastEvent);
    if (event->GetValue("text") != car.text)
        car.updated = car.textUpdated = true;

    event->SetValue("State", state);
    event->SetValue("RuntimeID", QString::number(car.runtimeId));
    event->SetValue("MovementType", movementTypeText(car.movementType));
    event->SetValue("MovementTypePrevious", movementTypeText(car.previousMovementType));
    event->SetValue("LastMovementDetector", QString::number(car.lastMovementDetector));
    event->SetValue("LastMovementDetectorText", movementDetectorText(car.lastMovementDetector));
    if (car.updated)
        event->SetValue("IsUpdated", "1");
    else
        event->RemoveKey("IsUpdated");
    if (car.textUpdated)
        event->SetValue("IsTextUpdated", "1");
    else
        event->RemoveKey("IsTextUpdated");
    car.textUpdated = false;
    event->SetValue("Text", car.text);
    event->SetValue("Class", "Status");
    event->SetValue("Type", "DARavedov.LPR");
    event->SetValue("ZoneIndex", QString::number(car.zone));
    event->SetValue("ChannelIndex", QString::number(car.channel));
    if (!car.plateStandardText.isEmpty()) {
        event->SetValue("PlateStandartTxt", car.plateStandardText);
        event->SetValue("PlateStandart", QString::number(car.plateStandard));
    }
    event->SetValue("PlateTTL", QString::number(car.plateTtlSeconds));
    event->SetValue("KPP", QString::number(car.checkPoint));
    event->SetValue("FrameTimeStampMs", QString::number(car.lastSeenMs));
    event->SetValue("ProcessTimeMs", QString::number(car.processTimeMs));
    event->SetValue("DetectedTimestampMS", QString::number(car.firstSeenMs));
    event->SetValue("PlateConfidence", number(car.meanConfidence()));
    if (!car.country.isEmpty())
        event->SetValue("PlateCountry", car.country);
    event->SetValue("CoordsX", QString::number(car.referenceRect.left));
    event->SetValue("CoordsY", QString::number(car.referenceRect.top));
    event->SetValue("CoordsWidth", QString::number(car.referenceRect.width()));
    event->SetValue("CoordsHeight", QString::number(car.referenceRect.height()));
    event->SetValue("SymbolsCount", QString::number(car.text.size()));
    event->SetValue("SymbolThreshold", number(car.symbolThreshold));
    if (car.sharpness > kMinReportedSharpness)
        event->SetValue("PlateSharpness", number(car.sharpness));
    writeConfidences(*event, car);
    event->SetValue("RecognizeCounter", QString::number(car.recognizeCounter));
    if (car.channelUpdated)
        event->SetValue("isChannelUpdated", "1");
    else
        event->RemoveKey("isChannelUpdated");
    car.channelUpdated = false;
    car.lastEvent = *event;
    return event;
}

void CMarquellAnalytics::writeConfidences(CEvent& event, const CTrackedCar& car) const
{
    qsizetype written = car.text.size();
    if (!m_config.ignoreConfidence) {
        written = static_cast<qsizetype>(car.symbolConfidences.size());
        for (qsizetype i = 0; i < written; ++i)
            event.SetValue(QStringLiteral("SymbolConfidence_%1").arg(i), number(car.symbolConfidences[size_t(i)]));
        event.SetValue("SumConfidence", number(car.sumConfidence()));
    }
    // A shorter text than an earlier one leaves confidences of symbols that are no longer there.
    for (qsizetype i = written;; ++i) {
        const QString key = QStringLiteral("SymbolConfidence_%1").arg(i);
        if (!event.KeyExists(key))
            break;
        event.RemoveKey(key);
    }
}

std::unique_ptr<CEvent> CMarquellAnalytics::makeDetectedEvent(CTrackedCar& car, uint64_t now)
{
    if (car.runtimeId == 0)
        car.runtimeId = ++m_highestRuntimeId;
    else
        m_highestRuntimeId = std::max(m_highestRuntimeId, car.runtimeId);
    car.textUpdated = car.channelUpdated = false;
    car.checkPoint = m_config.zoneBarrier(CAnalyticsConfig::zoneKey(car.channel, car.zone));
    car.lastSeenMs = now;
    car.appendTrackPoint(car.currentRect, 0);
    auto event = makeCarEvent(car);
    storeNewCar(car, now);
    event->SetValue("State", "Detected");
    Log(Kesto::log::kAnalytics, "CMA:--- car #%llu %s ( %8.6f ) was detected at %s.",
        static_cast<unsigned long long>(car.runtimeId), qUtf8Printable(car.text), car.meanConfidence(),
        ConvertTimestampMsToString(car.firstSeenMs).c_str());
    // At the wash a car is reported only once it was seen often enough.
    if (m_config.carWash)
        return {};
    return event;
}
