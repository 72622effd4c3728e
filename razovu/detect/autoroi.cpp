#include "detect/autoroi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/htmlreport.h"
#include "core/lprtime.h"
#include "image/imagetoolbox.h"

namespace Kesto::razovu::math {

namespace {

constexpr const char* kScanName = "Kesto::razovu::math::CAutoRoi::ScanImage";

constexpr float kHalving = 2.0f;
constexpr int kThirds = 3;
// Plates are about five times as wide as high.
constexpr int32_t kPlateWidthPerHeight = 5;
// A region narrower than this share of the zone's narrowest plate holds none.
constexpr double kMinRegionWidthShare = 0.85;

constexpr size_t kLineLength = 256;

const char* TrueFalse(bool value) {
    return value ? "TRUE" : "FALSE";
}

// Lowers right and bottom so that width and height become multiples of `multiple`.
void TrimToMultiple(CLprRect& roi, int multiple) {
    roi.right -= roi.Width() % multiple;
    roi.bottom -= roi.Height() % multiple;
}

}  // namespace

CAutoRoi::CAutoRoi(CLprLogSink* sink, CHtmlReport* report, bool autoMinMax, bool scale3, bool scaleDiminish,
                   bool scaleDiminishAuto, bool doSquare)
    : CLprLoggable(sink, report),
      finder_(sink, report),
      autoMinMax_(autoMinMax),
      scale3_(scale3),
      scaleDiminish_(scaleDiminish),
      scaleDiminishAuto_(scaleDiminishAuto) {
    finder_.doSquare = doSquare;
}

float CAutoRoi::AutoScaleFactor(uint32_t minPlateWidth) {
    const double steps = std::trunc(std::trunc(minPlateWidth * 400.0 / 63.0) / 100.0);
    return static_cast<float>(steps * 0.25);
}

LprResult CAutoRoi::ScanImage(const CLprZoneSettings& zone, const CLprImage& frame, std::vector<CLprRect>& regions,
                              std::vector<CLprRoiCandidate>& candidates, uint64_t& elapsedMs) {
    const uint64_t start = GetTimeMs();
    minPlateWidth_ = zone.minPlateWidth;
    maxPlateWidth_ = zone.maxPlateWidth;
    CLprRect roi = zone.roi.GetBoundingRect();

    Finding finding;
    const std::unique_ptr<CLprImage> picture = Reduce(frame, roi);
    finding.resizeMs = GetTimeMs() - start;
    if (!picture) {
        LogMessage(kLevelError, kModulePredetect,
                   "Autoroi %s, roi [ %3d %3d - %3d %3d ] for zone %d can not be achieved", kScanName, roi.left,
                   roi.top, roi.right, roi.bottom, zone.zoneId);
        elapsedMs = GetTimeMs() - start;
        return kLprNoError;
    }
    SetHeightRange();
    if (GetReport() != nullptr) {
        GetReport()->AddParagraphF("Autoroi - min %d, max %d, image %dx%d", finder_.minY, finder_.maxY,
                                   picture->GetWidth(), picture->GetHeight());
        GetReport()->AddImage(picture.get());
    }

    finder_.GetAutoROIfromFullHDnormUINT(picture->GetData(), picture->GetWidth(), picture->GetHeight(),
                                         finding.windows, finding.plates, finding.fineTuningMs, finding.scanMs,
                                         finding.integralMs);
    const size_t regionsBefore = regions.size();
    const size_t candidatesBefore = candidates.size();
    CollectRegions(zone, frame, roi, regions);
    CollectCandidates(frame, roi, candidates);
    elapsedMs = GetTimeMs() - start;
    if (regions.size() > regionsBefore) {
        LogSummary(zone, roi, *picture, finding, regions.size() - regionsBefore, candidates.size() - candidatesBefore,
                   elapsedMs);
    }
    return kLprNoError;
}

std::unique_ptr<CLprImage> CAutoRoi::Reduce(const CLprImage& frame, CLprRect& roi) {
    if (scaleDiminishAuto_) {
        k_ = AutoScaleFactor(minPlateWidth_);
        return GetScaledRect(frame, roi, k_);
    }
    if (scaleDiminish_ || scale3_) {
        const int step = scale3_ ? kThirds : static_cast<int>(kHalving);
        k_ = static_cast<float>(step);
        TrimToMultiple(roi, step);
        return scaleDiminish_ ? GetSubsampledRect(frame, roi, step) : GetThirdRect(frame, roi);
    }
    k_ = kHalving;
    TrimToMultiple(roi, static_cast<int>(kHalving));
    std::unique_ptr<CLprImage> picture = GetRectFromGrayImage(frame, roi);
    if (!picture) {
        return nullptr;
    }
    const uint64_t start = GetTimeMs();
    int width = picture->width;
    int height = picture->height;
    autoroi::ResizeFullHD_2(picture->GetData(), width, height);
    picture->width = width;
    picture->height = height;
    picture->stride0 = width;
    LogMessage(kLevelDetail, kModulePredetect,
               "%s - get ResizeFullHD_2 image with k = %f result %dx%d, {Resize=%llu}ms", kScanName,
               static_cast<double>(k_), width, height, static_cast<unsigned long long>(GetTimeMs() - start));
    return picture;
}

void CAutoRoi::SetHeightRange() {
    if (!autoMinMax_) {
        return;
    }
    finder_.minY = static_cast<int32_t>(static_cast<float>(minPlateWidth_ / kPlateWidthPerHeight) / k_);
    finder_.maxY = static_cast<int32_t>(static_cast<float>(maxPlateWidth_ / kPlateWidthPerHeight) / k_);
}

CLprRect CAutoRoi::ToFrame(const CLprRect& rect, const CLprRect& roi) const {
    CLprRect mapped = rect;
    mapped.Scale(k_, k_);
    mapped.Shift(roi.left, roi.top);
    return mapped;
}

void CAutoRoi::CollectRegions(const CLprZoneSettings& zone, const CLprImage& frame, const CLprRect& roi,
                              std::vector<CLprRect>& regions) {
    int index = 0;
    for (const autoroi::AutoRoiWindow& window : finder_.Windows()) {
        CLprRect rect = ToFrame(window.rect, roi);
        LogMessage(kLevelDetail, kModulePredetect, "Autoroi %s, autoroi %d = [ %3d x %3d at %3d %3d ]", kScanName,
                   index, rect.Width(), rect.Height(), rect.left, rect.top);
        if (!finder_.doNewAutoRoi) {
            const int32_t width = rect.Width();
            const int32_t height = rect.Height();
            rect.left -= static_cast<int32_t>(static_cast<float>(width) * extension_.left);
            rect.right += static_cast<int32_t>(static_cast<float>(width) * extension_.right);
            rect.top -= static_cast<int32_t>(static_cast<float>(height) * extension_.top);
            rect.bottom += static_cast<int32_t>(static_cast<float>(height) * extension_.bottom);
            rect.left = rect.left < 1 ? 0 : rect.left;
            rect.top = rect.top < 1 ? 0 : rect.top;
            rect.right = std::min(rect.right, frame.GetWidth());
            rect.bottom = std::min(rect.bottom, frame.GetHeight());
            LogMessage(kLevelDetail, kModulePredetect,
                       "Autoroi %s, autoroi %d = %f extended = [ %3d x %3d at %3d %3d ], minWidth = %d", kScanName,
                       index, static_cast<double>(window.score), rect.Width(), rect.Height(), rect.left, rect.top,
                       static_cast<int>(zone.minPlateWidth));
        }
        if (PassesWidthFilter(rect, index)) {
            regions.push_back(rect);
        }
        ++index;
    }
}

bool CAutoRoi::PassesWidthFilter(const CLprRect& rect, int index) {
    const double minWidth = kMinRegionWidthShare * minPlateWidth_;
    if (minWidth > rect.Width()) {
        LogMessage(kLevelDetail, kModulePredetect, "Autoroi %s, autoroi %d filtered by width = %d", kScanName, index,
                   static_cast<int>(minWidth));
        return false;
    }
    return true;
}

void CAutoRoi::CollectCandidates(const CLprImage& frame, const CLprRect& roi,
                                 std::vector<CLprRoiCandidate>& candidates) {
    // Candidates stay inside the frame's columns: the detector cuts them out.
    const auto toFrame = [&](const CLprRect& rect) {
        CLprRect mapped = ToFrame(rect, roi);
        mapped.left = mapped.left < 1 ? 0 : mapped.left;
        mapped.right = mapped.right >= frame.GetStride() ? frame.GetStride() - 1 : mapped.right;
        return mapped;
    };
    int index = 0;
    for (const autoroi::AutoRoiPlate& plate : finder_.Plates()) {
        CLprRoiCandidate candidate{toFrame(plate.whole), CLprRect(), CLprRect()};
        if (plate.lines == 2) {
            candidate.squareTop = toFrame(plate.upper);
            candidate.squareBottom = toFrame(plate.lower);
        }
        const CLprRect& whole = candidate.whole;
        LogMessage(kLevelDetail, kModulePredetect, "Autoroi %s, detected plate %d = [ %3d x %3d at %3d %3d ], %d lines",
                   kScanName, index, whole.Width(), whole.Height(), whole.left, whole.top, plate.lines);
        candidates.push_back(candidate);
        ++index;
    }
}

void CAutoRoi::LogSummary(const CLprZoneSettings& zone, const CLprRect& roi, const CLprImage& picture,
                          const Finding& finding, size_t regionCount, size_t candidateCount, uint64_t allMs) {
    const auto ms = [](uint64_t value) { return static_cast<unsigned long long>(value); };
    LogMessage(kLevelDetail, kModulePredetect,
               "%s - get Diminished auto image with k = %f result %dx%d, {ZoneW=%d}{ZoneH=%d}{Resize=%llu}ms",
               kScanName, static_cast<double>(k_), picture.GetWidth(), picture.GetHeight(), roi.Width(), roi.Height(),
               ms(finding.resizeMs));
    LogMessage(kLevelDetail, kModulePredetect,
               "Autoroi %s, minScaleY %03d, maxScaleY %03d, stepScale %f, stepX %f, stepY %f", kScanName, finder_.minY,
               finder_.maxY, static_cast<double>(finder_.stepScale), static_cast<double>(finder_.stepX),
               static_cast<double>(finder_.stepY));
    LogMessage(kLevelDetail, kModulePredetect, "Autoroi %s, platePor = %d scaleXmult %f, dxdy %f", kScanName,
               finder_.platePOR, static_cast<double>(finder_.scaleX), static_cast<double>(finder_.dxdy));
    LogMessage(kLevelDetail, kModulePredetect,
               "Autoroi %s, zone = %d ROI = [ %3d x %3d at %3d %3d ] k = %f, diminish %s image resized : w = %d, h = %d",
               kScanName, zone.zoneId, roi.Width(), roi.Height(), roi.left, roi.top, static_cast<double>(k_),
               TrueFalse(scaleDiminish_), picture.GetWidth(), picture.GetHeight());
    char line[kLineLength];
    if (finder_.doNewAutoRoi) {
        std::snprintf(line, sizeof(line), "Autoroi %s, FuneTuning results count %d, return %u", kScanName,
                      finding.plates, static_cast<unsigned>(candidateCount));
        LogAndReport(kLevelFrame, line);
    }
    std::snprintf(line, sizeof(line), "Autoroi %s,  Roi count %d, return %u", kScanName, finding.windows,
                  static_cast<unsigned>(regionCount));
    LogAndReport(kLevelDetail, line);
    LogMessage(kLevelDetail, kModulePredetect,
               "Autoroi %s, zone %d Timings: {ImageResize=%llu} ms, {IntegralImage=%llu} ms,  {Autoroi=%llu} ms, "
               "{FineTuning=%llu} ms, all {AllAutoroi=%llu} ms ",
               kScanName, zone.zoneId, ms(finding.resizeMs), ms(finding.integralMs), ms(finding.scanMs),
               ms(finding.fineTuningMs), ms(allMs));
}

void CAutoRoi::LogAndReport(int level, const char* line) {
    LogMessage(level, kModulePredetect, "%s", line);
    if (GetReport() != nullptr) {
        GetReport()->AddParagraph(line);
    }
}

}  // namespace Kesto::razovu::math
