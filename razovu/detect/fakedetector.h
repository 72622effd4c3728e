#pragma once

#include <random>

#include "core/lprengines.h"
#include "core/lprloggable.h"

namespace Kesto::razovu {

// Detector of the fake location: invents one plate at a random place inside each zone's region.
class CFakeDetector : public ILprDetector, public CLprLoggable {
public:
    explicit CFakeDetector(CLprLogSink* sink) : CLprLoggable(sink) {}

    LprResult ScanImage(const CLprZoneSettings& zone, const CLprImage& frame,
                        const std::vector<CLprRoiCandidate>& candidates, CLprResultList& results) override;

private:
    int32_t RandomOffset(int32_t room);

    // Each detector has its own generator: processors run in parallel threads.
    std::minstd_rand random_;
};

}  // namespace Kesto::razovu
