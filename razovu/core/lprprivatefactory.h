#pragma once

#include <memory>
#include <string>

#include "core/htmlreport.h"
#include "core/lprengines.h"
#include "core/lprglobalsettings.h"
#include "core/lprlocation.h"
#include "core/lprloggable.h"

namespace Kesto::razovu::service {

// Turns "global.conf" and a location into the engines of one frame processor. It lives only
// while a processor is created; the processor takes the engines and the HTML report over.
class CLprPrivateFactory : public CLprLoggable {
public:
    enum class DetectorKind { kFake, kVdFilter, kSimple };
    enum class RecognizerKind { kFake, kVdRecognition19, kVdRecognition29 };
    enum class CountryDetectorKind { kNull, kMarkov };

    // Reads directory + "global.conf" (the current folder without a directory), sets the sink's
    // enabled flag from "UseLogging" and opens the HTML report when "SaveHTML" is on.
    CLprPrivateFactory(CLprLogSink* sink, const std::string* directory);

    void SetLocation(int index);
    int GetLocation() const { return location_; }
    const CLprGlobalSettings& GetSettings() const { return *settings_; }
    // The folder given by the host, or null.
    const std::string* GetDirectory() const { return directory_; }

    DetectorKind ChooseDetector() const;
    RecognizerKind ChooseRecognizer() const;
    CountryDetectorKind ChooseCountryDetector() const;

    // Each returns a new engine for the current settings and location, or null when the library
    // has none of that kind.
    std::unique_ptr<ILprAutoRoi> CreateAutoRoi();
    std::unique_ptr<ILprDetector> CreateDetector();
    std::unique_ptr<ILprPreparator> CreatePreparator();
    std::unique_ptr<ILprRecognizer> CreateRecognition();
    std::unique_ptr<ILprSemantics> CreateSemantics();
    std::unique_ptr<ILprAnalytics> CreateAnalytics();
    std::unique_ptr<ILprCountryDetector> CreateCountryDetector();
    std::unique_ptr<ILprColorDetector> CreateColorDetector();

    // Hands the HTML report (null when none was opened) to its new owner; engines made before
    // and after keep pointing at it.
    std::unique_ptr<CHtmlReport> TakeReport() { return std::move(report_); }

private:
    std::unique_ptr<CLprGlobalSettings> settings_;
    int location_ = kLocationFake;
    const std::string* directory_;
    std::unique_ptr<CHtmlReport> report_;
};

// Name of a location in the log: "QST_EU ", "QST_RUS", "LPR_EU ", "LPR_UA ", "LPR_RU " for 0 to 4,
// "UNKNOWN" for any other index.
const char* LocationLogName(int index);

}  // namespace Kesto::razovu::service
