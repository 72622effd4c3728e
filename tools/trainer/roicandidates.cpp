/*
 * Runs the library's region-of-interest finder over whole frames. The factory is configured once
 * with the two-row switch. Each Find builds a whole-frame zone and returns the candidates,
 * dropping the regions and the timing the finder also reports.
 */
#include "roicandidates.h"

#include "lpreval/wholepicturezone.h"

namespace Kesto::tools {

// Only the two-row switch differs from the defaults.
CRoiCandidates::CRoiCandidates(int location, bool twoRowHypotheses)
    : factory_(location, twoRowHypotheses ? "DoSquare 1\n" : "DoSquare 0\n"), finder_(factory_.Get().CreateAutoRoi())
{
}

CRoiCandidates::~CRoiCandidates() = default;

std::vector<razovu::CLprRoiCandidate> CRoiCandidates::Find(const razovu::CLprImage& frame, int minPlateWidth,
                                                           int maxPlateWidth)
{
    const razovu::CLprZoneSettings zone = WholePictureZone(frame.width, frame.height, minPlateWidth, maxPlateWidth);
    std::vector<razovu::CLprRect> regions;
    std::vector<razovu::CLprRoiCandidate> candidates;
    uint64_t elapsedMs = 0;
    // When the factory could not make a finder, Find returns an empty list.
    if (finder_)
        finder_->ScanImage(zone, frame, regions, candidates, elapsedMs);
    return candidates;
}

}  // namespace Kesto::tools
