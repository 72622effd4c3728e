#pragma once

#include "core/lprengines.h"
#include "core/lprloggable.h"

namespace Kesto::razovu::math {

// Detector without cascades: at most it takes the zone's whole region as the plate.
class CSimpleDetector : public ILprDetector, public CLprLoggable {
public:
    // doRasw and doCache are accepted for the settings and have no effect; doRelsa forces
    // doPlateAsRoi on.
    CSimpleDetector(CLprLogSink* sink, bool doPlateAsRoi, bool doRasw, bool doCache, bool doRelsa);

    LprResult ScanImage(const CLprZoneSettings& zone, const CLprImage& frame,
                        const std::vector<CLprRoiCandidate>& candidates, CLprResultList& results) override;

    bool PlateAsRoi() const { return doPlateAsRoi_; }

private:
    bool doPlateAsRoi_;
};

}  // namespace Kesto::razovu::math
