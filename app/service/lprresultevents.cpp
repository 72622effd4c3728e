/*
 * Converts the plate results of one recognised frame into "DARavedov.LPR" key/value events. Every
 * event gets the common keys: channel, zone, plate box, frame stamp, processing time and TTL. A
 * test frame stops there and is marked with "TestMode". Any other frame also gets the reading
 * keys: texts, country, colour, quality figures, stage timings and per-symbol confidences. Numbers
 * are formatted through QString so the text does not depend on the process locale.
 */
#include "lprresultevents.h"

#include "log.h"

using Kesto::razovu::CLprPlateResult;

namespace {

// printf's %g with 6 significant digits, independent of the process locale.
QString real(double value) { return QString::number(value, 'g', 6); }
// Each byte becomes one character, without UTF-8 decoding, and the length comes from size(), so
// embedded zero bytes are kept.
QString bytes(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

void setCommonKeys(CEvent& event, const CLprPlateResult& plate, int port, int processTimeMs)
{
    event.SetValue("Class", "Status");
    event.SetValue("Type", "DARavedov.LPR");
    event.SetValue("State", "Detected");
    event.SetValue("ChannelIndex", QString::number(port));
    event.SetValue("ZoneIndex", QString::number(plate.zone.zoneId));
    event.SetValue("CoordsX", QString::number(plate.cutRect.left));
    event.SetValue("CoordsY", QString::number(plate.cutRect.top));
    // Width and height count both edges of the inclusive box (left 100, right 199 gives 100) and
    // are computed in 64 bits so extreme coordinates cannot overflow int.
    event.SetValue("CoordsWidth", QString::number(int64_t{plate.cutRect.right} - plate.cutRect.left + 1));
    event.SetValue("CoordsHeight", QString::number(int64_t{plate.cutRect.bottom} - plate.cutRect.top + 1));
    event.SetValue("FrameTimeStampMs", QString::number(plate.frameTimestampMs));
    event.SetValue("ProcessTimeMs", QString::number(processTimeMs));
    event.SetValue("PlateTTL", QString::number(plate.zone.plateTtl));
}

void setReadingKeys(CEvent& event, const CLprPlateResult& plate)
{
    event.SetValue("Text", bytes(plate.text));
    event.SetValue("PlateRawText", bytes(plate.rawText));
    // An empty country or the "XX" value leaves the PlateCountry key out entirely rather than
    // setting it blank.
    if (!plate.countries.empty() && plate.countries != "XX")
        event.SetValue("PlateCountry", bytes(plate.countries));
    event.SetValue("PlateStandart", bytes(plate.standard));
    event.SetValue("PlateColor", QString::number(plate.color));
    event.SetValue("PlateColorConfidence", real(plate.colorConfidence));
    event.SetValue("PlateSharpness", real(plate.sharpness));
    event.SetValue("PlateContrast", real(plate.contrast));
    event.SetValue("DetectTimeMs", QString::number(plate.detectTimeMs));
    event.SetValue("PrepareTimeMs", QString::number(plate.prepareTimeMs));
    event.SetValue("RecognTimeMs", QString::number(plate.recognitionTimeMs));
    event.SetValue("AutoroiTimeMs", QString::number(plate.autoRoiTimeMs));
    // Always "Undefined" at this stage; nothing in these events carries a decided direction.
    event.SetValue("MovementType", "Undefined");
    event.SetValue("SymbolsCount", QString::number(plate.symbols.size()));
    for (size_t i = 0; i < plate.symbols.size(); ++i)
        event.SetValue(QStringLiteral("SymbolConfidence_%1").arg(i), real(plate.symbols[i].confidence));
    event.SetValue("PlateConfidence", real(plate.detectionWeight));
    event.SetValue("PlateAvgConfidence", real(plate.GetAverageConfidence()));
    event.SetValue("isAlive", "1");
}

}  // namespace

CEvent* BuildResultEvent(const CLprPlateResult& plate, int port, int processTimeMs, bool testFrame)
{
    // Logged before the test-frame check, so test frames appear in the log too.
    Log(Kesto::log::kRecognition, "CATCHED: %s:%s", plate.text.c_str(), plate.countries.c_str());
    auto* event = new CEvent;
    setCommonKeys(*event, plate, port, processTimeMs);
    if (testFrame) {
        event->SetValue("TestMode", "1");
        return event;
    }
    Log(Kesto::log::kRecognition, "ResultsLprThread %d:%s, %d, %d, %d", static_cast<int>(plate.text.size()),
        plate.text.c_str(), static_cast<int>(plate.rawText.size()), static_cast<int>(plate.countries.size()),
        static_cast<int>(plate.standard.size()));
    setReadingKeys(*event, plate);
    return event;
}

CEventList* BuildResultEventList(const Kesto::razovu::CLprResultList& plates, int port, int processTimeMs,
                                 bool testFrame)
{
    auto* list = new CEventList;
    for (const CLprPlateResult& plate : plates)
        list->Append(BuildResultEvent(plate, port, processTimeMs, testFrame));
    return list;
}
