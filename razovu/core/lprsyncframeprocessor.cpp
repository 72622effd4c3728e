/*
 * Runs one camera frame through the detection and reading engines synchronously and collects plate
 * results in the caller's list. ProcessFrame resets the per-frame inspection record, then
 * DoProcessFrame checks the zones, detector and image, runs auto-ROI and the detector for each
 * enabled zone that passes validation, and finally walks only the newly added plates. Each plate
 * is prepared, checked for shape, size and position, read, classified by country and colour,
 * logged and filtered, and erased from the list when dropped. Engines, switches and the plate
 * filter are fixed at construction, from the factory or injected directly; inspection_ and the
 * integral buffer are the state that changes per frame.
 */
#include "core/lprsyncframeprocessor.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <new>
#include <stdexcept>

#include "core/argstring.h"
#include "core/filterloadlog.h"
#include "core/lprlocation.h"
#include "core/lprprivatefactory.h"
#include "core/lprtime.h"
#include "image/imagetoolbox.h"

namespace Kesto::razovu {

namespace {

// Qualified method names printed as the first field of each log line.
constexpr const char* kProcessFrameName = "Kesto::razovu::CLprSyncFrameProcessor::ProcessFrame";
constexpr const char* kDoProcessFrameName = "Kesto::razovu::CLprSyncFrameProcessor::DoProcessFrame";
constexpr const char* kValidateImageName = "Kesto::razovu::CLprSyncFrameProcessor::ValidateImage";
constexpr const char* kValidateSettingsName = "Kesto::razovu::CLprSyncFrameProcessor::ValidateSettings";
constexpr const char* kLogProcessedPlateName = "Kesto::razovu::CLprSyncFrameProcessor::LogProcessedPlate";
constexpr const char* kIsResultBadName = "Kesto::razovu::CLprSyncFrameProcessor::IsResultBad";
constexpr const char* kConstructorName = "Kesto::razovu::CLprSyncFrameProcessor::CLprSyncFrameProcessor";

// Plate-shape filter file; it is applied to prepared plates shrunk to 100 by 22 pixels.
constexpr const char* kPlateFilterName = "filterNORMRect250.rcf";
constexpr int kPlateFilterWidth = 100;
constexpr int kPlateFilterHeight = 22;
// The filter reads the second of the two zero cells behind the 100 x 22 integral image.
constexpr int kPlateFilterZeroCells = 2;
// 100 * 22 = 2200 image cells, so the zero cells sit at 2200 and 2201.
constexpr int kPlateFilterZeroCell = kPlateFilterWidth * kPlateFilterHeight + 1;

// Narrowest zone plate width: the QST locations read only large plates.
constexpr uint32_t kMinPlateWidthQst = 130;
// Every non-QST location accepts plates from 80 pixels wide.
constexpr uint32_t kMinPlateWidthOther = 80;
// maxPlateWidth must reach 100 and also exceed minPlateWidth.
constexpr uint32_t kMinMaxPlateWidth = 100;
// Symbol limits where maxSymbols is below 3 or below minSymbols are replaced by 4 to 12, not
// rejected.
constexpr int32_t kMinSymbolsLimit = 3;
constexpr int32_t kCorrectedMinSymbols = 4;
constexpr int32_t kCorrectedMaxSymbols = 12;
// A zone's region must be at least a fifth of the narrowest plate high.
constexpr uint32_t kRoiHeightDivisor = 5;
// A prepared plate narrower than this share of the zone's narrowest plate is dropped.
constexpr double kMinCutWidthShare = 0.75;
// Country text that IsResultBad treats as no country, like an empty string.
constexpr const char* kNoCountry = "XX";

bool HasDigit(const std::string& text) {
    // Taking unsigned char keeps bytes above 127 non-negative, as isdigit and isalpha require.
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool HasLetter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

// Plate texts come from camera pictures: only letters, digits, "-" and "_" reach a file name.
std::string FileNameSafe(const std::string& text) {
    // Works on a copy, one character at a time: "AB 12/3" becomes "AB_12_3".
    std::string safe = text;
    for (char& c : safe) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '-' && c != '_') {
            c = '_';
        }
    }
    return safe;
}

uint32_t MinZonePlateWidth(int location) {
    return location == kLocationQstEu || location == kLocationQstRus ? kMinPlateWidthQst : kMinPlateWidthOther;
}

bool IsUsableSquarePart(const CLprRect& rect) {
    // A part left at the -1 defaults fails both tests and is not recorded.
    return rect.IsValid() && rect.left >= 0;
}

}  // namespace

