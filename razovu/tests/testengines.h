#pragma once

#include <algorithm>
#include <map>
#include <new>
#include <vector>

#include "core/lprengines.h"

// Stand-ins for the engines that come before and after detection, so the frame loop can be
// driven end to end.
namespace Kesto::razovu::test {

// Region of interest = the zone's whole region, offered as one candidate.
class WholeZoneAutoRoi : public ILprAutoRoi {
public:
    LprResult ScanImage(const CLprZoneSettings& zone, const CLprImage&, std::vector<CLprRect>& regions,
                        std::vector<CLprRoiCandidate>& candidates, uint64_t& elapsedMs) override {
        const CLprRect roi = zone.roi.GetBoundingRect();
        regions.push_back(roi);
        candidates.push_back({roi, CLprRect(roi.left, roi.top - 5, roi.right, roi.bottom), CLprRect()});
        elapsedMs = 3;
        return kLprNoError;
    }
};

// Cuts the plate rectangle as it is, unless told otherwise for the plate of a given left edge.
class ScriptedPreparator : public ILprPreparator {
public:
    struct Script {
        LprResult code = kLprNoError;
        bool picture = true;
        CLprRect cut;
        bool throwBadAlloc = false;
    };
    std::map<int32_t, Script> byLeft;

    LprResult PreparePlate(CLprPlateResult& plate, const CLprImage&) override {
        Script script;
        script.cut = plate.plateRect;
        if (const auto found = byLeft.find(plate.plateRect.left); found != byLeft.end()) {
            script = found->second;
        }
        if (script.throwBadAlloc) {
            throw std::bad_alloc();
        }
        plate.cutRect = script.cut;
        if (script.picture) {
            plate.plateImage = CLprImage::CreateGray(std::max(script.cut.Width(), 1), std::max(script.cut.Height(), 1));
        }
        return script.code;
    }
};

}  // namespace Kesto::razovu::test
