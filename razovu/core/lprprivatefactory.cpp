#include "core/lprprivatefactory.h"

#include "core/lprtime.h"
#include "detect/fakedetector.h"
#include "read/fakerecognition.h"

namespace Kesto::razovu::service {

namespace {

constexpr const char* kLocationNames[] = {"QST_EU ", "QST_RUS", "LPR_EU ", "LPR_UA ", "LPR_RU "};
constexpr int kNamedLocations = static_cast<int>(sizeof(kLocationNames) / sizeof(kLocationNames[0]));

std::string SettingsPath(const std::string* directory) {
    return (directory != nullptr ? *directory : std::string()) + CLprGlobalSettings::kFileName;
}

}  // namespace

const char* LocationLogName(int index) {
    return index >= 0 && index < kNamedLocations ? kLocationNames[index] : "UNKNOWN";
}

CLprPrivateFactory::CLprPrivateFactory(CLprLogSink* sink, const std::string* directory)
    : CLprLoggable(sink),
      settings_(std::make_unique<CLprGlobalSettings>(SettingsPath(directory), sink)),
      directory_(directory) {
    if (sink != nullptr) {
        sink->SetEnabled(settings_->useLogging);
    }
    if (settings_->saveHtml) {
        // A file name of the moment that every file system accepts.
        report_ = std::make_unique<CHtmlReport>(settings_->saveHtmlPath, TimeMsToFileName(GetWallTimeMs()) + ".html");
        SetReport(report_.get());
    }
}

void CLprPrivateFactory::SetLocation(int index) {
    location_ = index;
    LogMessage(kLevelConfig, kModuleCommon, "%s - Location %s %d",
               "Kesto::razovu::service::CLprPrivateFactory::SetLocation", LocationLogName(index), index);
}

CLprPrivateFactory::DetectorKind CLprPrivateFactory::ChooseDetector() const {
    if (location_ == kLocationFake) {
        return DetectorKind::kFake;
    }
    return settings_->doVdFilter ? DetectorKind::kVdFilter : DetectorKind::kSimple;
}

CLprPrivateFactory::RecognizerKind CLprPrivateFactory::ChooseRecognizer() const {
    if (location_ == kLocationFake) {
        return RecognizerKind::kFake;
    }
    return settings_->doVdRecognition19 ? RecognizerKind::kVdRecognition19 : RecognizerKind::kVdRecognition29;
}

CLprPrivateFactory::CountryDetectorKind CLprPrivateFactory::ChooseCountryDetector() const {
    return settings_->countryDetectorTrainingEnabled ? CountryDetectorKind::kNull : CountryDetectorKind::kMarkov;
}

std::unique_ptr<ILprAutoRoi> CLprPrivateFactory::CreateAutoRoi() {
    return nullptr;
}

std::unique_ptr<ILprDetector> CLprPrivateFactory::CreateDetector() {
    switch (ChooseDetector()) {
        case DetectorKind::kFake:
            LogMessage(kLevelConfig, kModuleCommon, "Created fake detection engine");
            return std::make_unique<CFakeDetector>(GetSink());
        case DetectorKind::kVdFilter:
        case DetectorKind::kSimple:
            break;
    }
    return nullptr;
}

std::unique_ptr<ILprPreparator> CLprPrivateFactory::CreatePreparator() {
    return nullptr;
}

std::unique_ptr<ILprRecognizer> CLprPrivateFactory::CreateRecognition() {
    switch (ChooseRecognizer()) {
        case RecognizerKind::kFake:
            LogMessage(kLevelConfig, kModuleCommon, "Created fake recognition engine");
            return std::make_unique<CFakeRecognition>(GetSink());
        case RecognizerKind::kVdRecognition19:
        case RecognizerKind::kVdRecognition29:
            break;
    }
    return nullptr;
}

std::unique_ptr<ILprSemantics> CLprPrivateFactory::CreateSemantics() {
    return nullptr;
}

std::unique_ptr<ILprAnalytics> CLprPrivateFactory::CreateAnalytics() {
    return nullptr;
}

std::unique_ptr<ILprCountryDetector> CLprPrivateFactory::CreateCountryDetector() {
    return nullptr;
}

std::unique_ptr<ILprColorDetector> CLprPrivateFactory::CreateColorDetector() {
    return nullptr;
}

}  // namespace Kesto::razovu::service