CLprEngines CLprEngines::FromFactory(service::CLprPrivateFactory& factory) {
    // Analytics is not requested; an engine the factory returns as null stays null and is checked
    // where the processor uses it.
    CLprEngines engines;
    engines.autoRoi = factory.CreateAutoRoi();
    engines.detector = factory.CreateDetector();
    engines.preparator = factory.CreatePreparator();
    engines.recognizer = factory.CreateRecognition();
    engines.semantics = factory.CreateSemantics();
    engines.colorDetector = factory.CreateColorDetector();
    engines.countryDetector = factory.CreateCountryDetector();
    return engines;
}

// Copies the per-frame switches so the processor no longer needs the factory's settings.
CLprFrameSwitches CLprFrameSwitches::FromSettings(const CLprGlobalSettings& settings) {
    CLprFrameSwitches switches;
    switches.saveDebug = settings.saveDebug;
    switches.doColor = settings.doColor;
    switches.doRecognition = settings.doRecognition;
    switches.doCountry = settings.doCountry;
    switches.useFilter = settings.useFilter;
    switches.saveImageInput = settings.saveImageInput;
    switches.saveImageOutput = settings.saveImageOutput;
    switches.doKillXx = settings.doKillXx;
    switches.saveImagesPath = settings.saveImagesPath;
    return switches;
}

// Delegates without a report or plate filter, then takes the factory's report, registers it for
// logging and loads the filter; the filter is therefore fitted twice, once empty and once after
// loading.
CLprSyncFrameProcessor::CLprSyncFrameProcessor(service::CLprPrivateFactory& factory, CLprLogSink* sink)
    : CLprSyncFrameProcessor(sink, nullptr, CLprEngines::FromFactory(factory), factory.GetLocation(),
                             CLprFrameSwitches::FromSettings(factory.GetSettings())) {
    report_ = factory.TakeReport();
    SetReport(report_.get());
    LoadPlateFilter();
}

// The base is initialised before the members, so report.get() is read before report is moved into
// report_.
CLprSyncFrameProcessor::CLprSyncFrameProcessor(CLprLogSink* sink, std::unique_ptr<CHtmlReport> report,
                                               CLprEngines engines, int location, CLprFrameSwitches switches,
                                               CRcfFilter plateFilter)
    : CLprLoggable(sink, report.get()),
      report_(std::move(report)),
      engines_(std::move(engines)),
      location_(location),
      switches_(std::move(switches)),
      plateFilter_(std::move(plateFilter)) {
    FitPlateFilter();
}

// An unfitting filter is emptied, and an empty filter leaves the plate-shape check out.
void CLprSyncFrameProcessor::FitPlateFilter() {
    if (!plateFilter_.SetWindowSize(kPlateFilterWidth, kPlateFilterWidth, kPlateFilterZeroCell)) {
        // Logs the filter name with the 100 by 22 size it failed to fit.
        LogFilterUnfit(*this, kConstructorName, kPlateFilterName, kPlateFilterWidth, kPlateFilterHeight);
    }
}

void CLprSyncFrameProcessor::LoadPlateFilter() {
    // The load result is only logged; the filter is fitted whether or not loading succeeded.
    LogFilterLoad(*this, kConstructorName, kPlateFilterName, plateFilter_.LoadFromStorage(kPlateFilterName));
    FitPlateFilter();
}

