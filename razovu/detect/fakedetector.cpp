#include "detect/fakedetector.h"

#include <algorithm>

namespace Kesto::razovu {

namespace {

constexpr float kFakeWeight = 1.0f;

}  // namespace

LprResult CFakeDetector::ScanImage(const CLprZoneSettings& zone, const CLprImage&, const std::vector<CLprRoiCandidate>&,
                                   CLprResultList& results) {
    const int64_t spread = static_cast<int64_t>(zone.maxPlateWidth) - static_cast<int64_t>(zone.minPlateWidth);
    const CLprRect roi = zone.roi.GetBoundingRect();
    // A plate never grows beyond its region, whatever the zone's widths say.
    const auto width = static_cast<int32_t>(std::clamp<int64_t>(spread / 2, 0, std::max(roi.Width(), 0)));
    const auto height = static_cast<int32_t>(std::clamp<int64_t>(spread / 10, 0, std::max(roi.Height(), 0)));
    const int32_t left = roi.left + RandomOffset(roi.Width() - width);
    const int32_t top = roi.top + RandomOffset(roi.Height() - height);

    CLprPlateResult plate;
    plate.plateRect = CLprRect(left, top, left + width, top + height);
    plate.zone = zone;
    plate.detectionWeight = kFakeWeight;
    results.push_back(std::move(plate));
    return kLprNoError;
}

int32_t CFakeDetector::RandomOffset(int32_t room) {
    return room > 0 ? static_cast<int32_t>(random_() % static_cast<uint32_t>(room)) : 0;
}

}  // namespace Kesto::razovu
