/*
 * Loads the global settings once at construction, may open an HTML report named after the current
 * time, and then builds engines on demand from those settings and the stored location. Each Create
 * method asks a Choose method which variant to build, so the location and the flags decide between
 * fake and real engines. The location starts as the fake one, so SetLocation must come before the
 * Create calls for real engines to be made; engines already made keep the location they got.
 * Engines receive the report pointer registered here, and TakeReport later moves ownership of that
 * same object out.
 */
#include "core/lprprivatefactory.h"

#include "core/lprtime.h"
#include "country/markovcountrydetector.h"
#include "country/nullcountrydetector.h"
#include "country/simplesemantics.h"
#include "detect/autoroi.h"
#include "detect/colordetector.h"
#include "detect/fakedetector.h"
#include "detect/preparator.h"
#include "detect/simpledetector.h"
#include "detect/vdfilterdetector.h"
#include "read/fakerecognition.h"
#include "read/vdrecognition19.h"
#include "read/vdrecognition29.h"

namespace Kesto::razovu::service {

namespace {

// Every name is seven characters long, so the location field keeps one width in the log.
constexpr const char* kLocationNames[] = {"QST_EU ", "QST_RUS", "LPR_EU ", "LPR_UA ", "LPR_RU "};
// Derived from the array, so adding a name widens the range LocationLogName accepts.
constexpr int kNamedLocations = static_cast<int>(sizeof(kLocationNames) / sizeof(kLocationNames[0]));

const char* EnabledText(bool value) {
    return value ? "ENABLED" : "DISABLED";
}

// The directory is prefixed as it is, so it needs a trailing separator: "/cfg/" gives
// "/cfg/global.conf", while "/cfg" gives "/cfgglobal.conf".
std::string SettingsPath(const std::string* directory) {
    return (directory != nullptr ? *directory : std::string()) + CLprGlobalSettings::kFileName;
}

}  // namespace

const char* LocationLogName(int index) {
    return index >= 0 && index < kNamedLocations ? kLocationNames[index] : "UNKNOWN";
}

// Only the directory pointer is stored, so the string it points to must stay alive while the
// factory uses it.
CLprPrivateFactory::CLprPrivateFactory(CLprLogSink* sink, const std::string* directory)
    : CLprLoggable(sink),
      settings_(std::make_unique<CLprGlobalSettings>(SettingsPath(directory), sink)),
      directory_(directory) {
    if (sink != nullptr) {
        // The settings decide logging for the whole sink, not only for the factory.
        sink->SetEnabled(settings_->useLogging);
    }
    if (settings_->saveHtml) {
        // A file name of the moment that every file system accepts.
        report_ = std::make_unique<CHtmlReport>(settings_->saveHtmlPath, TimeMsToFileName(GetWallTimeMs()) + ".html");
        // Registering the report makes GetReport return it, so the Create methods pass it to the
        // engines; report_ keeps ownership until TakeReport.
        SetReport(report_.get());
    }
}

void CLprPrivateFactory::SetLocation(int index) {
    // The index is only stored; engines created after this call see the new location.
    location_ = index;
    LogMessage(kLevelConfig, kModuleCommon, "%s - Location %s %d",
               "Kesto::razovu::service::CLprPrivateFactory::SetLocation", LocationLogName(index), index);
}

CLprPrivateFactory::DetectorKind CLprPrivateFactory::ChooseDetector() const {
    // The fake location overrides every detector setting.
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
    // While country-detector training is on, the null country detector replaces the Markov one.
    return settings_->countryDetectorTrainingEnabled ? CountryDetectorKind::kNull : CountryDetectorKind::kMarkov;
}

std::unique_ptr<ILprAutoRoi> CLprPrivateFactory::CreateAutoRoi() {
    const CLprGlobalSettings& s = *settings_;
    auto autoRoi = std::make_unique<math::CAutoRoi>(GetSink(), GetReport(), s.autoRoiAutoMinMax, s.autoRoiScale3,
                                                    s.autoRoiScaleDiminish, s.autoRoiScaleDiminishAuto, s.doSquare);
    // The finder's tuning fields are written directly after construction, replacing whatever
    // values the constructor gave them.
    math::autoroi::CAutoROIfullHD& finder = autoRoi->Finder();
    finder.doNewAutoRoi = s.doNewAutoRoi;
    finder.doContrastFilter = s.doContrastFilter;
    finder.dxdy = s.autoRoiDxDy;
    finder.scaleX = s.autoRoiScaleX;
    finder.stepX = s.autoRoiStepX;
    finder.stepY = s.autoRoiStepY;
    finder.stepScale = s.autoRoiStepScale;
    finder.platePOR = s.autoRoiPlatePor;
    finder.minY = s.autoRoiMinY;
    finder.maxY = s.autoRoiMaxY;
    // Extension order is left, right, top, bottom.
    autoRoi->SetExtension({s.autoRoiExtensionLeft, s.autoRoiExtensionRight, s.autoRoiExtensionTop,
                           s.autoRoiExtensionBottom});
    return autoRoi;
}

std::unique_ptr<ILprDetector> CLprPrivateFactory::CreateDetector() {
    // Only the fake kind returns here; both real kinds break out to the settings path below, where
    // doVdFilter is tested again to pick one.
    switch (ChooseDetector()) {
        case DetectorKind::kFake:
            LogMessage(kLevelConfig, kModuleCommon, "Created fake detection engine");
            return std::make_unique<CFakeDetector>(GetSink());
        case DetectorKind::kVdFilter:
        case DetectorKind::kSimple:
            break;
    }
    const CLprGlobalSettings& s = *settings_;
    // "doPlate as ROI" in the log is the negation of doDetector, the same value passed to the
    // simple detector.
    LogMessage(kLevelConfig, kModuleCommon,
               "Created detector engine with doPlate as ROI - %s doRASW - %s doCache - %s, Relsa - %s VD - %s, Square - %s",
               EnabledText(!s.doDetector), EnabledText(s.doRasw), EnabledText(s.doDetectorCaching),
               EnabledText(s.doRelsa), EnabledText(s.doVdFilter), EnabledText(s.doSquare));
    if (s.doVdFilter) {
        return std::make_unique<math::CVDFilterDetector>(GetSink(), GetReport(), s.doSquare);
    }
    return std::make_unique<math::CSimpleDetector>(GetSink(), !s.doDetector, s.doRasw, s.doDetectorCaching,
                                                   s.doRelsa);
}

std::unique_ptr<ILprPreparator> CLprPrivateFactory::CreatePreparator() {
    const CLprGlobalSettings& s = *settings_;
    LogMessage(kLevelConfig, kModuleCommon, "Created preparator with resize %s", EnabledText(s.doPreparatorResize));
    auto preparator = std::make_unique<math::CPreparator>(GetSink(), s.doPreparatorResize, s.keepAspect);
    // Offsets and base size are set after construction; offsets go in left, right, top, bottom
    // order.
    preparator->SetOffsets(s.preparatorLeftOffset, s.preparatorRightOffset, s.preparatorTopOffset,
                           s.preparatorBottomOffset);
    preparator->SetBaseSize(s.preparatorBaseWidth, s.preparatorBaseHeight);
    return preparator;
}

std::unique_ptr<ILprRecognizer> CLprPrivateFactory::CreateRecognition() {
    switch (ChooseRecognizer()) {
        case RecognizerKind::kFake:
            LogMessage(kLevelConfig, kModuleCommon, "Created fake recognition engine");
            return std::make_unique<CFakeRecognition>(GetSink());
        case RecognizerKind::kVdRecognition19:
            LogMessage(kLevelConfig, kModuleCommon, "Created VD_19 recognition engine");
            return std::make_unique<math::CVDRecognition19>(location_, GetSink(), GetReport(), directory_,
                                                            settings_->doVerticalCorrection);
        case RecognizerKind::kVdRecognition29: {
            LogMessage(kLevelConfig, kModuleCommon, "Created VD_29 recognition engine");
            // Fields not copied here keep the defaults of the settings struct.
            math::CVDRecognition29Settings chosen;
            chosen.doVerticalCorrection = settings_->doVerticalCorrection;
            chosen.doHeightFilter = settings_->doHeightFilter;
            chosen.doRecContrastFilter = settings_->doRecContrastFilter;
            chosen.maxSlant = settings_->maxSlant;
            chosen.doAddSymbol = settings_->doRecAddSymbol;
            chosen.doFalseSymbolFilter = settings_->doRecFalseSymbolFilter;
            chosen.doWHRSymbolFilter = settings_->doRecWhrSymbolFilter;
            chosen.doMidContrastSymbolFilter = settings_->doRecMidContrastSymbolFilter;
            chosen.doNotInLineSymbolFilter = settings_->doRecNotInLineSymbolFilter;
            return std::make_unique<math::CVDRecognition29>(location_, GetSink(), GetReport(), directory_, chosen);
        }
    }
    // Reached only if the enum holds a value outside its three named kinds.
    return nullptr;
}

std::unique_ptr<ILprSemantics> CLprPrivateFactory::CreateSemantics() {
    // A null engine means semantics is off; nothing is created.
    if (!settings_->doSemantics) {
        return nullptr;
    }
    return std::make_unique<math::CSimpleSemantics>(location_, GetSink());
}

std::unique_ptr<ILprAnalytics> CLprPrivateFactory::CreateAnalytics() {
    // No analytics engine is made; the result is always null.
    return nullptr;
}

std::unique_ptr<ILprCountryDetector> CLprPrivateFactory::CreateCountryDetector() {
    switch (ChooseCountryDetector()) {
        case CountryDetectorKind::kNull:
            return std::make_unique<CNullCountryDetector>();
        case CountryDetectorKind::kMarkov:
            break;
    }
    // Only the Markov detector receives the location and the four country flags.
    return std::make_unique<math::CMarkovCountryDetector>(GetSink(), location_, settings_->doCountrySemantics,
                                                          settings_->doCountryExplain, settings_->doCountryHoleSymbol,
                                                          settings_->doCountryExtraSymbol);
}

std::unique_ptr<ILprColorDetector> CLprPrivateFactory::CreateColorDetector() {
    // Created whatever the settings say; whether it runs is decided by the processor's doColor
    // switch.
    return std::make_unique<CColorDetector>(GetSink());
}

}  // namespace Kesto::razovu::service