// The engines go before the report they may write to (member order).
CLprSyncFrameProcessor::~CLprSyncFrameProcessor() = default;

LprResult CLprSyncFrameProcessor::ProcessFrame(CLprResultList* results, bool detectOnly,
                                               const std::vector<CLprZoneSettings>* zones, uint64_t frameTimestampMs,
                                               const CLprImage* picture) {
    // Cleared first, so a call with a null list still leaves an empty record.
    inspection_ = CLprFrameInspection();
    if (results == nullptr) {
        return kLprIncomingNullPtr;
    }
    const uint64_t start = GetTimeMs();
    LprResult result = kLprNoError;
    // Allocation and length errors become kLprBadMemoryAllocation; any other exception propagates
    // to the caller.
    try {
        result = DoProcessFrame(*results, detectOnly, zones, frameTimestampMs, picture);
    } catch (const std::bad_alloc&) {
        result = kLprBadMemoryAllocation;
    } catch (const std::length_error&) {
        result = kLprBadMemoryAllocation;
    }
    inspection_.lastFrameMs = GetTimeMs() - start;
    // The list may still hold plates from earlier frames, and those also trigger this log line.
    if (!results->empty() || !inspection_.candidateRects.empty()) {
        LogMessage(kLevelFrame, kModuleCommon, "%s - Recognized frame {TotalFrame=%llu} ms", kProcessFrameName,
                   static_cast<unsigned long long>(inspection_.lastFrameMs));
    }
    return result;
}

void CLprSyncFrameProcessor::ReleaseResults(CLprResultList* results) {
    if (results != nullptr) {
        results->clear();
    }
}

LprResult CLprSyncFrameProcessor::DoProcessFrame(CLprResultList& results, bool detectOnly,
                                                 const std::vector<CLprZoneSettings>* zones, uint64_t frameTimestampMs,
                                                 const CLprImage* picture) {
    // Checks run in this order, so a null picture with an empty zone list returns
    // kLprSettingsListEmpty.
    if (zones == nullptr || zones->empty()) {
        return kLprSettingsListEmpty;
    }
    if (!engines_.detector) {
        return kLprDetectorNotInit;
    }
    if (picture == nullptr || !ValidateImage(*picture)) {
        return kLprIncomingImageInvalid;
    }
    // The input is saved only after it passed validation.
    SaveInputImage(frameTimestampMs, *picture);

    // Plates already in the list belong to an earlier frame and are left alone.
    const size_t earlierPlates = results.size();
    // Validation corrects zone values: it works on the processor's own copy of the zones.
    LprResult result = ProcessZones(results, *zones, frameTimestampMs, *picture);
    // The iterator is taken after ProcessZones, so it points at the first plate this frame added:
    // with 2 earlier plates, reading starts at the third. Plates are read even when zone
    // processing returned an error, and plate failures may overwrite that result.
    ProcessPlates(results, std::next(results.begin(), static_cast<long>(earlierPlates)), detectOnly,
                  frameTimestampMs, *picture, result);
    return result;
}

// Codes combine by precedence: a zone error stops the loop, any rejected zone then turns the
// result into kLprRoiInvalid, and no enabled zone at all gives kLprSettingsNotEnabled. For zones
// [disabled, disabled] the result is kLprSettingsNotEnabled.
LprResult CLprSyncFrameProcessor::ProcessZones(CLprResultList& results, std::vector<CLprZoneSettings> zones,
                                               uint64_t frameTimestampMs, const CLprImage& picture) {
    LprResult result = kLprNoError;
    int enabledZones = 0;
    int rejectedZones = 0;
    for (CLprZoneSettings& zone : zones) {
        if (!zone.enabled) {
            continue;
        }
        ++enabledZones;
        if (!ValidateSettings(zone, picture)) {
            ++rejectedZones;
            continue;
        }
        result = ProcessZone(results, zone, frameTimestampMs, picture);
        if (result != kLprNoError) {
            break;
        }
    }
    if (rejectedZones > 0) {
        result = kLprRoiInvalid;
    }
    if (enabledZones == 0) {
        result = kLprSettingsNotEnabled;
    }
    return result;
}

