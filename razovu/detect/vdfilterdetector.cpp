#include "detect/vdfilterdetector.h"

#include <algorithm>
#include <cstdio>

#include "core/filterloadlog.h"
#include "core/htmlreport.h"
#include "core/lprtime.h"
#include "image/imagetoolbox.h"

namespace Kesto::razovu::math {

namespace {

constexpr const char* kConstructorName = "Kesto::razovu::math::CVDFilterDetector::CVDFilterDetector";
constexpr const char* kScanName = "Kesto::razovu::math::CVDFilterDetector::ScanImage";
constexpr const char* kWeightName = "Kesto::razovu::math::CVDFilterDetector::GetRectWeight";

// Candidates are compared at one contrast: mean 127, deviation 64.
constexpr int kNormalMean = 127;
constexpr int kNormalDeviation = 64;
constexpr float kRejected = -1.0f;
constexpr size_t kLineLength = 256;

const char* Action(float weight) {
    return weight < 0.0f ? "REJECTED" : "ACCEPTED";
}

CLprPlateResult MakePlate(const CLprRect& rect, const CLprZoneSettings& zone, float weight) {
    CLprPlateResult plate;
    plate.plateRect = rect;
    plate.zone = zone;
    plate.detectionWeight = weight;
    return plate;
}

}  // namespace

CVDFilterDetector::CVDFilterDetector(CLprLogSink* sink, CHtmlReport* report, bool doSquare,
                                     std::span<const StorageEntry> models)
    : CLprLoggable(sink, report),
      doSquare_(doSquare),
      integral_(static_cast<size_t>(kWindowWidth) * kTwoRowHeight + 1, 0) {
    for (size_t i = 0; i < twoRowStages_.size(); ++i) {
        LoadStage(twoRowStages_[i], kTwoRowStageNames[i], kTwoRowHeight, models);
    }
    for (size_t i = 0; i < oneRowStages_.size(); ++i) {
        LoadStage(oneRowStages_[i], kOneRowStageNames[i], kOneRowHeight, models);
    }
}

void CVDFilterDetector::LoadStage(CRcfFilter& stage, std::string_view name, int height,
                                  std::span<const StorageEntry> models) {
    const StorageEntry* entry = FindStorageEntry(models, name);
    const bool loaded = entry != nullptr && stage.LoadFromBlob(BlobBytes(*entry));
    LogFilterLoad(*this, kConstructorName, name, loaded);
    // The zero cell follows the last cell of the picture's integral image.
    if (loaded && !stage.SetWindowSize(kWindowWidth, kWindowWidth, kWindowWidth * height)) {
        LogFilterUnfit(*this, kConstructorName, name, kWindowWidth, height);
    }
}

bool CVDFilterDetector::AllStagesLoaded() const {
    const auto loaded = [](const CRcfFilter& stage) { return stage.Count() > 0; };
    return std::all_of(oneRowStages_.begin(), oneRowStages_.end(), loaded) &&
           std::all_of(twoRowStages_.begin(), twoRowStages_.end(), loaded);
}

LprResult CVDFilterDetector::ScanImage(const CLprZoneSettings& zone, const CLprImage& frame,
                                       const std::vector<CLprRoiCandidate>& candidates, CLprResultList& results) {
    if (!AllStagesLoaded()) {
        return kLprDetectorNotInit;
    }
    const uint64_t start = GetTimeMs();
    const size_t before = results.size();
    for (const CLprRoiCandidate& candidate : candidates) {
        TestCandidate(candidate, zone, frame, results);
    }
    if (!candidates.empty()) {
        const CLprRect roi = zone.roi.GetBoundingRect();
        LogMessage(
            kLevelFrame, kModuleDetect,
            "%s - Found %d plates in [ %3d x %3d at %3d %3d ] roi with {VDFilterCandidates=%d} {VDFilter=%llu} ms",
            kScanName, static_cast<int>(results.size() - before), roi.Width(), roi.Height(), roi.left, roi.top,
            static_cast<int>(candidates.size()), static_cast<unsigned long long>(GetTimeMs() - start));
    }
    return kLprNoError;
}

void CVDFilterDetector::TestCandidate(const CLprRoiCandidate& candidate, const CLprZoneSettings& zone,
                                      const CLprImage& frame, CLprResultList& results) {
    const CLprRect& whole = candidate.whole;
    const float weight = GetRectWeight(whole, frame, false);
    char line[kLineLength];
    std::snprintf(line, sizeof(line), "%s - inputRect [ %3d x %3d at %3d %3d ] weight = %f  action = %s", kScanName,
                  whole.Width(), whole.Height(), whole.left, whole.top, static_cast<double>(weight), Action(weight));
    LogMessage(kLevelDetail, kModuleDetect, "%s", line);
    if (GetReport() != nullptr) {
        GetReport()->AddParagraph(line);
    }
    float topWeight = kRejected;
    float bottomWeight = kRejected;
    if (doSquare_) {
        topWeight = TestSquarePart(candidate.squareTop, frame, "top");
        bottomWeight = TestSquarePart(candidate.squareBottom, frame, "bottom");
    }
    // A candidate that passes as a two-row plate is not reported as a one-row plate.
    if (weight >= 0.0f && topWeight < 0.0f && bottomWeight < 0.0f) {
        results.push_back(MakePlate(whole, zone, weight));
        LogMessage(kLevelFrame, kModuleDetect, "%s Accepted plate = [ %3d x %3d at %3d %3d ], weight %6.4f", kScanName,
                   whole.Width(), whole.Height(), whole.left, whole.top, static_cast<double>(weight));
    }
    const struct {
        const CLprRect& part;
        float weight;
        const char* side;
    } squares[] = {{candidate.squareTop, topWeight, "top"}, {candidate.squareBottom, bottomWeight, "bottom"}};
    for (const auto& square : squares) {
        if (square.weight < 0.0f) {
            continue;
        }
        CLprPlateResult plate = MakePlate(square.part, zone, square.weight);
        plate.isSquare = true;
        plate.squarePartRect = whole;
        results.push_back(std::move(plate));
        LogMessage(kLevelFrame, kModuleDetect, "%s Accepted square %s plate = [ %3d x %3d at %3d %3d ], weight %6.4f",
                   kScanName, square.side, square.part.Width(), square.part.Height(), square.part.left,
                   square.part.top, static_cast<double>(square.weight));
    }
}

float CVDFilterDetector::TestSquarePart(const CLprRect& part, const CLprImage& frame, const char* side) {
    if (!part.IsValid()) {
        return kRejected;
    }
    const float weight = GetRectWeight(part, frame, true);
    if (GetReport() != nullptr) {
        GetReport()->AddParagraphF("%s -  square %s inputRect [ %3d x %3d at %3d %3d ] weight = %f  action = %s",
                                   kScanName, side, part.Width(), part.Height(), part.left, part.top,
                                   static_cast<double>(weight), Action(weight));
    }
    return weight;
}

float CVDFilterDetector::GetRectWeight(const CLprRect& rect, const CLprImage& frame, bool twoRows) {
    const std::unique_ptr<CLprImage> cut = GetRectFromGrayImage(frame, rect);
    if (!cut) {
        LogMessage(kLevelError, kModuleDetect, "%s - roi [ %3d %3d - %3d %3d ] can not be cutted to VD Filter",
                   kWeightName, rect.left, rect.top, rect.right, rect.bottom);
        return kRejected;
    }
    const int height = twoRows ? kTwoRowHeight : kOneRowHeight;
    const std::unique_ptr<CLprImage> picture = ResizeGrayImage(*cut, kWindowWidth, height);
    if (!picture) {
        LogMessage(kLevelError, kModuleDetect, "%s - roi [ %3d %3d - %3d %3d ] can not be resized to VD Filter",
                   kWeightName, rect.left, rect.top, rect.right, rect.bottom);
        return kRejected;
    }
    NormalizeContrast(picture->GetData(), kWindowWidth, height, kNormalMean, kNormalDeviation);
    if (GetReport() != nullptr) {
        GetReport()->AddImage(picture.get());
    }
    BuildIntegralImage(*picture, 1, integral_);

    float score = 0.0f;
    const auto stages =
        twoRows ? std::span<const CRcfFilter>(twoRowStages_) : std::span<const CRcfFilter>(oneRowStages_);
    for (const CRcfFilter& stage : stages) {
        score = stage.GetWeight(integral_.data());
        if (score < 0.0f) {
            break;
        }
    }
    return score;
}

}  // namespace Kesto::razovu::math
