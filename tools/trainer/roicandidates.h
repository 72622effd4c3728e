#pragma once

#include <memory>
#include <vector>

#include "core/lprengines.h"
#include "libraryfactory.h"

namespace Kesto::tools {

// The plate candidates the library's own region-of-interest finder proposes in a frame: the
// windows the detector's cascades are asked about, so training sees exactly what they see.
// Not shareable between threads: the finder keeps working buffers.
class CRoiCandidates {
public:
    // twoRowHypotheses: also propose the two-row windows above and below each candidate, as the
    // library does when "DoSquare" is on.
    CRoiCandidates(int location, bool twoRowHypotheses);
    ~CRoiCandidates();

    // A zone over the whole frame accepting plates of the given widths.
    std::vector<razovu::CLprRoiCandidate> Find(const razovu::CLprImage& frame, int minPlateWidth,
                                                int maxPlateWidth);

private:
    // Outlives the engine it made, which may hold its report.
    CLibraryFactory factory_;
    std::unique_ptr<razovu::ILprAutoRoi> finder_;
};

}  // namespace Kesto::tools