LprResult CLprSyncFrameProcessor::ProcessZone(CLprResultList& results, const CLprZoneSettings& zone,
                                              uint64_t frameTimestampMs, const CLprImage& picture) {
    if (!engines_.autoRoi) {
        return kLprPredetectorNotInit;
    }
    std::vector<CLprRect> regions;
    std::vector<CLprRoiCandidate> candidates;
    uint64_t autoRoiMs = 0;
    LprResult result = engines_.autoRoi->ScanImage(zone, picture, regions, candidates, autoRoiMs);
    // Regions and candidates are recorded before the result is checked, so a failed scan still
    // shows what it found.
    inspection_.regionRects.insert(inspection_.regionRects.end(), regions.begin(), regions.end());
    for (const CLprRoiCandidate& candidate : candidates) {
        inspection_.candidateRects.push_back(candidate.whole);
        for (const CLprRect& part : {candidate.squareTop, candidate.squareBottom}) {
            if (IsUsableSquarePart(part)) {
                inspection_.candidateRects.push_back(part);
            }
        }
    }
    if (result != kLprNoError) {
        return result;
    }
    if (switches_.saveDebug) {
        SaveRegionImages(regions, frameTimestampMs, picture);
    }

    CLprResultList found;
    const uint64_t detectStart = GetTimeMs();
    // The detector receives the auto-ROI candidates and writes plates into a local list, which is
    // stamped with both timings before joining the caller's list.
    result = engines_.detector->ScanImage(zone, picture, candidates, found);
    const uint64_t detectMs = GetTimeMs() - detectStart;
    if (result != kLprNoError) {
        return result;
    }
    for (CLprPlateResult& plate : found) {
        plate.autoRoiTimeMs = autoRoiMs;
        plate.detectTimeMs = detectMs;
    }
    results.splice(results.end(), found);
    return kLprNoError;
}

void CLprSyncFrameProcessor::ProcessPlates(CLprResultList& results, CLprResultList::iterator first, bool detectOnly,
                                           uint64_t frameTimestampMs, const CLprImage& picture, LprResult& result) {
    // n numbers plates from 1 in list order, counting unprocessed ones too, and is the number used
    // in logs and file names.
    int n = 0;
    for (auto plate = first; plate != results.end();) {
        ++n;
        inspection_.plateRects.push_back(plate->plateRect);
        plate->frameTimestampMs = frameTimestampMs;
        // With detectOnly or no preparator, plates get only their rectangle recorded and their
        // timestamp set.
        if (detectOnly || !engines_.preparator) {
            ++plate;
            continue;
        }
        switch (ProcessPlate(*plate, n, frameTimestampMs, picture, result)) {
            case PlateVerdict::kKeep:
                ++plate;
                break;
            case PlateVerdict::kDrop:
                // Only kDrop records the cut rectangle; kRemove is counted but leaves no
                // rectangle.
                inspection_.droppedRects.push_back(plate->cutRect);
                [[fallthrough]];
            case PlateVerdict::kRemove:
                ++inspection_.droppedCount;
                plate = results.erase(plate);
                break;
            // Returns at once: later plates stay in the list unprocessed, without timestamps or
            // inspection entries.
            case PlateVerdict::kStop:
                return;
        }
    }
}

