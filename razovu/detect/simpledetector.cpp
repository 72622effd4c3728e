#include "detect/simpledetector.h"

#include "core/lprtime.h"

namespace Kesto::razovu::math {

namespace {

constexpr const char* kScanName = "Kesto::razovu::math::CSimpleDetector::ScanImage";
constexpr float kRegionWeight = 1.0f;

}  // namespace

CSimpleDetector::CSimpleDetector(CLprLogSink* sink, bool doPlateAsRoi, bool, bool, bool doRelsa)
    : CLprLoggable(sink), doPlateAsRoi_(doPlateAsRoi || doRelsa) {}

LprResult CSimpleDetector::ScanImage(const CLprZoneSettings& zone, const CLprImage&,
                                     const std::vector<CLprRoiCandidate>&, CLprResultList& results) {
    const uint64_t start = GetTimeMs();
    const CLprRect roi = zone.roi.GetBoundingRect();
    LogMessage(kLevelDetail, kModuleDetect, "%s - ROI %d = [ %3d x %3d at %3d %3d ] ", kScanName, zone.zoneId,
               roi.Width(), roi.Height(), roi.left, roi.top);
    int found = 0;
    if (doPlateAsRoi_) {
        CLprPlateResult plate;
        plate.plateRect = roi;
        plate.zone = zone;
        plate.detectionWeight = kRegionWeight;
        LogMessage(kLevelFrame, kModuleDetect, "%s Found plate = [ %3d x %3d at %3d %3d ], weight %6.4f", kScanName,
                   roi.Width(), roi.Height(), roi.left, roi.top, static_cast<double>(kRegionWeight));
        plate.detectTimeMs = GetTimeMs() - start;
        results.push_back(std::move(plate));
        found = 1;
    }
    LogMessage(kLevelFrame, kModuleDetect, "%s - Found %d plates in [ %3d x %3d at %3d %3d ] roi {Detector=%llu} ms",
               kScanName, found, roi.Width(), roi.Height(), roi.left, roi.top,
               static_cast<unsigned long long>(GetTimeMs() - start));
    return kLprNoError;
}

}  // namespace Kesto::razovu::math
