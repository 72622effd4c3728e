#pragma once
// First engine of a zone: reduces the zone's region of the frame, runs the region finder on it and
// returns regions and plate candidates in frame coordinates.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/lprengines.h"
#include "core/lprloggable.h"
#include "detect/autoroifullhd.h"

namespace Kesto::razovu::math {

class CAutoRoi : public ILprAutoRoi, public CLprLoggable {
public:
    // Growth of each region in the old mode, as shares of its width (left, right) or height.
    struct Extension {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    CAutoRoi(CLprLogSink* sink, CHtmlReport* report, bool autoMinMax, bool scale3, bool scaleDiminish,
             bool scaleDiminishAuto, bool doSquare);

    // The finder's settings are written directly by the one who builds this engine.
    autoroi::CAutoROIfullHD& Finder() { return finder_; }
    void SetExtension(const Extension& extension) { extension_ = extension; }

    // Always 0: a region that cannot be reduced yields no candidates and a log line.
    LprResult ScanImage(const CLprZoneSettings& zone, const CLprImage& frame, std::vector<CLprRect>& regions,
                        std::vector<CLprRoiCandidate>& candidates, uint64_t& elapsedMs) override;

    // The reduction factor chosen from a zone's narrowest plate when "scaleDiminishAuto" is on:
    // a quarter step of the width over 63 pixels (130 -> 2.0, 80 -> 1.25, 300 -> 4.75).
    static float AutoScaleFactor(uint32_t minPlateWidth);
    // The reduction factor of the last scan.
    float LastScale() const { return k_; }

private:
    struct Finding {
        int windows = 0;
        int plates = 0;
        uint64_t resizeMs = 0;
        uint64_t integralMs = 0;
        uint64_t scanMs = 0;
        uint64_t fineTuningMs = 0;
    };

    // Cuts and reduces roi (trimmed to the reduction's multiple); sets k_. Null when impossible.
    std::unique_ptr<CLprImage> Reduce(const CLprImage& frame, CLprRect& roi);
    void SetHeightRange();
    CLprRect ToFrame(const CLprRect& rect, const CLprRect& roi) const;
    void CollectRegions(const CLprZoneSettings& zone, const CLprImage& frame, const CLprRect& roi,
                        std::vector<CLprRect>& regions);
    bool PassesWidthFilter(const CLprRect& rect, int index);
    void CollectCandidates(const CLprImage& frame, const CLprRect& roi, std::vector<CLprRoiCandidate>& candidates);
    void LogSummary(const CLprZoneSettings& zone, const CLprRect& roi, const CLprImage& picture, const Finding& finding,
                    size_t regionCount, size_t candidateCount, uint64_t allMs);
    // The line goes to the log and, as a paragraph, to the debug report.
    void LogAndReport(int level, const char* line);

    autoroi::CAutoROIfullHD finder_;
    Extension extension_;
    bool autoMinMax_;
    bool scale3_;
    bool scaleDiminish_;
    bool scaleDiminishAuto_;
    uint32_t minPlateWidth_ = 0;
    int32_t maxPlateWidth_ = 0;
    float k_ = 2.0f;
};

}  // namespace Kesto::razovu::math