CLprSyncFrameProcessor::PlateVerdict CLprSyncFrameProcessor::ProcessPlate(CLprPlateResult& plate, int n,
                                                                          uint64_t frameTimestampMs,
                                                                          const CLprImage& picture,
                                                                          LprResult& result) {
    const LprResult prepared = engines_.preparator->PreparePlate(plate, picture);
    // An allocation failure ends the whole frame and becomes its result.
    if (prepared == kLprBadMemoryAllocation) {
        result = prepared;
        return PlateVerdict::kStop;
    }
    // Any other preparation failure concerns this plate only.
    if (prepared != kLprNoError) {
        return PlateVerdict::kDrop;
    }
    const PlateVerdict checked = CheckPreparedPlate(plate, n, picture);
    if (checked != PlateVerdict::kKeep) {
        return checked;
    }
    const PlateVerdict read = ReadPlate(plate, picture, result);
    if (read != PlateVerdict::kKeep) {
        return read;
    }
    // Saving and logging come before the filter, so a plate dropped by IsResultBad still has its
    // images and log lines.
    SaveResultImage(plate, frameTimestampMs, n);
    LogProcessedPlate(plate, n);
    return IsResultBad(plate, n) ? PlateVerdict::kDrop : PlateVerdict::kKeep;
}

CLprSyncFrameProcessor::PlateVerdict CLprSyncFrameProcessor::CheckPreparedPlate(const CLprPlateResult& plate, int n,
                                                                                const CLprImage& picture) {
    if (!plate.plateImage) {
        LogRejectedCut(plate, n, "can not prepare image due to unknown reason");
        return PlateVerdict::kDrop;
    }
    // The shape filter runs only for non-square plates and only when the filter holds data after
    // loading and fitting.
    if (!plate.isSquare && plateFilter_.Count() > 0 && !LooksLikePlate(plate)) {
        return PlateVerdict::kDrop;
    }
    // For minPlateWidth 130 the limit is 0.75 * 130 = 97.5, truncated to 97; a 96-pixel cut is
    // dropped.
    const auto minCutWidth = static_cast<int32_t>(kMinCutWidthShare * plate.zone.minPlateWidth);
    if (!plate.isSquare && plate.cutRect.Width() < minCutWidth) {
        char reason[32];
        std::snprintf(reason, sizeof(reason), "is too small < %3d", minCutWidth);
        LogRejectedCut(plate, n, reason);
        return PlateVerdict::kDrop;
    }
    // The unsigned cast also rejects a negative right edge; the bound is the row stride, not the
    // width.
    if (plate.cutRect.left < 0 ||
        static_cast<uint32_t>(plate.cutRect.right) >= static_cast<uint32_t>(picture.GetStride())) {
        LogRejectedCut(plate, n, "is out of image ");
        return PlateVerdict::kDrop;
    }
    return PlateVerdict::kKeep;
}

bool CLprSyncFrameProcessor::LooksLikePlate(const CLprPlateResult& plate) {
    const std::unique_ptr<CLprImage> small =
        math::ResizeGrayImage(*plate.plateImage, kPlateFilterWidth, kPlateFilterHeight);
    // A failed resize counts as not a plate, so the plate is dropped without a log line.
    if (!small) {
        return false;
    }
    // plateIntegral_ is a member buffer refilled for each plate.
    math::BuildIntegralImage(*small, kPlateFilterZeroCells, plateIntegral_);
    // A weight of zero or more counts as plate-like.
    return plateFilter_.GetWeight(plateIntegral_.data()) >= 0.0f;
}

CLprSyncFrameProcessor::PlateVerdict CLprSyncFrameProcessor::ReadPlate(CLprPlateResult& plate,
                                                                       const CLprImage& picture, LprResult& result) {
    if (engines_.recognizer && switches_.doRecognition) {
        // A recognition failure stops the frame; country and colour errors below are recorded, but
        // the plate goes on.
        const LprResult recognized = engines_.recognizer->RecognizePlate(plate);
        if (recognized != kLprNoError) {
            result = recognized;
            return PlateVerdict::kStop;
        }
    }
    if (engines_.countryDetector && switches_.doCountry) {
        CCountryChains chains;
        const LprResult detected = engines_.countryDetector->DetectCountry(plate, chains);
        if (detected != kLprNoError) {
            result = detected;
        }
        // With doKillXx, a plate whose country chains were not found is removed even if detection
        // returned an error.
        if (switches_.doKillXx && !chains.found) {
            return PlateVerdict::kRemove;
        }
    }
    if (engines_.colorDetector && switches_.doColor) {
        const LprResult coloured = engines_.colorDetector->Detect(picture, plate);
        if (coloured != kLprNoError) {
            result = coloured;
        }
    }
    return PlateVerdict::kKeep;
}

