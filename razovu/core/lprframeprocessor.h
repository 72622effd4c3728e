#pragma once

#include <cstdint>
#include <vector>

#include "core/lprimage.h"
#include "core/lprplateresult.h"
#include "core/lprrect.h"
#include "core/lprresultcodes.h"
#include "core/lprzonesettings.h"

namespace Kesto::razovu {

// What the last frame left for inspection.
struct CLprFrameInspection {
    std::vector<CLprRect> regionRects;     // regions of interest found
    std::vector<CLprRect> candidateRects;  // plate candidates
    std::vector<CLprRect> plateRects;      // every detected plate
    std::vector<CLprRect> droppedRects;    // cut rectangles of plates dropped by a check
    uint64_t lastFrameMs = 0;
    int32_t droppedCount = 0;
};

// The processor a host gets from CreateLprProcessor. One thread at a time per processor.
class ILprFrameProcessor {
public:
    virtual ~ILprFrameProcessor() = default;

    // Finds and reads the plates of picture in the given zones and appends them to results.
    // results must be empty (see ReleaseResults); frameTimestampMs is milliseconds since 1970.
    virtual LprResult ProcessFrame(CLprResultList* results, bool detectOnly,
                                   const std::vector<CLprZoneSettings>* zones, uint64_t frameTimestampMs,
                                   const CLprImage* picture) = 0;
    // Destroys every result in the list and leaves it empty.
    virtual void ReleaseResults(CLprResultList* results) = 0;

    const CLprFrameInspection& GetInspection() const { return inspection_; }

protected:
    CLprFrameInspection inspection_;
};

}  // namespace Kesto::razovu
