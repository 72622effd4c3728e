// Car events of the analytics: each starts from the car's previous event, so keys the analytics do not
// manage (colour, detector times, country data) travel on unchanged.

#include "clock.h"
#include "event.h"
#include "log.h"
#include "marquellanalytics.h"
#include "movementtypes.h"

using namespace Qt::StringLiterals;
using namespace Kesto::analytics;

namespace {

// Up to six significant digits: 0.9 stays "0.9" and 0.123456789 becomes "0.123457".
QString number(double value) { return QString::number(value, 'g', 6); }

// Values above this are noise of the sharpness measure and are not reported.
constexpr double kMinReportedSharpness = 0.01;

}  // namespace

// Every key is copied from the car's last event, then the managed keys are overwritten. When the
// copied lowercase "text" value differs from the car's text, both updated flags are set. The
// updated flag stays set afterwards, while the text and channel flags are cleared once written, so
// each such change is marked in one event only. An empty state gives an empty State value.
std::unique_ptr<CEvent> CMarquellAnalytics::makeCarEvent(CTrackedCar& car, const QString& state)
{
    auto event = std::make_unique<CEvent>(car.lastEvent);
    if (event->GetValue(u"text"_s) != car.text)
        car.updated = car.textUpdated = true;

    event->SetValue(u"State"_s, state);
    event->SetValue(u"RuntimeID"_s, QString::number(car.runtimeId));
    event->SetValue(u"MovementType"_s, movementTypeText(car.movementType));
    event->SetValue(u"MovementTypePrevious"_s, movementTypeText(car.previousMovementType));
    event->SetValue(u"LastMovementDetector"_s, QString::number(car.lastMovementDetector));
    event->SetValue(u"LastMovementDetectorText"_s, movementDetectorText(car.lastMovementDetector));
    // Removing the key matters: the copied event may still carry "1" from an earlier change.
    if (car.updated)
        event->SetValue(u"IsUpdated"_s, "1");
    else
        event->RemoveKey(u"IsUpdated"_s);
    if (car.textUpdated)
        event->SetValue(u"IsTextUpdated"_s, "1");
    else
        event->RemoveKey(u"IsTextUpdated"_s);
    car.textUpdated = false;
    event->SetValue(u"Text"_s, car.text);
    event->SetValue(u"Class"_s, "Status");
    event->SetValue(u"Type"_s, "DARavedov.LPR");
    event->SetValue(u"ZoneIndex"_s, QString::number(car.zone));
    event->SetValue(u"ChannelIndex"_s, QString::number(car.channel));
    // Without a standard text, the standard keys stay as the earlier event had them.
    if (!car.plateStandardText.isEmpty()) {
        event->SetValue(u"PlateStandartTxt"_s, car.plateStandardText);
        event->SetValue(u"PlateStandart"_s, QString::number(car.plateStandard));
    }
    event->SetValue(u"PlateTTL"_s, QString::number(car.plateTtlSeconds));
    event->SetValue(u"KPP"_s, QString::number(car.checkPoint));
    event->SetValue(u"FrameTimeStampMs"_s, QString::number(car.lastSeenMs));
    event->SetValue(u"ProcessTimeMs"_s, QString::number(car.processTimeMs));
    event->SetValue(u"DetectedTimestampMS"_s, QString::number(car.firstSeenMs));
    event->SetValue(u"PlateConfidence"_s, number(car.meanConfidence()));
    if (!car.country.isEmpty())
        event->SetValue(u"PlateCountry"_s, car.country);
    // Coordinates come from the reference rectangle, not from the current one.
    event->SetValue(u"CoordsX"_s, QString::number(car.referenceRect.left));
    event->SetValue(u"CoordsY"_s, QString::number(car.referenceRect.top));
    event->SetValue(u"CoordsWidth"_s, QString::number(car.referenceRect.width()));
    event->SetValue(u"CoordsHeight"_s, QString::number(car.referenceRect.height()));
    event->SetValue(u"SymbolsCount"_s, QString::number(car.text.size()));
    event->SetValue(u"SymbolThreshold"_s, number(car.symbolThreshold));
    // At 0.01 or below nothing is written, and any value copied from the earlier event stays.
    if (car.sharpness > kMinReportedSharpness)
        event->SetValue(u"PlateSharpness"_s, number(car.sharpness));
    writeConfidences(*event, car);
    event->SetValue(u"RecognizeCounter"_s, QString::number(car.recognizeCounter));
    // Reference data is written only for a non-zero etalon id; otherwise the earlier values stay.
    if (car.reference.etalonId != 0) {
        event->SetValue(u"EtalonId"_s, QString::number(car.reference.etalonId));
        event->SetValue(u"Owner"_s, car.reference.owner);
        event->SetValue(u"PassMode"_s, QString::number(car.reference.passMode));
        event->SetValue(u"PassIntervalStart"_s, QString::number(car.reference.passIntervalStart));
        event->SetValue(u"PassIntervalEnd"_s, QString::number(car.reference.passIntervalEnd));
    }
    if (car.channelUpdated)
        event->SetValue(u"isChannelUpdated"_s, "1");
    else
        event->RemoveKey(u"isChannelUpdated"_s);
    car.channelUpdated = false;
    // Stored so that the next event of this car starts from this one.
    car.lastEvent = *event;
    return event;
}

// With confidences ignored, nothing is written and clearing starts at the text length. Otherwise
// one key is written per stored confidence, plus the sum. Example: the earlier event had
// SymbolConfidence_0 to _8 and the car now holds 7 confidences, so _7 and _8 are removed and the
// loop stops at the missing _9; it stops at the first missing index.
void CMarquellAnalytics::writeConfidences(CEvent& event, const CTrackedCar& car) const
{
    qsizetype written = car.text.size();
    if (!m_config.ignoreConfidence) {
        written = static_cast<qsizetype>(car.symbolConfidences.size());
        for (qsizetype i = 0; i < written; ++i)
            event.SetValue(QStringLiteral("SymbolConfidence_%1").arg(i), number(car.symbolConfidences[size_t(i)]));
        event.SetValue(u"SumConfidence"_s, number(car.sumConfidence()));
    }
    // A shorter text than an earlier one leaves confidences of symbols that are no longer there.
    for (qsizetype i = written;; ++i) {
        const QString key = QStringLiteral("SymbolConfidence_%1").arg(i);
        if (!event.KeyExists(key))
            break;
        event.RemoveKey(key);
    }
}

// A car without a runtime id takes the next one. A car that has one raises the counter to it, so
// later new ids are above it: counter 5 and car id 9 make the counter 9 and the next new car 10.
// Detected is set after makeCarEvent, so the car's kept last event has an empty State. At the wash
// the car is still stored, but nothing is returned.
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
    event->SetValue(u"State"_s, "Detected");
    Log(Kesto::log::kAnalytics, "CMA:--- car #%llu %s ( %8.6f ) was detected at %s.",
        static_cast<unsigned long long>(car.runtimeId), qUtf8Printable(car.text), car.meanConfidence(),
        ConvertTimestampMsToString(car.firstSeenMs).c_str());
    // At the wash a car is reported only once it was seen often enough.
    if (m_config.carWash)
        return {};
    return event;
}