bool CLprSyncFrameProcessor::ValidateImage(const CLprImage& picture) {
    // Size is checked before data, so a tiny image without samples logs the size reason.
    if (picture.GetWidth() < kMinImageWidth || picture.GetHeight() < kMinImageHeight) {
        LogMessage(kLevelError, kModuleCommon, "%s - image %04dx%04d rejected - very little image", kValidateImageName,
                   picture.GetWidth(), picture.GetHeight());
        return false;
    }
    // A null data pointer and a stride below the width are rejected together under one message.
    if (picture.GetData() == nullptr || picture.GetStride() < picture.GetWidth()) {
        LogMessage(kLevelError, kModuleCommon, "%s - image %04dx%04d rejected - no samples or stride %d too small",
                   kValidateImageName, picture.GetWidth(), picture.GetHeight(), picture.GetStride());
        return false;
    }
    return true;
}

// Returns false to reject the zone; the one repair, of the symbol limits, is written into the
// processor's copy of the zone.
bool CLprSyncFrameProcessor::ValidateSettings(CLprZoneSettings& zone, const CLprImage& picture) {
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    if (zone.minPlateWidth < MinZonePlateWidth(location_)) {
        LogMessage(kLevelError, kModuleCommon, "%s - zone %d image %04dx%04d rejected - very little minPlateWidth %d",
                   kValidateSettingsName, zone.zoneId, width, height, static_cast<int>(zone.minPlateWidth));
        return false;
    }
    const auto maxPlateWidth = static_cast<uint32_t>(zone.maxPlateWidth);
    if (maxPlateWidth < kMinMaxPlateWidth || maxPlateWidth <= zone.minPlateWidth) {
        LogMessage(kLevelError, kModuleCommon, "%s - zone %d image %04dx%04d rejected - very little maxPlateWidth %d",
                   kValidateSettingsName, zone.zoneId, width, height, zone.maxPlateWidth);
        return false;
    }
    // An empty ROI polygon gives the -1 rectangle and fails here; right and bottom are the largest
    // corner values, so they must lie inside the image. Clamping only shapes the log line.
    CLprRect roi = zone.roi.GetBoundingRect();
    if (roi.left < 0 || roi.top < 0 || roi.right >= width || roi.bottom >= height) {
        roi.Set(std::clamp(roi.left, 0, width - 1), std::clamp(roi.top, 0, height - 1),
                std::clamp(roi.right, 0, width - 1), std::clamp(roi.bottom, 0, height - 1));
        LogMessage(kLevelError, kModuleCommon, "%s - zone %d image %04dx%04d - ROI [ %3d x %3d at %3d %3d ] invalid",
                   kValidateSettingsName, zone.zoneId, width, height, roi.Width(), roi.Height(), roi.left, roi.top);
        return false;
    }
    // Example: minSymbols 5 and maxSymbols 2 become 4 and 12, and validation continues.
    if (zone.maxSymbols < zone.minSymbols || static_cast<uint32_t>(zone.maxSymbols) < kMinSymbolsLimit) {
        LogMessage(kLevelError, kModuleCommon,
                   "%s - filter settings %d - symbolsCount = %02d, %02d  was changed to %02d, %02d",
                   kValidateSettingsName, zone.zoneId, zone.minSymbols, zone.maxSymbols, kCorrectedMinSymbols,
                   kCorrectedMaxSymbols);
        zone.minSymbols = kCorrectedMinSymbols;
        zone.maxSymbols = kCorrectedMaxSymbols;
    }
    // Height needs minPlateWidth / 5 in integer division: minPlateWidth 130 requires 26 rows.
    if (static_cast<int64_t>(roi.Width()) < static_cast<int64_t>(zone.minPlateWidth) ||
        static_cast<int64_t>(roi.Height()) < static_cast<int64_t>(zone.minPlateWidth / kRoiHeightDivisor)) {
        LogMessage(kLevelError, kModuleCommon,
                   "%s - zone %d image %04dx%04d rejected - very little roi [ %3d x %3d at %3d %3d ]",
                   kValidateSettingsName, zone.zoneId, width, height, roi.Width(), roi.Height(), roi.left, roi.top);
        return false;
    }
    return true;
}

// Logs both the detected rectangle and the cut it was trimmed to, with the reason appended.
void CLprSyncFrameProcessor::LogRejectedCut(const CLprPlateResult& plate, int n, const char* reason) {
    const CLprRect& rect = plate.plateRect;
    const CLprRect& cut = plate.cutRect;
    LogMessage(kLevelConfig, kModuleCommon,
               "%s - Plate %d coords rect [ %3d x %3d at %3d %3d ] cutted to [ %3d x %3d at %3d %3d ] %s",
               kDoProcessFrameName, n, rect.Width(), rect.Height(), rect.left, rect.top, cut.Width(), cut.Height(),
               cut.left, cut.top, reason);
}

// Writes a summary line, a detail line and one line per symbol, symbols numbered from 0.
void CLprSyncFrameProcessor::LogProcessedPlate(const CLprPlateResult& plate, int n) {
    const CLprRect& rect = plate.plateRect;
    LogMessage(kLevelConfig, kModuleCommon, "%s - Plate %02d - %s =  %4.2f, coordinates[ %3d x %3d at %3d %3d ] zone %d",
               kLogProcessedPlateName, n, plate.text.c_str(), plate.GetAverageConfidence(), rect.Width(),
               rect.Height(), rect.left, rect.top, plate.zone.zoneId);
    LogMessage(kLevelConfig, kModuleCommon,
               "%s - Plate %02d - %s, font - %4.2f, sharpness =  %6.4f, contrast = %6.4f, country = <%s>, color = %s",
               kLogProcessedPlateName, n, plate.text.c_str(), plate.fontWeight, plate.sharpness, plate.contrast,
               plate.countries.c_str(), PlateColorName(plate.color));
    for (size_t i = 0; i < plate.symbols.size(); ++i) {
        const CLprSymbol& symbol = plate.symbols[i];
        LogMessage(kLevelConfig, kModuleCommon, "%s - Plate %02d - symbol %02d %c =  %4.2f, Rect [ %3d x %3d at %3d %3d ]",
                   kLogProcessedPlateName, n, static_cast<int>(i), symbol.symbol, symbol.confidence,
                   symbol.rect.Width(), symbol.rect.Height(), symbol.rect.left, symbol.rect.top);
    }
}

bool CLprSyncFrameProcessor::IsResultBad(const CLprPlateResult& plate, int n) {
    if (!switches_.useFilter) {
        return false;
    }
    // Every check runs, so one plate can log several reasons before it is dropped.
    bool bad = false;
    const char* text = plate.text.c_str();
    const bool countryUnknown = plate.countries.empty() || plate.countries == kNoCountry;
    // Empty raw text skips both character checks; either check also needs the country to be
    // unknown.
    if (!plate.rawText.empty() && !HasDigit(plate.rawText) && countryUnknown) {
        LogMessage(kLevelConfig, kModuleCommon, "%s - Plate %02d - %s, raw %s , is filtered by all letters check",
                   kIsResultBadName, n, text, plate.rawText.c_str());
        bad = true;
    }
    if (!plate.rawText.empty() && !HasLetter(plate.rawText) && countryUnknown) {
        LogMessage(kLevelConfig, kModuleCommon, "%s - Plate %02d - %s, raw %s , is filtered by all digits check",
                   kIsResultBadName, n, text, plate.rawText.c_str());
        bad = true;
    }
    const float confidence = plate.GetAverageConfidence();
    if (confidence < plate.zone.minConfidence) {
        LogMessage(kLevelConfig, kModuleCommon, "%s - Plate %02d - %s, is filtered by confidence  %4.2f <  %4.2f",
                   kIsResultBadName, n, text, confidence, plate.zone.minConfidence);
        bad = true;
    }
    if (plate.fontWeight < 0.0f) {
        LogMessage(kLevelConfig, kModuleCommon, "%s - Plate %02d - %s, is filtered by fontWeight  %4.2f <  %4.2f",
                   kIsResultBadName, n, text, plate.fontWeight, 0.0);
        bad = true;
    }
    const size_t length = plate.text.size();
    // Length counts characters of the final text; with limits 4 and 12, a 3-character text is
    // dropped.
    if (length < static_cast<uint32_t>(plate.zone.minSymbols) || length > static_cast<uint32_t>(plate.zone.maxSymbols)) {
        LogMessage(kLevelConfig, kModuleCommon, "%s - Plate %02d - %s, is filtered by text length %02d < %02d < %02d",
                   kIsResultBadName, n, text, plate.zone.minSymbols, static_cast<int>(length), plate.zone.maxSymbols);
        bad = true;
    }
    return bad;
}

void CLprSyncFrameProcessor::SaveInputImage(uint64_t frameTimestampMs, const CLprImage& picture) {
    if (switches_.saveImageInput) {
        // saveImagesPath is prefixed as it is, so it needs its own trailing separator.
        picture.SaveToFile(CArgString("%1%2_input.png").Arg(switches_.saveImagesPath).Arg(TimeMsToFileName(frameTimestampMs)));
    }
}

void CLprSyncFrameProcessor::SaveRegionImages(const std::vector<CLprRect>& regions, uint64_t frameTimestampMs,
                                              const CLprImage& picture) {
    const CLprRect frame(0, 0, picture.GetWidth(), picture.GetHeight());
    const std::string time = TimeMsToFileName(frameTimestampMs);
    for (size_t i = 0; i < regions.size(); ++i) {
        CLprRect inside;
        // Regions are clipped to the frame; one wholly outside is skipped, while i still counts it
        // in the file name.
        if (!inside.Intersect(regions[i], frame)) {
            continue;
        }
        // A view into the frame: the region's rows stay where they are.
        uint8_t* origin = picture.GetData() + static_cast<size_t>(inside.top) * static_cast<size_t>(picture.GetStride()) +
                          static_cast<size_t>(inside.left);
        // The view shares the picture's rows and stride, so saving reads straight from the frame.
        const CLprImage region(origin, nullptr, inside.Width(), inside.Height(), picture.GetStride(), 0, 0, false, false,
                               CLprImage::kLibraryFormat, CLprImage::kLibraryFormat);
        region.SaveToFile(CArgString("%1%2_%3_autoroi.png")
                              .Arg(switches_.saveImagesPath)
                              .Arg(time)
                              .Arg(static_cast<int>(i)));
    }
}

void CLprSyncFrameProcessor::SaveResultImage(const CLprPlateResult& plate, uint64_t frameTimestampMs, int n) {
    if (!plate.plateImage) {
        return;
    }
    // Cleaned once, then used in both file names.
    const std::string text = FileNameSafe(plate.text);
    if (switches_.saveDebug) {
        plate.plateImage->SaveToFile(CArgString("%1%2_%3_rec(%4).png")
                                         .Arg(switches_.saveImagesPath)
                                         .Arg(TimeMsToFileName(frameTimestampMs))
                                         .Arg(n)
                                         .Arg(text));
    }
    if (switches_.saveImageOutput) {
        // This name holds only the text, so plates with equal text overwrite the same output file.
        plate.plateImage->SaveToFile(CArgString("%1%2(output).png").Arg(switches_.saveImagesPath).Arg(text));
    }
}

}  // namespace Kesto::razovu
